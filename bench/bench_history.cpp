// The undo history on a list at the old 16-bit limit (32,767 lines of 60
// bytes): Remove all timing recorded as a step, its undo, and undo with redo,
// against the bare command and a bare read-and-split of the list's file; and
// a stamp recorded as a step, against the bare line replacement, at each list
// size, to show that a stamp costs the same on a long list as on a short one
// (nothing is copied but the line). Also the change of frame rate as one
// step on the document, and its undo, and opening a SubRip file of as many
// cues at a rate.
#include "CaptionBenchFile.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"

#include <benchmark/benchmark.h>

namespace {

using bench::kLines;
using bench::MakeLines;

// The floor, reading and splitting the same list's file, in this run too.
BENCHMARK(bench::BM_BareReadAndSplit)->Name("BM_BareReadAndSplit")->Unit(benchmark::kMillisecond);

void BM_RemoveAllTimingAsAStep(benchmark::State& state)
{
    CaptionListModel model;
    CaptionHistory history(&model);
    for (auto _ : state) {
        state.PauseTiming();
        model.setLines(MakeLines(int(state.range(0))));
        history.Clear();
        state.ResumeTiming();
        captions::CaptionChange change;
        change.ResetAllTiming(model);
        history.Push(std::move(change));
        benchmark::DoNotOptimize(model.lines().constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RemoveAllTimingAsAStep)->Arg(kLines)->Unit(benchmark::kMillisecond);

// The undo of Remove all timing alone: the step is pushed (and so done)
// outside the timing, each time on fresh lines.
void BM_RemoveAllTimingUndo(benchmark::State& state)
{
    CaptionListModel model;
    CaptionHistory history(&model);
    for (auto _ : state) {
        state.PauseTiming();
        model.setLines(MakeLines(int(state.range(0))));
        history.Clear();
        captions::CaptionChange change;
        change.ResetAllTiming(model);
        history.Push(std::move(change));
        state.ResumeTiming();
        history.Undo();
        benchmark::DoNotOptimize(model.lines().constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RemoveAllTimingUndo)->Arg(kLines)->Unit(benchmark::kMillisecond);

// Undo and redo of Remove all timing, one of each per iteration.
void BM_RemoveAllTimingUndoRedo(benchmark::State& state)
{
    CaptionListModel model;
    CaptionHistory history(&model);
    model.setLines(MakeLines(int(state.range(0))));
    captions::CaptionChange change;
    change.ResetAllTiming(model);
    history.Push(std::move(change));
    for (auto _ : state) {
        history.Undo();
        history.Redo();
        benchmark::DoNotOptimize(model.lines().constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_RemoveAllTimingUndoRedo)->Arg(kLines)->Unit(benchmark::kMillisecond);

// A press and its release on one line, as ButtonDown and ButtonUp write them.
void BM_StampAsAStep(benchmark::State& state)
{
    CaptionListModel model;
    model.setLines(MakeLines(int(state.range(0))));
    CaptionHistory history(&model);
    const int row = int(state.range(0)) / 2;
    const QByteArray text = captions::CaptionText(model.line(row));
    qint32 frame = 0;
    for (auto _ : state) {
        history.StampLine(row, captions::OpenCaptionLine(frame, text));
        history.StampLine(row, captions::CloseCaptionLine(model.line(row), frame + 40));
        history.EndStamp();
        frame += 50;
    }
}
BENCHMARK(BM_StampAsAStep)->Arg(100)->Arg(kLines)->Unit(benchmark::kMicrosecond);

void BM_StampBare(benchmark::State& state)
{
    CaptionListModel model;
    model.setLines(MakeLines(int(state.range(0))));
    const int row = int(state.range(0)) / 2;
    const QByteArray text = captions::CaptionText(model.line(row));
    qint32 frame = 0;
    for (auto _ : state) {
        model.replaceLine(row, captions::OpenCaptionLine(frame, text));
        model.replaceLine(row, captions::CloseCaptionLine(model.line(row), frame + 40));
        frame += 50;
    }
}
BENCHMARK(BM_StampBare)->Arg(100)->Arg(kLines)->Unit(benchmark::kMicrosecond);

// Every caption converted from 25 to 23.976 fps as one step, on fresh lines.
void BM_ConvertRateAsAStep(benchmark::State& state)
{
    CaptionDocument doc;
    doc.SetAutosaveDelay(0);
    for (auto _ : state) {
        state.PauseTiming();
        doc.Show(MakeLines(int(state.range(0))), QString(), false, 25.0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.ConvertRate(25, {24000, 1001}).converted);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConvertRateAsAStep)->Arg(kLines)->Unit(benchmark::kMillisecond);

void BM_ConvertRateUndo(benchmark::State& state)
{
    CaptionDocument doc;
    doc.SetAutosaveDelay(0);
    for (auto _ : state) {
        state.PauseTiming();
        doc.Show(MakeLines(int(state.range(0))), QString(), false, 25.0);
        doc.ConvertRate(25, {24000, 1001});
        state.ResumeTiming();
        doc.Undo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConvertRateUndo)->Arg(kLines)->Unit(benchmark::kMillisecond);

// Opening a SubRip file of 32,767 cues of two lines each at 23.976 fps,
// through the document as the window opens it.
void BM_OpenSubRip(benchmark::State& state)
{
    static const QString path = [] {
        const QString file = bench::SharedCaptions().dir.filePath("captions.srt");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            qFatal("cannot write the SubRip file");
        for (int i = 0; i < kLines; ++i) {
            const auto time = [](qint64 ms) {
                return QString::asprintf("%02lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                                         ms % 1000)
                    .toLatin1();
            };
            out.write(QByteArray::number(i + 1) + "\r\n" + time(i * 2000LL) + " --> " + time(i * 2000LL + 1500)
                      + "\r\n<i>Caf\xC3\xA9 number " + QByteArray::number(i) + "</i>\r\nsecond line\r\n\r\n");
        }
        return file;
    }();
    CaptionDocument doc;
    doc.SetAutosaveDelay(0);
    for (auto _ : state) {
        const CaptionDocument::OpenResult opened = doc.Open(path, {24000, 1001}, "windows-1252");
        if (opened.cuesRead != kLines)
            state.SkipWithError("not every cue was read");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_OpenSubRip)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
