// The CPU time the program spends playing a 1280x720 25 fps video with a
// limited caption open (the 1 ms limit timer running), against mpv alone
// playing the same file with its own X11 output, on one private X server:
// once with the picture at the video's own size, as mpv's window shows it,
// and once in the program's default window. Each run also counts the frames
// painted against the frames playback went through and those libmpv dropped.
//
//   cpu_ratio [seconds, default 20] [--only mpv|own|default] [--video FILE]
//             [--waveform shown|hidden]
//
// With --waveform the video's sound is decoded for the waveform strip as
// the window does when it opens a video, and the strip is shown under the
// picture (the window taller by its height, so the picture keeps its size)
// or hidden with Settings > Show waveform.
//
// Before each measurement a line names it and the process, for attaching
// a profiler (perf record -p PID) to just that part.
#include "support/TestEnvironment.h"
#include "support/EventWait.h"
#include "window/frmMain.h"
#include "timing/CaptioningSession.h"

#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "player/MpvPlayer.h"
#include "player/VideoSurface.h"
#include "timing/XvfbServer.h"
#include "audio/PeakEngine.h"
#include "waveform/WaveformStrip.h"
#include "window/WaveformPane.h"

#include "ProcessFigures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using bench::RunLoop;


double SelfCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
        + usage.ru_stime.tv_usec / 1e6;
}

// User plus system time of a running process, from /proc/<pid>/stat; -1 if gone.
double ProcessCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields[11].toDouble() + fields[12].toDouble()) / ticks; // utime, stime
}

void Announce(const char* what, qint64 pid, int seconds)
{
    std::printf("measuring %s, process %lld, %d s\n", what, pid, seconds);
    std::fflush(stdout);
}

// CPU seconds of mpv alone over `seconds` of steady playback, or -1.
double MeasureMpv(const QString& mpv, const QString& video, int seconds)
{
    QProcess player;
    if (!bench::StartMpv(player, mpv, video))
        return -1;
    RunLoop(2000); // past start-up, into steady playback
    Announce("mpv", player.processId(), seconds);
    const double before = ProcessCpuSeconds(player.processId());
    RunLoop(seconds * 1000);
    const double after = ProcessCpuSeconds(player.processId());
    player.kill();
    player.waitForFinished();
    if (before < 0 || after < 0) {
        std::fprintf(stderr, "mpv ended early: %s\n", player.readAll().constData());
        return -1;
    }
    return after - before;
}

struct OwnRun {
    double cpu = -1;
    int presses = 0;
    QSize picture;
    MpvPlayer::FrameCounts frames; // over the measured time
};

MpvPlayer::FrameCounts Difference(const MpvPlayer::FrameCounts& after, const MpvPlayer::FrameCounts& before)
{
    return {after.rendered - before.rendered, after.painted - before.painted, after.videoFrame - before.videoFrame,
            after.outputDropped - before.outputDropped, after.decoderDropped - before.decoderDropped};
}

enum class Strip { None, Shown, Hidden };

OwnRun MeasureCuewright(const QString& video, int seconds, bool ownSize, Strip strip)
{
    OwnRun run;
    QString error;
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}});
    if (!player) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
        return run;
    }
    frmMain form(player);
    form.CalculateFrames(25);
    form.ApplyTexts();
    form.move(0, 0);
    // The picture is rendered 1280 pixels across, the video's own width, as
    // mpv's window shows it: one pixel more costs a third more CPU in scaling.
    if (ownSize)
        form.resize(2608, 1010);
    form.show();
    QList<QByteArray> lines;
    for (int i = 0; i < 50; ++i)
        lines << "{}{}Caption " + QByteArray::number(i);
    form.Captions()->setLines(lines);
    if (!player->SetMediaFile(video, &error)) {
        std::fprintf(stderr, "cannot load %s: %s\n", qPrintable(video), qPrintable(error));
        return run;
    }
    if (strip != Strip::None) {
        WaveformPane* waveform = form.Waveform();
        waveform->MenuItem()->setChecked(strip == Strip::Shown);
        waveform->VideoOpened(video);
        if (!WaitFor([&] { return waveform->Engine()->IsFinished(); })) {
            std::fprintf(stderr, "the waveform's sound: %s\n", qPrintable(waveform->Engine()->ErrorText()));
            return run;
        }
        if (strip == Strip::Shown)
            form.resize(form.width(), form.height() + waveform->ReservedHeight(form.Controls().List1->height()));
    }
    form.EnableControls(); // the limit on
    form.Controls().txtMax->setText(QStringLiteral("10000"));
    form.ValidateMax();
    form.SetListIndex(0);

    player->Play();
    if (!WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form.Session().mCurrentFrame >= 25; })) {
        std::fprintf(stderr, "the video does not play\n");
        return run;
    }
    RunLoop(1000);
    // Keep a limited caption open all along: when the maximum ends one, the
    // next is pressed at once, as a user holding on would.
    QTimer repress;
    repress.setInterval(20);
    QObject::connect(&repress, &QTimer::timeout, &form, [&] {
        if (!form.Session().mCaptionOpen) {
            form.ButtonDown();
            ++run.presses;
        }
    });
    form.ButtonDown();
    ++run.presses;
    repress.start();
    if (!form.Controls().tmrLimit->isActive()) {
        std::fprintf(stderr, "the limit timer does not run\n");
        return run;
    }
    Announce(ownSize ? "Cuewright at the video's own size" : "Cuewright in its default window",
             QCoreApplication::applicationPid(), seconds);
    if (strip != Strip::None)
        std::printf("  the waveform strip %s, %dx%d\n", strip == Strip::Shown ? "shown" : "hidden",
                    form.Waveform()->Strip()->width(), form.Waveform()->Strip()->height());
    const MpvPlayer::FrameCounts framesBefore = player->Counts();
    const double before = SelfCpuSeconds();
    RunLoop(seconds * 1000);
    run.cpu = SelfCpuSeconds() - before;
    run.frames = Difference(player->Counts(), framesBefore);
    run.picture = player->surface()->renderSize();
    player->Pause();
    if (strip == Strip::Shown) {
        // The strip's own drawing, apart from the player's: repainted at once
        // many times over, the time of one redraw and what its rate while
        // playing (one each WaveformStrip::kRedrawMs) costs.
        waveform::WaveformStrip* shown = form.Waveform()->Strip();
        constexpr int kRepaints = 500;
        const double cpuBefore = SelfCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRepaints; ++i)
            shown->repaint();
        const double each = clock.nsecsElapsed() / 1e6 / kRepaints;
        const double cpuEach = (SelfCpuSeconds() - cpuBefore) * 1000 / kRepaints;
        std::printf("  one redraw of the strip: %.3f ms (CPU %.3f ms); at one each %d ms, %.1f%% of a core\n", each,
                    cpuEach, waveform::WaveformStrip::kRedrawMs, 100 * cpuEach / waveform::WaveformStrip::kRedrawMs);
    }
    return run;
}

