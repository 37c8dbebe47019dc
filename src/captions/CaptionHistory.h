// The caption list's undo history: a QUndoStack of CaptionChange steps, and
// the stamp being made, which becomes one step when it is complete. Its clean
// state is whether the list holds changes not yet saved. (QUndoStack lives in
// Qt Gui since Qt 6; nothing here needs a widget.)
#pragma once

#include "captions/CaptionChange.h"
#include "timing/FrameRate.h"

#include <QObject>
#include <QUndoStack>

#include <optional>

class CaptionListModel;

class CaptionHistory : public QObject {
    Q_OBJECT
public:
    explicit CaptionHistory(CaptionListModel* model, QObject* parent = nullptr);

    QUndoStack* Stack() { return &mStack; }

    // Replaces a line as part of the stamp being made.
    void StampLine(int row, const QByteArray& line);
    // The stamp is complete: what it changed becomes one step. Its redo
    // selects `selectAfter`, the caption the stamp moved the selection to
    // (-1: the caption it changed).
    void EndStamp(int selectAfter = -1);

    // A change already applied to the list becomes one step; nothing when
    // it changed nothing. `name` is the step's text (QUndoStack::text).
    void Push(captions::CaptionChange change, const QString& name = QString());

    // The rates the list's frames stand for just before a step and just
    // after it, where a rate conversion or a save said so.
    struct StepRates {
        std::optional<timing::FrameRate> before, after;
    };
    // A conversion already applied to the list becomes one step, also when
    // it changed no line: the rate it moves to is a change of its own.
    void PushConversion(captions::CaptionChange change, timing::FrameRate from, timing::FrameRate to);
    // The list as it stands now stands for `rate` (a save wrote it so): the
    // step before it ends there, and the step after it starts there.
    void MarkRateHere(timing::FrameRate rate);
    StepRates RatesOf(int step) const;

    // A new history: the list was loaded or emptied.
    void Clear();
    // The list as it stands was saved.
    void MarkSaved();
    // The list as it stands is saved nowhere (it came from an autosave).
    void MarkUnsaved();
    bool IsModified() const;

    void Undo();
    void Redo();

signals:
    // An undo or redo changed the list; `row` is the caption to select: the
    // one the change is about, or after a redone stamp the one it moved on to.
    void Applied(int row);

private:
    class Step;
    void Commit(captions::CaptionChange change, int selectAfter = -1, const QString& name = QString());
    Step* StepAt(int index) const;

    CaptionListModel* mModel;
    QUndoStack mStack;
    captions::CaptionChange mStamp;
};
