#pragma once
// Paints the caption table's cells: a cell that shows a broken timing rule in
// the model's warning colour, the line-break mark in the text dimmed so that
// it reads as a mark and not as text. Start and end cells are edited in a
// plain line box holding the time alone.
#include <QStyledItemDelegate>

class CaptionCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
