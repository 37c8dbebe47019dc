// The waveform's sound engine on long generated files: how soon the sound
// around a position is ready, how long the whole track takes on 8 threads and
// on one against FFmpeg's own decoding of the same file in the same run,
// whether the thread count changes the peaks, the peak memory, and reopening
// from the cache.
//
//   audio_peaks [--minutes N] [--position SECONDS] [--slice SECONDS] [--media FOLDER]
//
// The files (sine plus noise, 48 kHz, a small picture track: AAC stereo in
// Matroska, AC-3 5.1 and Opus stereo in MP4) are made with ffmpeg into a
// temporary folder, or into and from FOLDER when it is given, where files of
// the right length are reused.
#include "audio/PeakCache.h"
#include "audio/PeakEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <optional>
#include <vector>

namespace {

// One generated test file: its name within the media folder, whose extension also tells ffmpeg
// which container to write, and the description printed above its figures.
struct Media {
    const char* name;
    const char* what;
    QStringList audio; // the sound's filter and encoder options
};

// The order of the three inputs matters: the picture is input 0, the sine 1 and the noise 2, and
// the options in AllMedia() refer to them by those numbers ("0:v", "[1][2]"). The file's own
// options come after the inputs, so that ffmpeg applies them to the output, whose path the caller
// appends last.
QStringList Encoding(const Media& media, int seconds)
{
    const QString d = QString::number(seconds);
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc2=size=160x90:rate=5:duration=%1").arg(d),
                          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(d),
                          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("anoisesrc=color=pink:sample_rate=48000:amplitude=0.3:duration=%1").arg(d)};
    return arguments + media.audio;
}

const std::vector<Media>& AllMedia()
{
    // amerge puts the sine in c0 and the noise in c1, and pan then mixes them differently for each
    // output channel, so the channels are not copies of one another. In the stereo files a sample
    // of 0.6 in the sine and 0.2 in the noise becomes 0.4 on the left (half the sum) and 0.2 on
    // the right (half the difference).
    static const std::vector<Media> media{
        {"aac.mkv", "AAC stereo in Matroska",
         {"-filter_complex", "[1][2]amerge=inputs=2,pan=stereo|c0=0.5*c0+0.5*c1|c1=0.5*c0-0.5*c1[a]", "-map", "0:v",
          "-map", "[a]", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}},
        {"ac3.mp4", "AC-3 5.1 in MP4",
         {"-filter_complex",
          "[1][2]amerge=inputs=2,pan=5.1|c0=0.5*c0+0.5*c1|c1=0.5*c0-0.5*c1|c2=0.7*c0|c3=0.2*c1|c4=0.4*c1|c5=0.3*c0+0.3*c1[a]",
          "-map", "0:v", "-map", "[a]", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "ac3"}},
        {"opus.mp4", "Opus stereo in MP4",
         {"-filter_complex", "[1][2]amerge=inputs=2,pan=stereo|c0=0.5*c0+0.5*c1|c1=0.5*c0-0.5*c1[a]", "-map", "0:v",
          "-map", "[a]", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "libopus"}},
    };
    return media;
}

// Asks ffprobe for the container's length in seconds. The result is empty when ffprobe cannot be
// run, takes over a minute or exits with an error, as it does for a file that does not exist;
// MakeMedia then takes the file as one to be made.
std::optional<double> Duration(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                            QStringLiteral("format=duration"), QStringLiteral("-of"),
                                            QStringLiteral("csv=p=0"), path});
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        return std::nullopt;
    bool ok = false;
    const double seconds = probe.readAllStandardOutput().trimmed().toDouble(&ok);
    // Output that is not a number counts as no length, rather than as a length of 0.
    return ok ? std::optional<double>(seconds) : std::nullopt;
}

