#include "captions/CaptionHistory.h"

#include "captions/CaptionListModel.h"

#include <QUndoCommand>

// A step of the stack; it was done when it was recorded, so the push does not apply it again.
class CaptionHistory::Step : public QUndoCommand {
public:
    Step(CaptionHistory* history, captions::CaptionChange change, int selectAfter)
        : mHistory(history), mChange(std::move(change)), mSelectAfter(selectAfter)
    {
    }
    void undo() override
    {
        mChange.Undo(*mHistory->mModel);
        emit mHistory->Applied(mChange.Row());
    }
    void redo() override
    {
        if (mPushed) {
            mChange.Redo(*mHistory->mModel);
            emit mHistory->Applied(mSelectAfter >= 0 ? mSelectAfter : mChange.Row());
        }
        mPushed = true;
    }

private:
    CaptionHistory* mHistory;
    captions::CaptionChange mChange;
    int mSelectAfter;
    bool mPushed = false;
};

CaptionHistory::CaptionHistory(CaptionListModel* model, QObject* parent) : QObject(parent), mModel(model)
{
}

void CaptionHistory::StampLine(int row, const QByteArray& line)
{
    mStamp.Replace(*mModel, row, line);
}

void CaptionHistory::EndStamp(int selectAfter)
{
    Commit(std::exchange(mStamp, {}), selectAfter);
}

void CaptionHistory::Push(captions::CaptionChange change, const QString& name)
{
    // A command given while a caption is open comes after what its press did.
    EndStamp();
    Commit(std::move(change), -1, name);
}

void CaptionHistory::Commit(captions::CaptionChange change, int selectAfter, const QString& name)
{
    if (change.IsEmpty())
        return;
    auto* step = new Step(this, std::move(change), selectAfter);
    step->setText(name);
    mStack.push(step);
}

void CaptionHistory::Clear()
{
    mStamp = {};
    mStack.clear();
    // clear() leaves an empty stack's clean state alone, which MarkUnsaved may have taken away.
    mStack.setClean();
}

void CaptionHistory::MarkUnsaved()
{
    mStack.resetClean();
}

void CaptionHistory::MarkSaved()
{
    mStack.setClean();
}

bool CaptionHistory::IsModified() const
{
    return !mStack.isClean();
}

void CaptionHistory::Undo()
{
    mStack.undo();
}

void CaptionHistory::Redo()
{
    mStack.redo();
}
