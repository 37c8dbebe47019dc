// The caption table over a list at the old 16-bit limit (32,767 lines of 60
// bytes): a new list shown through it against the list alone, a screenful of
// cells as a view paints them at the top, the middle and the end (and the
// lines view's screenful beside it), a change of rate, a stamp passed on,
// the whole-list rule check behind the count after a new list, rate or
// rules, the count and the next problem after a stamp, and a search for the
// next problem that goes round the list. Every cell is worked out when asked
// for, so nothing here but the whole-list check grows with the list.
#include "CaptionBenchFile.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"

#include <benchmark/benchmark.h>

namespace {

using bench::kLines;
using bench::MakeLines;

// The rows a table shows in the default window, with room to spare.
constexpr int kScreenRows = 40;

// Each benchmark line lasts 40 frames (1.6 s at 25 fps) with 46 characters:
// the streaming rules mark two cells of every row. These check everything
// and mark nothing, so a search for the next problem reads the whole list.
const timing::TimingRules kNothingBroken{800, 3000, 2, 40, 60};

// The roles a styled item delegate asks of each cell it paints, and the
// colour the table's view adds.
constexpr int kPaintRoles[] = {Qt::DisplayRole, Qt::DecorationRole, Qt::FontRole, Qt::TextAlignmentRole,
                               Qt::ForegroundRole, Qt::CheckStateRole, Qt::BackgroundRole,
                               CaptionTableModel::WarningColourRole};

timing::TimingRules Rules(int which)
{
    return which == 0 ? timing::PresetRules(timing::RulePreset::ProgramDefaults)
                      : timing::PresetRules(timing::RulePreset::Streaming);
}

void PaintScreenful(const CaptionTableModel& table, int firstRow)
{
    for (int row = firstRow; row < firstRow + kScreenRows && row < table.rowCount(); ++row)
        for (int column = 0; column < CaptionTableModel::ColumnCount; ++column) {
            const QModelIndex cell = table.index(row, column);
            for (int role : kPaintRoles)
                benchmark::DoNotOptimize(table.data(cell, role));
        }
}

BENCHMARK(bench::BM_BareReadAndSplit)->Name("BM_BareReadAndSplit")->Unit(benchmark::kMillisecond);

// A new list (opening a file, Close all): the list model alone, then with the table over it.
void BM_ListReset(benchmark::State& state)
{
    CaptionListModel list;
    std::unique_ptr<CaptionTableModel> table;
    if (state.range(0))
        table = std::make_unique<CaptionTableModel>(&list);
    for (auto _ : state) {
        state.PauseTiming();
        QList<QByteArray> lines = MakeLines(kLines);
        state.ResumeTiming();
        list.setLines(std::move(lines));
        benchmark::DoNotOptimize(list.count());
    }
    state.SetLabel(state.range(0) ? "with the table" : "list alone");
}
BENCHMARK(BM_ListReset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A screenful of cells painted, starting at the given row; the rules of the
// program's defaults (durations only) or the streaming preset (all five).
void BM_TableScreenful(benchmark::State& state)
{
    CaptionListModel list;
    list.setLines(MakeLines(kLines));
    CaptionTableModel table(&list);
    table.SetFrameRate(25);
    table.SetRules(Rules(int(state.range(1))));
    const int first = int(state.range(0));
    for (auto _ : state)
        PaintScreenful(table, first);
    state.SetItemsProcessed(state.iterations() * kScreenRows * CaptionTableModel::ColumnCount);
    state.SetLabel(state.range(1) ? "streaming rules" : "default rules");
}
BENCHMARK(BM_TableScreenful)
    ->Args({0, 0})
    ->Args({kLines / 2, 0})
    ->Args({kLines - kScreenRows, 0})
    ->Args({0, 1})
    ->Args({kLines / 2, 1})
    ->Args({kLines - kScreenRows, 1})
    ->Unit(benchmark::kMicrosecond);

// The same screenful in the lines view, for comparison: one cell a row.
void BM_ListScreenful(benchmark::State& state)
{
    CaptionListModel list;
    list.setLines(MakeLines(kLines));
    const int first = int(state.range(0));
    for (auto _ : state)
        for (int row = first; row < first + kScreenRows; ++row) {
            const QModelIndex cell = list.index(row);
            for (int role : kPaintRoles)
                benchmark::DoNotOptimize(list.data(cell, role));
        }
    state.SetItemsProcessed(state.iterations() * kScreenRows);
}
BENCHMARK(BM_ListScreenful)->Arg(0)->Arg(kLines / 2)->Unit(benchmark::kMicrosecond);

// A change of rate: the signal alone, and with the screenful a view paints again.
void BM_RateChange(benchmark::State& state)
{
    CaptionListModel list;
    list.setLines(MakeLines(kLines));
    CaptionTableModel table(&list);
    table.SetRules(Rules(1));
    qint64 changed = 0;
    QObject::connect(&table, &QAbstractItemModel::dataChanged, &table,
                     [&changed](const QModelIndex& a, const QModelIndex& b) { changed += b.row() - a.row() + 1; });
    bool film = false;
    for (auto _ : state) {
        film = !film;
        table.SetFrameRate(film ? timing::FrameRate(24000, 1001) : timing::FrameRate(25));
        if (state.range(0))
            PaintScreenful(table, kLines / 2);
    }
    if (changed != state.iterations() * kLines)
        state.SkipWithError("a rate change did not reach every row");
    state.SetLabel(state.range(0) ? "and a screenful painted" : "signal only");
}
BENCHMARK(BM_RateChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A stamp's line replaced in the list, without and with the table passing it on.
void BM_StampPassedOn(benchmark::State& state)
{
    CaptionListModel list;
    list.setLines(MakeLines(kLines));
    std::unique_ptr<CaptionTableModel> table;
    if (state.range(0))
        table = std::make_unique<CaptionTableModel>(&list);
    const int row = kLines / 2;
    const QByteArray text = captions::CaptionText(list.line(row));
    qint32 frame = 0;
    for (auto _ : state) {
        list.replaceLine(row, captions::OpenCaptionLine(frame, text));
        list.replaceLine(row, captions::CloseCaptionLine(list.line(row), frame + 40));
        frame += 50;
    }
    state.SetLabel(state.range(0) ? "with the table" : "list alone");
}
BENCHMARK(BM_StampPassedOn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The count of captions that break a rule after a new rate (or new rules,
// or a new list): the whole list checked.
void BM_ProblemCountWhole(benchmark::State& state)
{
    CaptionListModel list;
    list.setLines(MakeLines(kLines));
    CaptionTableModel table(&list);
    table.SetRules(state.range(0) == 2 ? kNothingBroken : Rules(int(state.range(0))));
    bool film = false;
    for (auto _ : state) {
        film = !film;
        table.SetFrameRate(film ? timing::FrameRate(24000, 1001) : timing::FrameRate(25));
        benchmark::DoNotOptimize(table.ProblemCount());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetLabel(state.range(0) == 0 ? "default rules" : state.range(0) == 1 ? "streaming rules" : "all rules, none broken");
}
BENCHMARK(BM_ProblemCountWhole)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A stamp's press and release, then the count and the next problem asked,
// as the status line and "Next problem" would: only the rows it touched are
// checked again.
void BM_ProblemsAfterStamp(benchmark::State& state)
{
    CaptionListModel list;
    list.setLines(MakeLines(kLines));
    CaptionTableModel table(&list);
    table.SetFrameRate(25);
    table.SetRules(Rules(1));
    benchmark::DoNotOptimize(table.ProblemCount());
    const int row = kLines / 2;
    const QByteArray text = captions::CaptionText(list.line(row));
    const qint32 start = row * 50;
    for (auto _ : state) {
        list.replaceLine(row, captions::OpenCaptionLine(start, text));
        benchmark::DoNotOptimize(table.ProblemCount());
        list.replaceLine(row, captions::CloseCaptionLine(list.line(row), start + 40));
        benchmark::DoNotOptimize(table.ProblemCount());
        benchmark::DoNotOptimize(table.NextProblem(row));
    }
}
BENCHMARK(BM_ProblemsAfterStamp)->Unit(benchmark::kMicrosecond);

// "Next problem" from the only caption that breaks a rule, once the count
// is known: the record of every other row read on the way round to it.
void BM_NextProblemRound(benchmark::State& state)
{
    CaptionListModel list;
    list.setLines(MakeLines(kLines));
    list.replaceLine(0, "{0}{5}too short");
    CaptionTableModel table(&list);
    table.SetFrameRate(25);
    table.SetRules(kNothingBroken);
    if (table.ProblemCount() != 1)
        state.SkipWithError("not one caption breaks a rule");
    for (auto _ : state)
        if (table.NextProblem(0) != 0)
            state.SkipWithError("the search did not come round");
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_NextProblemRound)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
