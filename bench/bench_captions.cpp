// Loading, saving and Remove all timing on a list at the old 16-bit limit
// (32,767 lines of 60 bytes), against a bare read-and-split of the same file
// as the floor that loading cannot beat.
#include "CaptionBenchFile.h"
#include "captions/CaptionFile.h"
#include "captions/CaptionListModel.h"

#include <benchmark/benchmark.h>

namespace {

using bench::kLines;
using bench::MakeLines;

bench::CaptionFixture& Shared()
{
    return bench::SharedCaptions();
}

BENCHMARK(bench::BM_BareReadAndSplit)->Name("BM_BareReadAndSplit")->Unit(benchmark::kMillisecond);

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
    const bench::CaptionFixture& f = Shared();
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
