// Peak memory of the main window with a 32,767-line caption file and a 720p
// video open and playing, against mpv alone playing the same video, on one
// private X server. The window is made here as the program makes it, with the
// real libmpv player, and opens both files through the Open commands' steps.
//
//   peak_memory [seconds of playback, default 10]
#include "ProcessFigures.h"
#include "support/EventWait.h"
#include "support/TestEnvironment.h"
#include "window/frmMain.h"

#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "player/MpvPlayer.h"
#include "timing/XvfbServer.h"

#include <QApplication>
#include <QProcess>
#include <cstdio>

namespace {

// mpv's peak resident memory in KiB over `seconds` of playback, or -1.
qint64 MpvPeak(const QString& mpv, const QString& video, int seconds)
{
    QProcess player;
    if (!bench::StartMpv(player, mpv, video))
        return -1;
    bench::RunLoop(seconds * 1000);
    const qint64 peak = bench::StatusKiB(player.processId(), "VmHWM");
    player.kill();
    player.waitForFinished();
    return peak;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    XvfbServer server;
    std::string why;
    if (!server.Start(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const TestEnvironment environment;
    modMain::LoadInterfaceTexts(0);
    const QString video = bench::Make720pVideo(environment.Folder(), seconds + 10);
    const QString captions = bench::MakeCaptionFile(environment.Folder() + QStringLiteral("/captions.txt"), 32767);
    if (video.isEmpty() || captions.isEmpty())
        return 1;

    const QString mpv = QString::fromStdString(XvfbServer::FindProgram("mpv"));
    const qint64 mpvPeak = mpv.isEmpty() ? -1 : MpvPeak(mpv, video, seconds);

    const qint64 before = bench::StatusKiB(0, "VmRSS");
    QString error;
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}});
    if (!player) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
        return 1;
    }
    frmMain form(player);
    form.CalculateFrames(25);
    form.ApplyTexts();
    form.show();
    form.LayOutWindow();
    if (!form.OpenTextFilePath(captions) || form.Captions()->count() != 32767 || !form.OpenVideoFilePath(video)) {
        std::fprintf(stderr, "the files did not open\n");
        return 1;
    }
    player->Play();
    if (!WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; })) {
        std::fprintf(stderr, "the video does not play\n");
        return 1;
    }
    bench::RunLoop(seconds * 1000);
    const qint64 peak = bench::StatusKiB(0, "VmHWM");
    std::printf("peak memory, 32,767 lines and a 1280x720 video playing %d s in the default window: %.1f MiB "
                "(%.1f MiB before the window)\n",
                seconds, peak / 1024.0, before / 1024.0);
    if (mpvPeak > 0)
        std::printf("mpv --no-config --vo=x11 --ao=null alone playing the video: %.1f MiB; ratio %.2f\n",
                    mpvPeak / 1024.0, double(peak) / double(mpvPeak));
    else
        std::printf("mpv is not installed, so only Cuewright is measured\n");
    return 0;
}
