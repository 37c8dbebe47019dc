// Loading, saving and Remove all timing on a list at the old 16-bit limit
// (32,767 lines of 60 bytes), against a bare read-and-split of the same file
// as the floor that loading cannot beat.
#include "captions/CaptionFile.h"
#include "captions/CaptionListModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 32767;
constexpr int kLineBytes = 60;

// One timed caption line of exactly kLineBytes bytes.
QByteArray MakeLine(int i)
{
    QByteArray line = "{" + QByteArray::number(i * 50) + "}{" + QByteArray::number(i * 50 + 40) + "}";
    line += QByteArray(kLineBytes - line.size(), 'a' + i % 26);
    return line;
}

QList<QByteArray> MakeLines(int count)
{
    QList<QByteArray> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(MakeLine(i));
    return lines;
}

// The generated file, written once for the whole run.
struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath("captions.txt");
    QString outPath = dir.filePath("out.sub");
    QList<QByteArray> lines = MakeLines(kLines);

    Fixture()
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the benchmark file");
        for (const QByteArray& line : lines)
            file.write(line + "\r\n");
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_BareReadAndSplit(benchmark::State& state)
{
    const QString& path = Shared().path;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open the file");
        QList<QByteArray> lines = file.readAll().split('\n');
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_BareReadAndSplit)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state)
{
    const QString& path = Shared().path;
    CaptionListModel model;
    for (auto _ : state) {
        captions::LoadResult result = captions::LoadCaptionFile(path);
        if (!result.ok || result.lines.size() != kLines)
            state.SkipWithError("the file did not load whole");
        model.setLines(std::move(result.lines));
        benchmark::DoNotOptimize(model.count());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    const Fixture& f = Shared();
    for (auto _ : state) {
        if (!captions::WriteSubtitleFile(f.outPath, f.lines, kLines, 25).ok)
            state.SkipWithError("the file was not written");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_RemoveAllTiming(benchmark::State& state)
{
    const int count = int(state.range(0));
    CaptionListModel model;
    for (auto _ : state) {
        // Fresh lines each time, owned by the model alone, as after loading.
        state.PauseTiming();
        model.setLines(MakeLines(count));
        state.ResumeTiming();
        model.resetAllTiming();
        benchmark::DoNotOptimize(model.lines().constData());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RemoveAllTiming)
    ->Arg(kLines)
    ->Arg(2 * kLines)
    ->Arg(4 * kLines)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
