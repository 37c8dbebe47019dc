// How long opening a video holds the GUI thread: SetMediaFile timed from the
// call to its return (the first frame on screen), for a first video and for
// one replacing another that is paused or playing, with the times libmpv
// gave up waiting for a frame to be rendered, from its log.
//
//   load_time [rounds, default 20]
#include "support/EventWait.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// libmpv's log as far as it is written.
int WaitsLogged(const QString& log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(file.readAll().count("not being called or stuck"));
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    QString error;
    const QString videos[] = {TestVideo::Video(TestVideo::Format::H264Mp4, 25, 250, &error),
                              TestVideo::Video(TestVideo::Format::Mpeg4Avi, 30, 300, &error)};
    if (videos[0].isEmpty() || videos[1].isEmpty()) {
        std::fprintf(stderr, "cannot make the videos: %s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::function<bool(MpvPlayer&)> before; // false: the case cannot be set up
    };
    const Case cases[] = {
        // The one before closed first.
        {"first video", [](MpvPlayer& player) { return player.SetMediaFile(QString()); }},
        {"replacing a paused video", [](MpvPlayer& player) { return player.PlaybackState() == MediaPlayer::Paused; }},
        {"replacing a playing video",
         [](MpvPlayer& player) {
             player.Play();
             return WaitFor(
                 [&] { return player.PlaybackState() == MediaPlayer::Playing && player.FramePosition() >= 5; }, 10000);
         }},
    };
    std::printf("SetMediaFile, call to return with the first frame on screen, %d rounds each (ms):\n", rounds);
    for (const Case& c : cases) {
        const QString log = dir.filePath(QStringLiteral("%1.log").arg(&c - cases));
        MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}, {"log-file", QFile::encodeName(log)}});
        if (!player) {
            std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
            return 1;
        }
        player->resize(400, 340);
        player->show();
        if (!player->SetMediaFile(videos[1])) {
            std::fprintf(stderr, "the video does not open\n");
            return 1;
        }
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round) {
            if (!c.before(*player)) {
                std::fprintf(stderr, "%s: cannot set up\n", c.name);
                return 1;
            }
            QElapsedTimer clock;
            clock.start();
            const bool opened = player->SetMediaFile(videos[round % 2]);
            times.push_back(clock.nsecsElapsed() / 1e6);
            if (!opened) {
                std::fprintf(stderr, "%s: the video does not open\n", c.name);
                return 1;
            }
            Settle(50);
        }
        delete player; // the log is complete once libmpv is gone
        std::sort(times.begin(), times.end());
        std::printf("  %-28s median %6.1f  min %6.1f  max %6.1f   libmpv gave up waiting on a frame %d times\n", c.name,
                    times[times.size() / 2], times.front(), times.back(), WaitsLogged(log));
    }
    return 0;
}