// Makes the files that are missing, all at once.
bool MakeMedia(const QDir& folder, int seconds)
{
    std::vector<std::unique_ptr<QProcess>> running;
    for (const Media& media : AllMedia()) {
        const QString path = folder.filePath(QString::fromLatin1(media.name));
        const auto length = Duration(path);
        // An encoded file is seldom exactly as long as asked, so anything less than 2 s off is
        // reused: for 7200 s, a file of 7201.5 s is kept and one of 7202 s is made again.
        if (length && std::abs(*length - seconds) < 2)
            continue;
        std::printf("making %s (%d min) ...\n", media.name, seconds / 60);
        std::fflush(stdout);
        // Each process is only started here and waited for after the loop, which lets the
        // encodings run side by side. QProcess can be neither copied nor moved, hence the pointers
        // in the vector.
        auto ffmpeg = std::make_unique<QProcess>();
        ffmpeg->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Without -y ffmpeg would not replace a file of the wrong length that is already there.
        ffmpeg->start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"),
                                                            QStringLiteral("error"), QStringLiteral("-y")}
                                                    + Encoding(media, seconds) + QStringList{path});
        running.push_back(std::move(ffmpeg));
    }
    bool ok = true;
    // The wait stands first in the condition so that it happens for every process, even after an
    // earlier one has failed; with ok in front, && would skip it.
    for (auto& ffmpeg : running)
        ok = ffmpeg->waitForFinished(-1) && ffmpeg->exitCode() == 0 && ok;
    return ok;
}

// Wall time of the whole ffmpeg process, its start included: the picture is left out, the sound is
// decoded and mixed down to one channel, and the result is discarded by the null output.
double FfmpegSeconds(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                                            QStringLiteral("-i"), path, QStringLiteral("-vn"), QStringLiteral("-ac"),
                                            QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("null"),
                                            QStringLiteral("-")});
    ffmpeg.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e9;
}

