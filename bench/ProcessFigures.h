#pragma once
// What the program-level benchmarks share: a 1280x720 video made with ffmpeg,
// the event loop run for a while, and a process's memory and wake-ups as
// Linux counts them in /proc.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <cstdio>

namespace bench {

// Runs the event loop for `ms` milliseconds, as the program's own loop would.
inline void RunLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A 1280x720 25 fps H.264 video with sound, `seconds` long, in `folder`.
inline QString Make720pVideo(const QString& folder, int seconds)
{
    const QString path = folder + QStringLiteral("/720p25.mp4");
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("testsrc2=size=1280x720:rate=25:duration=%1").arg(seconds), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
                  QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                  QStringLiteral("veryfast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                  QStringLiteral("-c:a"), QStringLiteral("aac"), path});
    if (!ffmpeg.waitForStarted() || !ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAll().constData());
        return QString();
    }
    return path;
}

// mpv alone playing `video` as the figures compare with: no configuration,
// plain X11 output, no sound, no hardware decoding.
inline bool StartMpv(QProcess& player, const QString& mpv, const QString& video)
{
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(mpv, {QStringLiteral("--no-config"), QStringLiteral("--vo=x11"), QStringLiteral("--ao=null"),
                       QStringLiteral("--hwdec=no"), QStringLiteral("--really-quiet"), video});
    return player.waitForStarted();
}

// A caption file of `count` timed lines of 60 bytes, as the caption benchmarks use.
inline QString MakeCaptionFile(const QString& path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (int i = 0; i < count; ++i) {
        QByteArray line = "{" + QByteArray::number(i * 50) + "}{" + QByteArray::number(i * 50 + 40) + "}";
        line += QByteArray(60 - line.size(), char('a' + i % 26));
        file.write(line + "\r\n");
    }
    return path;
}

// A field of /proc/<pid>/status in KiB ("VmHWM", "VmRSS"), or -1.
inline qint64 StatusKiB(qint64 pid, const char* field)
{
    QFile status(pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Times the threads of `pid` have gone to sleep and been woken since they
// started (voluntary and forced context switches, summed over the threads).
inline qint64 ContextSwitches(qint64 pid)
{
    qint64 total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

} // namespace bench
