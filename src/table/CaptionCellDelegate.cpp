/*
 * Draws table cells on top of Qt's item delegate, taking the text and the warning colour from the
 * model through the cell's index. initStyleOption puts the colour behind the cell, and paint
 * starts from that option. Cells without a line-break mark go to the base class; cells of the text
 * column with one have their frame drawn by the style and their words drawn here.
 */
#include "table/CaptionCellDelegate.h"

#include "captions/CaptionTableModel.h"

#include <QApplication>
#include <QPainter>

void CaptionCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant warning = index.data(CaptionTableModel::WarningColourRole);
    if (warning.isValid())
        option->backgroundBrush = QColor(warning.toString());
}

void CaptionCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // A selected cell that breaks a rule keeps a band of its colour, so the
    // mark stays visible on the selected row.
    const QVariant warning = index.data(CaptionTableModel::WarningColourRole);
    const QString mark(QChar(CaptionTableModel::kLineBreakMark));
    if (index.column() != CaptionTableModel::Text || !cell.text.contains(mark)) {
        QStyledItemDelegate::paint(painter, cell, index);
        // bottom() is the last pixel row inside the cell, so with a bottom of 19 the band fills
        // rows 17 to 19.
        if (warning.isValid() && (option.state & QStyle::State_Selected))
            painter->fillRect(QRect(cell.rect.left(), cell.rect.bottom() - 2, cell.rect.width(), 3), QColor(warning.toString()));
        return;
    }
    // The text with its marks drawn in a lighter pen: painted here, piece by piece.
    const QString text = cell.text;
    // With its text emptied, the style draws the rest of the cell. QStyledItemDelegate::paint
    // would not do here, as it fills the text in again from the index.
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(2, 0, -2, 0);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor pen = cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QColor markPen = pen;
    markPen.setAlphaF(0.45f);
    painter->save();
    painter->setFont(cell.font);
    painter->setClipRect(textRect);
    const QFontMetrics metrics(cell.font);
    int x = textRect.left();
    const QStringList pieces = text.split(mark);
    // Splitting puts a mark before each piece but the first: "a", mark, "b" for two lines. A mark
    // at the very start gives an empty first piece, which draws nothing and leaves x in place.
    // Pieces that would start at or past the right edge are skipped.
    for (qsizetype i = 0; i < pieces.size() && x < textRect.right(); ++i) {
        if (i > 0) {
            painter->setPen(markPen);
            painter->drawText(QRect(x, textRect.top(), textRect.right() - x + 1, textRect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, mark);
            x += metrics.horizontalAdvance(mark) + metrics.horizontalAdvance(u' ') / 2;
        }
        painter->setPen(pen);
        painter->drawText(QRect(x, textRect.top(), textRect.right() - x + 1, textRect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, pieces[i]);
        x += metrics.horizontalAdvance(pieces[i]);
    }
    painter->restore();
    if (warning.isValid() && selected)
        painter->fillRect(QRect(cell.rect.left(), cell.rect.bottom() - 2, cell.rect.width(), 3), QColor(warning.toString()));
}
