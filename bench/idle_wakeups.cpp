// How often the real program wakes up while nothing plays: started on a
// private X server with settings present, once with nothing open and once
// with a 720p video and captions open from its command line (paused), its
// threads' context switches counted over a quiet stretch.
//
//   idle_wakeups PROGRAM [seconds, default 10]
#include "ProcessFigures.h"
#include "support/EventWait.h"
#include "timing/XvfbServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A negative perSecond marks a failed run: Measure's early returns leave it at -1, while 0 is a
// valid result.
struct Idle {
    double perSecond = -1;
    int threads = 0;
};

// Runs the program in a throwaway home, waits until it has opened the given files, lets it settle,
// then takes the difference of two context switch counts. The home is declared before the process,
// so on an early return the QProcess destructor ends the program before its folders are removed.
Idle Measure(const QString& program, const QStringList& files, int seconds)
{
    Idle idle;
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config"));
    const QString settings = home.filePath(QStringLiteral("config/Tavrel.ini"));
    QFile ini(settings);
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Settings]\nLanguage=ENGLISH\n") < 0)
        return idle;
    // Closing flushes the buffered text to disk before the program starts and looks for its
    // settings.
    ini.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // Merged, so that readAll in the failure message below also holds what went to stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, files);
    if (!process.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return idle;
    }
    // The files have opened once Recent files holds them all.
    const bool opened = WaitFor([&] {
        const QString recent = QSettings(settings, QSettings::IniFormat).value(QStringLiteral("Settings/RecentFiles")).toString();
        // Two files need two non-empty lines. With no files the wait passes at once, but only
        // because empty parts are skipped: an empty value would otherwise split into one part and
        // never match 0.
        return recent.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() == files.size();
    });
    // The state is checked too, since with no files the wait says nothing about the program still
    // running.
    if (!opened || process.state() != QProcess::Running) {
        std::fprintf(stderr, "the files did not open: %s\n", process.readAll().constData());
        return idle;
    }
    bench::RunLoop(3000); // the player started, the first autosave check past
    const qint64 before = bench::ContextSwitches(process.processId());
    bench::RunLoop(seconds * 1000);
    const qint64 after = bench::ContextSwitches(process.processId());
    // One directory per thread, so this has to be read before the kill.
    idle.threads = QDir(QStringLiteral("/proc/%1/task").arg(process.processId()))
                       .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                       .size();
    // 300 switches in 10 s give 30.0; the cast keeps the fraction.
    idle.perSecond = double(after - before) / seconds;
    process.kill();
    process.waitForFinished();
    return idle;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: idle_wakeups PROGRAM [seconds]\n");
        return 2;
    }
    XvfbServer server;
    std::string why;
    if (!server.Start(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    QCoreApplication app(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[1]);
    // atoi turns text that is no number into 0, and the minimum of 1 keeps Measure's division by
    // seconds valid.
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    QTemporaryDir files;
    const QString video = bench::Make720pVideo(files.path(), 10);
    const QString captions = bench::MakeCaptionFile(files.filePath(QStringLiteral("captions.txt")), 100);
    if (video.isEmpty() || captions.isEmpty())
        return 1;

    const Idle empty = Measure(program, {}, seconds);
    const Idle open = Measure(program, {captions, video}, seconds);
    // Both runs have finished by now, so a failure in either one drops the whole comparison.
    if (empty.perSecond < 0 || open.perSecond < 0)
        return 1;
    std::printf("idle wake-ups over %d s: %.1f per second with nothing open (%d threads), "
                "%.1f per second with a 720p video and captions open, paused (%d threads)\n",
                seconds, empty.perSecond, empty.threads, open.perSecond, open.threads);
    return 0;
}
