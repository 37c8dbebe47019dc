#pragma once
// What the tests of the caption table share: lines from literals, a record
// of the signals a model sends, and a table over a list of its own.
#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"

#include <QList>
#include <QObject>
#include <gtest/gtest.h>

namespace tabletest {

using timing::FrameRate;
using Table = CaptionTableModel;

inline const FrameRate kFilm(24000, 1001);
inline const QString kMark(QChar(Table::kLineBreakMark));

inline QList<QByteArray> Lines(std::initializer_list<const char*> lines)
{
    QList<QByteArray> out;
    for (const char* l : lines)
        out.append(l);
    return out;
}

// The signals a model sent while this lives, as row and column ranges.
struct ModelSignals {
    explicit ModelSignals(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &context,
                         [this](const QModelIndex&, int first, int last) { inserted.append({first, last}); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &context,
                         [this](const QModelIndex&, int first, int last) { removed.append({first, last}); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &context,
                         [this](const QModelIndex& a, const QModelIndex& b) {
                             changed.append({a.row(), b.row()});
                             columns.append({a.column(), b.column()});
                         });
        QObject::connect(model, &QAbstractItemModel::modelReset, &context, [this] { ++resets; });
    }
    QObject context; // its connections end with it
    QList<std::pair<int, int>> inserted, removed, changed, columns;
    int resets = 0;
};

class CaptionTable : public ::testing::Test {
protected:
    QString Cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return table.data(table.index(row, column), role).toString();
    }
    QStringList Row(int row) const
    {
        QStringList cells;
        for (int column = 0; column < Table::ColumnCount; ++column)
            cells << Cell(row, column);
        return cells;
    }

    CaptionListModel list;
    Table table{&list};
};

} // namespace tabletest
