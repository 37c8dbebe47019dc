/*
 * Applies edits to the caption list and keeps just enough of each to take it back or make it
 * again. The editing methods work on the model and note the edit in mEdits, in the order made.
 * Undo and Redo replay that record without adding to it, so they need the list as the change left
 * it or as it found it.
 */
#include "captions/CaptionChange.h"

#include "captions/CaptionListModel.h"

namespace captions {

void CaptionChange::Replace(CaptionListModel& model, int row, const QByteArray& line)
{
    if (row < 0 || row >= model.count())
        return;
    // A caption pressed again before its release: one edit, first bytes to last.
    if (!mEdits.empty() && mEdits.back().kind == Kind::Replace && mEdits.back().row == row)
        mEdits.back().after = line;
    else
        mEdits.push_back({Kind::Replace, row, model.line(row), line});
    model.replaceLine(row, line);
}

void CaptionChange::Insert(CaptionListModel& model, int row, const QByteArray& line)
{
    // The clamped row is what gets recorded: row 9 in a list of 3 goes in at 3, and Undo then
    // removes row 3.
    const int at = qBound(0, row, model.count());
    mEdits.push_back({Kind::Insert, at, {}, line});
    model.insertLine(at, line);
}

void CaptionChange::Remove(CaptionListModel& model, int row)
{
    if (row < 0 || row >= model.count())
        return;
    mEdits.push_back({Kind::Remove, row, model.line(row), {}});
    model.removeLine(row);
}

void CaptionChange::ResetAllTiming(CaptionListModel& model)
{
    if (model.count() == 0)
        return;
    model.resetAllTiming(&mTimings);
    // A list without any timing is left byte for byte as it was: no change.
    for (const QByteArray& timing : mTimings)
        if (timing != "{}{}") {
            mEdits.push_back({Kind::ResetTiming, 0, {}, {}});
            return;
        }
    mTimings.clear();
}

void CaptionChange::Undo(CaptionListModel& model) const
{
    // Backwards, as each row number holds only for the list at the time of its edit. After Remove
    // 0 and Insert 0, the inserted line must go before the removed one returns.
    for (auto e = mEdits.rbegin(); e != mEdits.rend(); ++e) {
        switch (e->kind) {
        case Kind::Replace: model.replaceLine(e->row, e->before); break;
        case Kind::Insert: model.removeLine(e->row); break;
        case Kind::Remove: model.insertLine(e->row, e->before); break;
        case Kind::ResetTiming: model.restoreTiming(mTimings); break;
        }
    }
}

void CaptionChange::Redo(CaptionListModel& model) const
{
    for (const Edit& e : mEdits) {
        switch (e.kind) {
        case Kind::Replace: model.replaceLine(e.row, e.after); break;
        case Kind::Insert: model.insertLine(e.row, e.after); break;
        case Kind::Remove: model.removeLine(e.row); break;
        case Kind::ResetTiming: model.resetAllTiming(); break;
        }
    }
}

bool CaptionChange::IsEmpty() const
{
    // An insert, a removal or a timing reset counts as a change even when a later edit cancels it.
    for (const Edit& e : mEdits)
        if (e.kind != Kind::Replace || e.before != e.after)
            return false;
    return true;
}

int CaptionChange::Row() const
{
    return mEdits.empty() ? -1 : mEdits.front().row;
}

} // namespace captions