void Report(const char* what, const OwnRun& run, int seconds, double mpvCpu)
{
    const MpvPlayer::FrameCounts& f = run.frames;
    std::printf("Cuewright %s: %.2f s CPU (%.1f%% of a core), picture %dx%d, %d limited presses\n", what, run.cpu,
                100 * run.cpu / seconds, run.picture.width(), run.picture.height(), run.presses);
    std::printf("  frames: %lld painted, %lld rendered, %lld played through; dropped %lld by the output, %lld by "
                "the decoder\n",
                f.painted, f.rendered, f.videoFrame, f.outputDropped, f.decoderDropped);
    if (mpvCpu > 0)
        std::printf("  ratio Cuewright / mpv: %.2f\n", run.cpu / mpvCpu);
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 20;
    QString only;
    QString video;
    Strip strip = Strip::None;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--waveform" && i + 1 < argc) {
            const QByteArray how = argv[++i];
            if (how != "shown" && how != "hidden") {
                std::fprintf(stderr, "--waveform takes shown or hidden\n");
                return 2;
            }
            strip = how == "shown" ? Strip::Shown : Strip::Hidden;
        } else if (arg == "--only" && i + 1 < argc)
            only = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--video" && i + 1 < argc)
            video = QString::fromLocal8Bit(argv[++i]);
        else
            seconds = std::max(1, arg.toInt());
    }
    if (!only.isEmpty() && only != QLatin1String("mpv") && only != QLatin1String("own")
        && only != QLatin1String("default")) {
        std::fprintf(stderr, "--only takes mpv, own or default\n");
        return 2;
    }
    const auto wanted = [&](const char* part) { return only.isEmpty() || only == QLatin1String(part); };
    XvfbServer server;
    std::string why;
    if (!server.Start(&why, "3000x1400x24")) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const TestEnvironment environment;
    modMain::LoadInterfaceTexts(0);

    if (video.isEmpty())
        video = bench::Make720pVideo(environment.Folder(), seconds + 15);
    if (video.isEmpty())
        return 1;
    std::printf("1280x720 25 fps H.264, %d s of playback measured, X server %s\n", seconds, server.Display().c_str());

    double mpvCpu = -1;
    if (wanted("mpv")) {
        const QString mpv = QString::fromStdString(XvfbServer::FindProgram("mpv"));
        if (mpv.isEmpty())
            std::printf("mpv is not installed, so only Cuewright is measured (apt-get install mpv)\n");
        else
            mpvCpu = MeasureMpv(mpv, video, seconds);
        if (mpvCpu >= 0)
            std::printf("mpv --vo=x11 --ao=null: %.2f s CPU (%.1f%% of a core), picture 1280x720\n", mpvCpu,
                        100 * mpvCpu / seconds);
    }
    for (const bool ownSize : {true, false}) {
        if (!wanted(ownSize ? "own" : "default"))
            continue;
        const OwnRun run = MeasureCuewright(video, seconds, ownSize, strip);
        if (run.cpu < 0)
            return 1;
        Report(ownSize ? "at the video's own size" : "in its default window", run, seconds, mpvCpu);
    }
    return 0;
}
