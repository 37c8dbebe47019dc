// The caption table's view against the lines view on 32,767 captions, on the
// offscreen platform: opening the list (the lines given to the model, the
// view laid out and painted once), and the Down key from the first row to
// the last with the view painted after every press, so each figure per row
// is what one step of keyboard scrolling costs the GUI thread. Medians of
// `runs` (argument 1, default 5). Prints its figures; asserts nothing.
#include "CaptionBenchFile.h"
#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"
#include "table/CaptionTableView.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One view of one list as the window holds it: the list with its shared
// selection, and either List1's kind of view or the table over it.
struct Views {
    CaptionListModel list;
    QItemSelectionModel selection{&list};
    std::unique_ptr<CaptionTableModel> table;
    std::unique_ptr<QAbstractItemView> view;

    explicit Views(bool asTable)
    {
        if (asTable) {
            table = std::make_unique<CaptionTableModel>(&list);
            table->SetFrameRate(25);
            table->SetRules(timing::PresetRules(timing::RulePreset::Streaming));
            auto* tableView = new CaptionTableView;
            tableView->SetCaptions(table.get(), &selection);
            view.reset(tableView);
        } else {
            auto* lines = new QListView;
            lines->setUniformItemSizes(true);
            lines->setModel(&list);
            QItemSelectionModel* own = lines->selectionModel();
            lines->setSelectionModel(&selection);
            delete own;
            view.reset(lines);
        }
        // The list's place in the window at its design size.
        view->resize(321, 329);
        view->show();
        QApplication::processEvents();
    }
};

double Open(bool asTable)
{
    Views views(asTable);
    QList<QByteArray> lines = bench::MakeLines(bench::kLines);
    const auto from = Clock::now();
    views.list.setLines(std::move(lines));
    views.selection.setCurrentIndex(views.list.index(0), QItemSelectionModel::ClearAndSelect);
    views.view->viewport()->repaint();
    if (asTable)
        (void)views.table->ProblemCount(); // the status line's count follows a new list
    return Ms(Clock::now() - from);
}

// Down from the first row to the last; the time per row and the longest step.
std::pair<double, double> Scroll(bool asTable)
{
    Views views(asTable);
    views.list.setLines(bench::MakeLines(bench::kLines));
    views.selection.setCurrentIndex(views.list.index(0), QItemSelectionModel::ClearAndSelect);
    views.view->setFocus();
    views.view->viewport()->repaint();
    double longest = 0;
    const auto from = Clock::now();
    for (int row = 1; row < bench::kLines; ++row) {
        const auto step = Clock::now();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(views.view.get(), &down);
        views.view->viewport()->repaint();
        longest = std::max(longest, Ms(Clock::now() - step));
    }
    const double total = Ms(Clock::now() - from);
    const QModelIndex current = views.selection.currentIndex();
    if (current.row() != bench::kLines - 1)
        std::fprintf(stderr, "the %s stopped at row %d\n", asTable ? "table" : "lines view", current.row());
    return {total / (bench::kLines - 1), longest};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("%d captions, medians of %d runs\n", bench::kLines, runs);
    for (bool asTable : {false, true}) {
        std::vector<double> open, perRow, longest;
        for (int i = 0; i < runs; ++i) {
            open.push_back(Open(asTable));
            const auto [row, most] = Scroll(asTable);
            perRow.push_back(row);
            longest.push_back(most);
        }
        std::printf("%-10s open %8.2f ms   Down to the end: %.3f ms a row, longest step %.2f ms\n",
                    asTable ? "table" : "lines view", Median(open), Median(perRow), Median(longest));
    }
    return 0;
}
