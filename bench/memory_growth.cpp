// Memory growth over a long run: a video plays in the main window (over
// again whenever it ends) while a script times captions down a list and
// starts from the top at its end, with autosave on, as someone timing a
// film for a long session would. Resident memory is sampled all along; the
// growth is counted from the end of the first minute (or tenth of the run).
//
//   memory_growth [seconds, default 600]
#include "ProcessFigures.h"
#include "support/EventWait.h"
#include "support/TestEnvironment.h"
#include "support/TestVideo.h"
#include "window/frmMain.h"
#include "timing/CaptioningSession.h"

#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "player/MpvPlayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <random>

// Drives the real window and player on the GUI thread through repeated press, hold and release
// passes, and reports how resident memory changed. Each pass first revives a stopped video, then
// stamps one caption, moves the selection back if needed, looks for a new autosave and takes a
// memory sample when one is due. The checks run once per pass, so their timing is only as fine as
// a pass is long.
int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first; a
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestEnvironment environment;
    modMain::LoadInterfaceTexts(0);

    QString error;
    // 25 * 120 frames at 25 fps is 120 s, so a default run of 600 s passes the end several times.
    const QString video = TestVideo::Video(TestVideo::Format::H264Mp4, 25, 25 * 120, &error);
    if (video.isEmpty()) {
        std::fprintf(stderr, "cannot make the video: %s\n", qPrintable(error));
        return 1;
    }
    const QString captions = bench::MakeCaptionFile(environment.Folder() + QStringLiteral("/captions.txt"), 2000);
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}});
    if (!player) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
        return 1;
    }
    frmMain form(player);
    form.CalculateFrames(25);
    form.ApplyTexts();
    form.show();
    if (!form.OpenTextFilePath(captions) || !form.OpenVideoFilePath(video)) {
        std::fprintf(stderr, "the files did not open\n");
        return 1;
    }
    form.Controls().chkImmediate->setChecked(false);
    form.SetListIndex(0);

    // The fixed seed repeats the same gaps and holds from run to run, which keeps growth figures
    // comparable.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> gap(50, 600), hold(100, 1200);
    int stamps = 0, autosaves = 0, restarts = 0;
    QDateTime lastAutosave;
    const QString autosave = form.AutosavePath();
    qint64 startKiB = -1, lowKiB = -1, highKiB = 0;
    // 600 s gives 60, 100 s gives 10; the minimum run of 10 s still gives 1.
    const int warmUp = std::min(60, seconds / 10);
    std::printf("%d s of playback and timing, memory sampled every 10 s (MiB):", seconds);
    QElapsedTimer clock;
    clock.start();
    qint64 nextSample = 0;
    player->Play();
    if (!WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; })) {
        std::fprintf(stderr, "the video does not play\n");
        return 1;
    }
    while (clock.elapsed() < seconds * 1000LL) {
        if (player->PlaybackState() != MediaPlayer::Playing) {
            player->Stop();
            player->Play();
            ++restarts;
            WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; }, 10000);
        }
        Settle(gap(random));
        form.ButtonDown();
        Settle(hold(random));
        form.ButtonUp();
        // The next press must not come while this caption is still open.
        WaitFor([&] { return !form.Session().mCaptionOpen; }, 10000);
        ++stamps;
        // With 2000 captions, reaching index 1999 sends the selection back to 0.
        if (form.ListIndex() >= form.Captions()->count() - 1)
            form.SetListIndex(0);
        const QDateTime written = QFileInfo(autosave).lastModified();
        // The time is invalid until the file exists; writes falling between two looks count as
        // one.
        if (written.isValid() && written != lastAutosave) {
            lastAutosave = written;
            ++autosaves;
        }
        if (clock.elapsed() >= nextSample) {
            const qint64 rss = bench::StatusKiB(0, "VmRSS");
            std::printf(" %.1f", rss / 1024.0);
            std::fflush(stdout);
            // The first sample at or after the warm-up becomes the baseline, and also the first
            // lowest and highest.
            if (clock.elapsed() >= warmUp * 1000LL && startKiB < 0)
                startKiB = rss;
            if (startKiB >= 0) {
                lowKiB = lowKiB < 0 ? rss : std::min(lowKiB, rss);
                highKiB = std::max(highKiB, rss);
            }
            // Stepping from the due time, not from now, stops delays adding up: a sample taken at
            // 10.4 s leaves the next due at 20 s.
            nextSample += 10000;
        }
    }
    player->Pause();
    const qint64 endKiB = bench::StatusKiB(0, "VmRSS");
    std::printf("\nresident memory after %d s: %.1f MiB, at the end: %.1f MiB, growth %+.1f MiB "
                "(lowest %.1f, highest %.1f after the warm-up); %d stamps, %d autosaves written, "
                "video started over %d times\n",
                warmUp, startKiB / 1024.0, endKiB / 1024.0, (endKiB - startKiB) / 1024.0, lowKiB / 1024.0,
                highKiB / 1024.0, stamps, autosaves, restarts);
    return 0;
}