// The field is given with its colon, as in "VmRSS:". From a line such as "VmRSS:   51200 kB" the
// name is cut off, the blanks are trimmed and the part before the next space is read, giving
// 51200. The result is -1 when the file cannot be opened or has no such line.
qint64 StatusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resets the process's peak resident size (VmHWM) to what it holds now.
void ResetPeakMemory()
{
    // If this file cannot be opened the mark stays as it was, and VmHWM then still covers
    // everything the process did earlier.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// User and system time of all the threads of this process together, so over a run on 8 threads it
// can grow faster than the clock. Child processes such as ffmpeg are not counted.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What one call of Decode measured. The bins are kept so that main can compare the peaks of
// different runs after their engines are gone.
struct Run {
    double focusMs = -1;  // until the window around the position was ready
    double wholeSeconds = 0;
    double cpuSeconds = 0;
    bool fromCache = false;
    bool failed = false;
    std::vector<audio::PeakBin> bins;
    qint64 peaksBytes = 0;
    qint64 rssBeforeKiB = 0;
    qint64 peakKiB = 0;
};

// Opens the file in a fresh engine and runs an event loop until the engine reports Finished or
// Failed. The signals are connected before Open, so that none can be missed.
Run Decode(const QString& path, audio::PeakEngine::Options options, double position)
{
    Run run;
    audio::PeakEngine engine(options);
    QEventLoop loop;
    QElapsedTimer timer;
    // The window reaches 15 s to either side of the position and is cut off at the start of the
    // file: a position of 5 s gives 0 to 20 s.
    const qint64 first = audio::Peaks::BinAt(std::max(0.0, position - 15));
    const qint64 end = audio::Peaks::BinAt(position + 15);
    QObject::connect(&engine, &audio::PeakEngine::PeaksReady, &loop, [&] {
        // focusMs still being negative means the window has not been seen complete yet, so only
        // the first signal that finds it decoded sets the time.
        if (run.focusMs < 0 && engine.Current()->IsDecoded(first, end))
            run.focusMs = timer.nsecsElapsed() / 1e6;
    });
    QObject::connect(&engine, &audio::PeakEngine::Finished, &loop, &QEventLoop::quit);
    QObject::connect(&engine, &audio::PeakEngine::Failed, &loop, [&] {
        run.failed = true;
        loop.quit();
    });
    // The resident size is read before the peak is reset and the file opened, as the base to hold
    // the peak against. Both steps stay ahead of the timer and the CPU reading, so their own cost
    // is not measured.
    run.rssBeforeKiB = StatusKiB("VmRSS:");
    ResetPeakMemory();
    const double cpu = CpuSeconds();
    timer.start();
    engine.Open(path, position);
    loop.exec();
    // The times and the peak memory are taken before the bins are stored in run, or that storage
    // would count towards them.
    run.wholeSeconds = timer.nsecsElapsed() / 1e9;
    run.cpuSeconds = CpuSeconds() - cpu;
    run.peakKiB = StatusKiB("VmHWM:");
    run.fromCache = engine.FromCache();
    // There may be no peaks at all, for instance after a failure; bins then stays empty and
    // peaksBytes 0.
    if (engine.Current()) {
        run.bins = engine.Current()->Bins();
        run.peaksBytes = engine.Current()->MemoryBytes();
    }
    engine.WaitForThreads();
    return run;
}

// The 8-thread decoding's peak memory, in a process of its own so that
// nothing that the runs before it left in the allocator counts.
std::optional<std::pair<double, double>> PeakMemoryMiB(const QString& path, double position, double slice)
{
    // The child is this same program started with --memory-of, which makes main do one decoding
    // and print two numbers in KiB: the resident size before opening and the peak. "51200 153600"
    // comes back as 50 and 150 MiB, in that order.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory-of"), path, QStringLiteral("--position"), QString::number(position),
                 QStringLiteral("--slice"), QString::number(slice)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return std::nullopt;
    return std::pair(figures[0].toDouble() / 1024, figures[1].toDouble() / 1024);
}

// Compares two runs bin by bin and describes the result in words. main recognises equality by the
// leading "identical", so that word must stay at the start of the text.
QString Differences(const std::vector<audio::PeakBin>& a, const std::vector<audio::PeakBin>& b)
{
    if (a.size() != b.size())
        return QStringLiteral("no: %1 bins against %2").arg(a.size()).arg(b.size());
    qint64 differ = 0;
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        ++differ;
        // With sound on both sides the larger of the two gaps counts: -40 to 50 against -42 to 51
        // gives 2. If either bin has no sound there is no gap to measure, and 255 is recorded as
        // the most.
        if (a[i].HasSound() && b[i].HasSound())
            most = std::max({most, std::abs(a[i].min - b[i].min), std::abs(a[i].max - b[i].max)});
        else
            most = 255;
    }
    if (differ == 0)
        return QStringLiteral("identical (%1 bins)").arg(a.size());
    return QStringLiteral("%1 of %2 bins differ, by at most %3 of 127").arg(differ).arg(a.size()).arg(most);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int minutes = 120;
    double position = -1;
    double slice = audio::PeakEngine::Options().sliceSeconds;
    QString mediaFolder;
    QString memoryOf;
    const QStringList arguments = QCoreApplication::arguments();
    // Options are read as pairs of name and value. A last name without a value is not reached here
    // and is caught by the check on the number of arguments below; a pair with an unknown name is
    // passed over.
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--minutes"))
            minutes = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--position"))
            position = arguments[i + 1].toDouble();
        else if (arguments[i] == QLatin1String("--slice"))
            slice = arguments[i + 1].toDouble();
        else if (arguments[i] == QLatin1String("--media"))
            mediaFolder = arguments[i + 1];
        else if (arguments[i] == QLatin1String("--memory-of"))
            memoryOf = arguments[i + 1];
    }
    // The child's side of PeakMemoryMiB. Nothing else may be printed to standard output in this
    // mode, because the parent expects exactly two numbers there. The cache is off, so that the
    // sound is really decoded.
    if (!memoryOf.isEmpty()) {
        audio::PeakEngine::Options options;
        options.sliceSeconds = slice;
        options.useCache = false;
        options.threads = 8;
        const Run run = Decode(memoryOf, options, std::max(position, 0.0));
        std::printf("%lld %lld\n", run.rssBeforeKiB, run.peakKiB);
        return run.failed ? 1 : 0;
    }
    // The program's own name is among the arguments, so complete pairs make an odd number and an
    // even one means a value is missing. Text that is not a number gives 0 minutes and ends here
    // too.
    if (minutes <= 0 || (arguments.size() % 2) == 0) {
        std::fprintf(stderr, "usage: audio_peaks [--minutes N] [--position SECONDS] [--slice SECONDS] [--media FOLDER]\n");
        return 2;
    }
    const int seconds = minutes * 60;
    // By default the position is the middle of the file, 3600 s for 120 minutes, which the engine
    // cannot reach quickly by merely decoding from the start.
    if (position < 0)
        position = seconds / 2.0;
    // Deletes its folder when main returns, so it has to outlive every run below. Files in a
    // folder given with --media are left in place for the next time.
    QTemporaryDir scratch;
    const QDir folder(mediaFolder.isEmpty() ? scratch.path() : mediaFolder);
    if (!QDir().mkpath(folder.path()) || !MakeMedia(folder, seconds)) {
        std::fprintf(stderr, "could not make the media in %s\n", qPrintable(folder.path()));
        return 1;
    }
    std::printf("%d min files, 30 s around %.0f s first, slices of %.1f s, %d cores\n", minutes, position, slice,
                QThread::idealThreadCount());

    bool allIdentical = true;
    for (const Media& media : AllMedia()) {
        const QString path = folder.filePath(QString::fromLatin1(media.name));
        std::printf("\n%s: %s, %.0f MB\n", media.name, media.what, QFileInfo(path).size() / 1e6);
        // Measured anew for each file, since the ratios below divide by it: 12 s against 48 s is
        // printed as 0.25 x ffmpeg.
        const double ffmpeg = FfmpegSeconds(path);
        std::printf("  ffmpeg -i %s -vn -ac 1 -f null -      %8.2f s\n", media.name, ffmpeg);

        audio::PeakEngine::Options options;
        options.sliceSeconds = slice;
        options.useCache = false;
        options.threads = 8;
        // This run is also the reference that the single-thread and the one-pass peaks are
        // compared with further down.
        const Run eight = Decode(path, options, position);
        if (eight.failed) {
            std::printf("  FAILED to decode\n");
            return 1;
        }
        std::printf("  30 s around %.0f s ready, 8 threads    %8.1f ms\n", position, eight.focusMs);
        std::printf("  whole track, 8 threads                %8.2f s   %.2f x ffmpeg (CPU %.2f s)\n",
                    eight.wholeSeconds, eight.wholeSeconds / ffmpeg, eight.cpuSeconds);
        if (const auto memory = PeakMemoryMiB(path, position, slice))
            std::printf("  peak memory while decoding, 8 threads %8.1f MiB, the whole process (%.1f MiB before the "
                        "file was opened)\n",
                        memory->second, memory->first);
        else
            std::printf("  peak memory while decoding: FAILED to measure\n");
        std::printf("  the peaks in memory                   %8.2f MiB\n", eight.peaksBytes / 1048576.0);

        // Only the thread count and the starting position change; the slices stay the same length,
        // so that a difference in the peaks does not come from cutting the track elsewhere.
        options.threads = 1;
        const Run one = Decode(path, options, 0);
        std::printf("  whole track, 1 thread                 %8.2f s   %.2f x ffmpeg (CPU %.2f s)\n",
                    one.wholeSeconds, one.wholeSeconds / ffmpeg, one.cpuSeconds);
        const QString same = Differences(one.bins, eight.bins);
        allIdentical = allIdentical && same.startsWith(QLatin1String("identical"));
        std::printf("  1 thread against 8 threads            %s\n", qPrintable(same));

        // The same track in one pass, without a seek: what the slices' joins change.
        options.sliceSeconds = 1e9;
        // The slice length of 1e9 s is far longer than the file. This comparison is only printed
        // and does not enter allIdentical, which is about the thread count.
        const Run pass = Decode(path, options, 0);
        std::printf("  slices against one pass, no seek      %s (one pass: %.2f s)\n",
                    qPrintable(Differences(pass.bins, eight.bins)), pass.wholeSeconds);

        // A new, empty folder for each file, so the first run below cannot find peaks from before
        // and the second can find only what the first left.
        QTemporaryDir cacheFolder;
        // Starts again from the engine's defaults, because the options still hold one thread, no
        // cache and the one-pass slice length. Both runs then use the same options.
        options = audio::PeakEngine::Options();
        options.sliceSeconds = slice;
        options.cacheFolder = cacheFolder.path();
        const Run written = Decode(path, options, position);
        const Run reopened = Decode(path, options, position);
        qint64 cacheBytes = 0;
        for (const QFileInfo& entry : QDir(cacheFolder.path()).entryInfoList(QDir::Files))
            cacheBytes += entry.size();
        std::printf("  reopened from the cache               %8.1f ms  (%s; the same peaks: %s)\n",
                    reopened.wholeSeconds * 1000, reopened.fromCache ? "from the cache" : "NOT from the cache",
                    reopened.bins == written.bins ? "yes" : "NO");
        // The size is scaled to an hour of sound: 24 MB for a file of 120 minutes is 12 MB per
        // hour.
        std::printf("  the cache                             %8.2f MB, %.2f MB per hour of sound\n", cacheBytes / 1e6,
                    cacheBytes / 1e6 / (seconds / 3600.0));
        // Shows each file's figures as soon as they are complete, even when the output goes to a
        // pipe or a file and is buffered.
        std::fflush(stdout);
    }
    std::printf("\n1 and 8 threads identical for every file: %s\n", allIdentical ? "yes" : "NO");
    // The exit code tells that the measurements were made; whether the peaks agreed is told only
    // by the printed text.
    return 0;
}
