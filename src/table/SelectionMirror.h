#pragma once
// Keeps a table's selection the same as the document's one selection of the
// caption list: a view selects only through its own model's selection model,
// and the table's model is another model over the same rows. The document's
// selection leads; a row the user picks in the table is selected there.
#include <QObject>

class QAbstractItemModel;
class QItemSelectionModel;

class SelectionMirror : public QObject {
    Q_OBJECT
public:
    // `shared` selects rows of the list, `mirror` rows of the table; both
    // models have the same rows in the same order.
    SelectionMirror(QItemSelectionModel* shared, QItemSelectionModel* mirror, QObject* parent = nullptr);

    // The row selected in the shared selection, or -1.
    int SharedRow() const;

private:
    void FromShared();
    void FromMirror();

    QItemSelectionModel* mShared;
    QItemSelectionModel* mMirror;
    bool mCopying = false;
};
