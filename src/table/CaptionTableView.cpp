/*
 * Sets up a table that selects one whole row at a time and ties it to another selection through a
 * SelectionMirror. SetCaptions has to come before there is anything to show: until then scrolling
 * and retitling find no model to act on. SizeSections measures widths from the font and the column
 * titles, so it runs again when the model, the font or the titles change.
 */
#include "table/CaptionTableView.h"

#include "captions/CaptionTableModel.h"
#include "table/CaptionCellDelegate.h"
#include "table/SelectionMirror.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

CaptionTableView::CaptionTableView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false); // the rows stay in the file's order
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    // The view does not own its delegate; the parent given here deletes it.
    setItemDelegate(new CaptionCellDelegate(this));
    verticalHeader()->hide(); // the number column names the rows
    // One height for every row and fixed widths: the view then never asks
    // every row for its size, which would stall on a long file.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    SizeSections();
}

void CaptionTableView::SetCaptions(CaptionTableModel* model, QItemSelectionModel* shared)
{
    // A different model gets a new selection model, and Qt leaves the old one undeleted, so it is
    // fetched before the switch. The mirror is made afterwards because it needs the new one.
    QItemSelectionModel* own = selectionModel();
    setModel(model);
    delete own;
    delete mMirror;
    mMirror = new SelectionMirror(shared, selectionModel(), this);
    SizeSections();
}

CaptionTableModel* CaptionTableView::Captions() const
{
    // The cast holds only as long as the model was set through SetCaptions.
    return static_cast<CaptionTableModel*>(model());
}

void CaptionTableView::SetKeyboardSearch(std::function<void(const QString&)> search)
{
    mSearch = std::move(search);
}

void CaptionTableView::keyboardSearch(const QString& search)
{
    if (mSearch)
        mSearch(search);
    else
        QTableView::keyboardSearch(search);
}

void CaptionTableView::ScrollToRow(int row)
{
    // Rows out of range are ignored. Aiming at the current column rather than the first keeps the
    // table from jumping back to the left.
    if (model() && row >= 0 && row < model()->rowCount()) {
        const QModelIndex current = currentIndex();
        scrollTo(model()->index(row, current.isValid() ? current.column() : 0));
    }
}

void CaptionTableView::Retranslate()
{
    // Emitted on the model's behalf, so that the header asks for its titles again.
    if (model())
        emit model()->headerDataChanged(Qt::Horizontal, 0, model()->columnCount() - 1);
    SizeSections();
}

void CaptionTableView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SizeSections();
}

void CaptionTableView::SizeSections()
{
    const QFontMetrics metrics(font());
    verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    if (!model())
        return;
    // These columns fit the wider of their sample and title, plus two digits: with 7-pixel digits
    // "00000" takes 35, a 40-pixel title wins, and the column gets 54.
    const int pad = 2 * metrics.horizontalAdvance(u'0');
    const auto width = [&](const QString& sample, int column) {
        const QString title = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        return std::max(metrics.horizontalAdvance(sample), metrics.horizontalAdvance(title)) + pad;
    };
    setColumnWidth(CaptionTableModel::Number, width(QStringLiteral("00000"), CaptionTableModel::Number));
    setColumnWidth(CaptionTableModel::Start, width(QStringLiteral("0:00:00.000 (000000)"), CaptionTableModel::Start));
    setColumnWidth(CaptionTableModel::End, width(QStringLiteral("0:00:00.000 (000000)"), CaptionTableModel::End));
    setColumnWidth(CaptionTableModel::Duration, width(QStringLiteral("00.000"), CaptionTableModel::Duration));
    setColumnWidth(CaptionTableModel::Cps, width(QStringLiteral("00.0"), CaptionTableModel::Cps));
    setColumnWidth(CaptionTableModel::Text, metrics.horizontalAdvance(QLatin1Char('x')) * 40);
}
