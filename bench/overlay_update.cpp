// What giving the captions over the picture anew costs while a 1080p video
// plays: a list of 32,767 captions changed and given again five times a
// second, each time timed on the GUI thread (the call) and until libmpv has
// loaded it, beside the longest wait between two frames painted and the
// frames dropped, against the same playing without changes. Once with the
// captions of a film (2 s each, 1 s apart) and once crowded (a frame each),
// where each excerpt holds its most.
//
//   overlay_update [changes, default 50]
#include "support/EventWait.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"
#include "player/TransportBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFps = 25;

struct Run {
    std::vector<double> callMs, loadedMs;
    double longestGapMs = 0;
    qint64 dropped = 0;
    int painted = 0;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Plays from frame 0 while `changes` changes are given 200 ms apart (none:
// plays as long), the list's caption nearest ahead of the picture changed
// each time.
Run Play(MpvPlayer& player, QList<OverlayCaption> captions, int changes, bool change)
{
    Run run;
    player.SetOverlayCaptions(captions);
    player.SetFramePosition(0);
    WaitFor([&] { return !player.SeekPending() && !player.OverlayPending(); }, 20000);
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    bool started = false;
    const auto connection = QObject::connect(&player, &MpvPlayer::FramePainted, &player, [&](double) {
        if (started)
            run.longestGapMs = std::max(run.longestGapMs, sinceFrame.nsecsElapsed() / 1e6);
        started = true;
        sinceFrame.restart();
        ++run.painted;
    });
    const MpvPlayer::FrameCounts before = player.Counts();
    player.Play();
    WaitFor([&] { return player.FramePosition() >= 10; }, 20000);
    for (int i = 0; i < changes; ++i) {
        Settle(200);
        if (!change)
            continue;
        const qint64 at = qint64(player.FramePosition()) + 10;
        const auto next = std::find_if(captions.begin(), captions.end(),
                                       [&](const OverlayCaption& caption) { return caption.start >= at; });
        if (next != captions.end())
            next->text = QStringLiteral("changed %1").arg(i);
        QElapsedTimer clock;
        clock.start();
        player.SetOverlayCaptions(captions);
        run.callMs.push_back(clock.nsecsElapsed() / 1e6);
        WaitFor([&] { return !player.OverlayPending(); }, 20000);
        run.loadedMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    const MpvPlayer::FrameCounts after = player.Counts();
    QObject::disconnect(connection);
    player.Pause();
    WaitFor([&] { return player.PlaybackState() == MediaPlayer::Paused; }, 20000);
    run.dropped = (after.outputDropped - before.outputDropped) + (after.decoderDropped - before.decoderDropped);
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("1080p25.mp4"));
    QString error;
    const int seconds = changes / 5 + 10;
    if (!TestVideo::Ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                            QStringLiteral("testsrc2=size=1920x1080:rate=%1:duration=%2").arg(kFps).arg(seconds),
                            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                            QStringLiteral("veryfast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), video},
                           &error)) {
        std::fprintf(stderr, "cannot make the video: %s\n", qPrintable(error));
        return 1;
    }
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}});
    if (!player) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
        return 1;
    }
    player->resize(1920, 1080 + player->transportBar()->sizeHint().height());
    player->show();
    if (!player->SetMediaFile(video, &error)) {
        std::fprintf(stderr, "the video does not open: %s\n", qPrintable(error));
        return 1;
    }
    player->SetOverlayVisible(true);

    QList<OverlayCaption> film, crowded;
    for (int i = 0; i < 32767; ++i) {
        film.append({qint64(i) * 75, qint64(i) * 75 + 50, QStringLiteral("Caption %1, a line of about forty letters").arg(i)});
        crowded.append({i, i + 1, QStringLiteral("Caption %1").arg(i)});
    }
    std::printf("32,767 captions over a 1920x1080 25 fps video playing; %d changes 200 ms apart:\n", changes);
    const struct {
        const char* name;
        const QList<OverlayCaption>& captions;
    } lists[] = {{"a film's captions (2 s each, 1 s apart)", film}, {"crowded (a frame each)", crowded}};
    for (const auto& list : lists) {
        const Run quiet = Play(*player, list.captions, changes, false);
        const Run changed = Play(*player, list.captions, changes, true);
        std::printf("  %s:\n", list.name);
        std::printf("    the call: median %.2f ms, max %.2f ms; libmpv has it after: median %.1f ms, max %.1f ms\n",
                    Median(changed.callMs), *std::max_element(changed.callMs.begin(), changed.callMs.end()),
                    Median(changed.loadedMs), *std::max_element(changed.loadedMs.begin(), changed.loadedMs.end()));
        std::printf("    longest wait between frames painted: %.1f ms with the changes, %.1f ms without; "
                    "frames dropped %lld and %lld (%d and %d painted)\n",
                    changed.longestGapMs, quiet.longestGapMs, static_cast<long long>(changed.dropped),
                    static_cast<long long>(quiet.dropped), changed.painted, quiet.painted);
    }
    delete player;
    return 0;
}
