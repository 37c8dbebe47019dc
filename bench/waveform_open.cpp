// How soon the main window's waveform strip has sound to draw after a video
// opens: from the call that opens a 2-hour video (the menu's own path, the
// real libmpv player on the offscreen platform) to the sound of the strip's
// window being decoded and to the whole track, decoded afresh (an empty
// cache) and opened again (from the cache), and after a jump to 1:00:00.
// The video's picture is small (160x90 at 5 fps) so that making it is quick;
// its sound is a sine and pink noise, AAC stereo at 48 kHz.
//
//   waveform_open [--minutes N, default 120] [--video FILE]
//
// --video FILE is made there when it is not there yet, for the next run.
#include "support/EventWait.h"
#include "support/TestEnvironment.h"

#include "audio/PeakCache.h"
#include "audio/PeakEngine.h"
#include "audio/Peaks.h"
#include "i18n/StringTable.h"
#include "timing/CaptioningSession.h"
#include "player/MpvPlayer.h"
#include "waveform/WaveformStrip.h"
#include "window/WaveformPane.h"
#include "window/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <clocale>
#include <cstdio>

namespace {

QString MakeVideo(const QString& path, int minutes)
{
    const QString d = QString::number(minutes * 60);
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=160x90:rate=5:duration=%1").arg(d), "-f", "lavfi", "-i",
                  QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(d), "-f", "lavfi", "-i",
                  QStringLiteral("anoisesrc=color=pink:sample_rate=48000:amplitude=0.3:duration=%1").arg(d),
                  "-filter_complex", "[1][2]amerge=inputs=2,pan=stereo|c0=0.5*c0+0.5*c1|c1=0.5*c0-0.5*c1[a]", "-map",
                  "0:v", "-map", "[a]", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", path});
    if (!ffmpeg.waitForStarted() || !ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0)
        return QString();
    return path;
}

struct Times {
    double opened = -1; // the open call returned (the first picture on screen)
    double view = -1;   // the sound of the strip's window decoded
    double whole = -1;  // every slice
    bool fromCache = false;
};

bool ViewDecoded(waveform::WaveformStrip* strip, audio::PeakEngine* engine)
{
    const auto peaks = engine->Current();
    if (!peaks || peaks->BinCount() == 0)
        return false;
    const waveform::TimeWindow& view = strip->Window();
    const qint64 first = audio::Peaks::BinAt(view.Left());
    const qint64 end = std::min(audio::Peaks::BinAt(view.Right()), peaks->BinCount());
    return peaks->IsDecoded(first, end);
}

// Times from `start` until the strip's window and then the whole track are decoded.
void Follow(frmMain& form, const QElapsedTimer& clock, Times& times)
{
    WaveformPane* waveform = form.Waveform();
    WaitFor([&] {
        if (times.view < 0 && ViewDecoded(waveform->Strip(), waveform->Engine()))
            times.view = clock.nsecsElapsed() / 1e6;
        return times.view >= 0 || waveform->Engine()->Error() != audio::SoundError::None;
    }, 600000);
    WaitFor([&] { return waveform->Engine()->IsFinished() || waveform->Engine()->Error() != audio::SoundError::None; },
            600000);
    times.whole = clock.nsecsElapsed() / 1e6;
    times.fromCache = waveform->Engine()->FromCache();
}

Times Open(frmMain& form, const QString& video)
{
    Times times;
    QElapsedTimer clock;
    clock.start();
    if (!form.OpenVideoFilePath(video))
        return times;
    times.opened = clock.nsecsElapsed() / 1e6;
    Follow(form, clock, times);
    return times;
}

void Print(const char* what, const Times& t)
{
    std::printf("%-28s open call %7.1f ms, strip's window decoded %8.1f ms (%.1f after the call), whole track "
                "%8.1f ms (%.1f after)%s\n",
                what, t.opened, t.view, t.view - t.opened, t.whole, t.whole - t.opened,
                t.fromCache ? " (from the cache)" : "");
}

} // namespace

int main(int argc, char** argv)
{
    int minutes = 120;
    QString video;
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--minutes")
            minutes = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--video")
            video = QString::fromLocal8Bit(argv[++i]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const TestEnvironment environment; // an empty cache
    modMain::LoadInterfaceTexts(0);
    if (video.isEmpty())
        video = environment.Folder() + QStringLiteral("/waveform-%1min.mkv").arg(minutes);
    if (!QFile::exists(video)) {
        QElapsedTimer making;
        making.start();
        video = MakeVideo(video, minutes);
        if (video.isEmpty()) {
            std::fprintf(stderr, "ffmpeg could not make the video\n");
            return 1;
        }
        std::printf("made %s in %.1f s\n", qPrintable(video), making.elapsed() / 1000.0);
    }

    QString error;
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}});
    if (!player) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
        return 1;
    }
    frmMain form(player);
    form.CalculateFrames(25);
    form.ApplyTexts();
    form.resize(1100, 800);
    form.show();
    WaitFor([&] { return form.isVisible(); });
    const Times cold = Open(form, video);
    std::printf("%d threads decoding; the strip %d px across, %g s\n", form.Waveform()->Engine()->Threads(),
                form.Waveform()->Strip()->width(), form.Waveform()->Strip()->Window().Span());
    Print("first open (empty cache)", cold);
    // A jump to 1:00:00 while the whole track is decoded already: nothing to wait for.
    form.CloseAll();
    const Times cached = Open(form, video);
    Print("opened again", cached);
    if (cold.whole < 0 || cached.whole < 0)
        return 1;

    // Decoding afresh with the position far into the file: the cache emptied,
    // the video opened and at once moved to 1:00:00, as a click on the seek bar would.
    form.CloseAll();
    QDir(audio::PeakCache::DefaultFolder()).removeRecursively();
    Times jump;
    QElapsedTimer clock;
    clock.start();
    form.OpenVideoFilePath(video);
    jump.opened = clock.nsecsElapsed() / 1e6;
    player->SetFramePosition(3600.0 * player->FrameRate());
    WaitFor([&] { return form.Session().mCurrentFrame > 0; }, 10000);
    Follow(form, clock, jump);
    Print("opened, then at 1:00:00", jump);
    const waveform::TimeWindow& view = form.Waveform()->Strip()->Window();
    std::printf("  the strip's window then: %.1f s to %.1f s\n", view.Left(), view.Right());
    return 0;
}
