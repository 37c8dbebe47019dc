#pragma once
// The caption list of the caption benchmarks, at the old 16-bit limit
// (32,767 lines of 60 bytes), written once to a file; and the floor every
// figure is set against: reading that file whole and splitting it at line
// feeds, nothing more.
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace bench {

constexpr int kLines = 32767;
constexpr int kLineBytes = 60;

// One timed caption line of exactly kLineBytes bytes.
inline QByteArray MakeLine(int i)
{
    QByteArray line = "{" + QByteArray::number(i * 50) + "}{" + QByteArray::number(i * 50 + 40) + "}";
    line += QByteArray(kLineBytes - line.size(), char('a' + i % 26));
    return line;
}

inline QList<QByteArray> MakeLines(int count)
{
    QList<QByteArray> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(MakeLine(i));
    return lines;
}

// The generated file, written once for the whole run.
struct CaptionFixture {
    QTemporaryDir dir;
    QString path = dir.filePath("captions.txt");
    QString outPath = dir.filePath("out.sub");
    QList<QByteArray> lines = MakeLines(kLines);

    CaptionFixture()
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the benchmark file");
        for (const QByteArray& line : lines)
            file.write(line + "\r\n");
    }
};

inline CaptionFixture& SharedCaptions()
{
    static CaptionFixture fixture;
    return fixture;
}

inline void BM_BareReadAndSplit(benchmark::State& state)
{
    const QString& path = SharedCaptions().path;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the file");
        QList<QByteArray> lines = file.readAll().split('\n');
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace bench
