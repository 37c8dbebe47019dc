/*
 * Keeps two selection models on the same row, whichever of them changes. FromShared copies the
 * shared row to the mirror and FromMirror copies it back, with mCopying set during either copy.
 * The shared side wins at the start. A row counts only while it is both current and selected;
 * losing either clears the other side.
 */
#include "table/SelectionMirror.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

SelectionMirror::SelectionMirror(QItemSelectionModel* shared, QItemSelectionModel* mirror, QObject* parent)
    : QObject(parent), mShared(shared), mMirror(mirror)
{
    connect(mShared, &QItemSelectionModel::currentChanged, this, &SelectionMirror::FromShared);
    connect(mShared, &QItemSelectionModel::selectionChanged, this, &SelectionMirror::FromShared);
    connect(mMirror, &QItemSelectionModel::currentChanged, this, &SelectionMirror::FromMirror);
    connect(mMirror, &QItemSelectionModel::selectionChanged, this, &SelectionMirror::FromMirror);
    // Rows inserted or removed move both selections alike; a reset clears
    // the table's after the list's, so it is copied again afterwards.
    connect(mMirror->model(), &QAbstractItemModel::modelReset, this, &SelectionMirror::FromShared);
    FromShared();
}

// -1 stands for no row, also where the current row has lost its selection.
int SelectionMirror::SharedRow() const
{
    const QModelIndex current = mShared->currentIndex();
    return current.isValid() && mShared->isSelected(current) ? current.row() : -1;
}

void SelectionMirror::FromShared()
{
    if (mCopying)
        return;
    // Writing to the mirror emits its signals at once, which call FromMirror; the flag makes that
    // return, or a half-finished state would be copied back.
    mCopying = true;
    const int row = SharedRow();
    QAbstractItemModel* model = mMirror->model();
    if (row < 0 || row >= model->rowCount()) {
        // clearSelection leaves the current index in place, so that is reset separately.
        mMirror->clearSelection();
        mMirror->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        // The column the user is in stays, so that keys move along it.
        const QModelIndex current = mMirror->currentIndex();
        const int column = current.isValid() ? current.column() : 0;
        const QModelIndex to = model->index(row, column);
        if (current != to || !mMirror->isRowSelected(row, QModelIndex()))
            mMirror->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    mCopying = false;
}

void SelectionMirror::FromMirror()
{
    if (mCopying)
        return;
    mCopying = true;
    const QModelIndex current = mMirror->currentIndex();
    QAbstractItemModel* list = const_cast<QAbstractItemModel*>(mShared->model());
    if (current.isValid() && mMirror->isRowSelected(current.row(), QModelIndex())) {
        // Moving along one row changes only the column, so the shared selection is left alone; it
        // is always set in column 0.
        if (SharedRow() != current.row())
            mShared->setCurrentIndex(list->index(current.row(), 0), QItemSelectionModel::ClearAndSelect);
    } else if (SharedRow() >= 0) {
        mShared->clearSelection();
        mShared->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    mCopying = false;
}
