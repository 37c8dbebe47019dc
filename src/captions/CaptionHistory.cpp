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
        // A step of a rate alone changes no caption: the selection stays.
        if (mChange.Row() >= 0)
            emit mHistory->Applied(mChange.Row());
    }
    void redo() override
    {
        if (mPushed) {
            mChange.Redo(*mHistory->mModel);
            if (mChange.Row() >= 0)
                emit mHistory->Applied(mSelectAfter >= 0 ? mSelectAfter : mChange.Row());
        }
        mPushed = true;
    }

    CaptionHistory::StepRates rates;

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

void CaptionHistory::PushConversion(captions::CaptionChange change, timing::FrameRate from, timing::FrameRate to)
{
    EndStamp();
    auto* step = new Step(this, std::move(change), -1);
    step->rates = {from, to};
    mStack.push(step);
}

void CaptionHistory::MarkRateHere(timing::FrameRate rate)
{
    const int index = mStack.index();
    if (Step* before = StepAt(index - 1))
        before->rates.after = rate;
    if (Step* after = StepAt(index))
        after->rates.before = rate;
}

CaptionHistory::StepRates CaptionHistory::RatesOf(int step) const
{
    const Step* s = StepAt(step);
    return s ? s->rates : StepRates{};
}

// Every command on the stack is a Step.
CaptionHistory::Step* CaptionHistory::StepAt(int index) const
{
    if (index < 0 || index >= mStack.count())
        return nullptr;
    return static_cast<Step*>(const_cast<QUndoCommand*>(mStack.command(index)));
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
