#include "timing/CaptioningSession.h"

#include "timing/CaptionSheet.h"
#include "timing/FrameMath.h"

#include <limits>
#include <utility>

namespace timing {

CaptioningSession::CaptioningSession(CaptionSheet* sheet, QObject* parent)
    : QObject(parent), mSheet(sheet), mPlaying([] { return false; }), mFocused([] { return StampingButton::None; })
{
    tmrLimit.setObjectName(QStringLiteral("tmrLimit"));
    tmrLimit.setInterval(1);
    tmrLimit.setTimerType(Qt::PreciseTimer);
    connect(&tmrLimit, &QTimer::timeout, this, &CaptioningSession::LimitTick);
}

void CaptioningSession::SetPlayingProbe(std::function<bool()> playing)
{
    mPlaying = std::move(playing);
}

void CaptioningSession::SetFocusProbe(std::function<StampingButton()> focused)
{
    mFocused = std::move(focused);
}

void CaptioningSession::SetImmediate(bool checked)
{
    mImmediate = checked;
}

void CaptioningSession::SetLimitEnabled(bool checked)
{
    mLimitEnabled = checked;
}

bool CaptioningSession::Playing() const
{
    return mPlaying();
}

// ---- frame counts and limits ----

void CaptioningSession::CalculateFrames(FrameRate NewFps, double minMilliseconds, double maxMilliseconds)
{
    mFps = NewFps;
    mMinFrames = DurationToFrames(minMilliseconds, mFps);
    mMaxFrames = DurationToFrames(maxMilliseconds, mFps);
}

// ---- the stamping buttons and their focus ----

void CaptioningSession::SetButtons(StampingButtons buttons)
{
    mButtons = buttons;
    emit ButtonsChanged(buttons);
}

bool CaptioningSession::IsEnabled(StampingButton button) const
{
    switch (button) {
    case StampingButton::Apply:
        return mButtons.apply;
    case StampingButton::Next:
        return mButtons.next;
    case StampingButton::End:
        return mButtons.end;
    case StampingButton::None:
        break;
    }
    return false;
}

void CaptioningSession::SetApplyEnabled(bool enabled)
{
    SetButtons({enabled && !mPreviewMode, mButtons.next, mButtons.end});
}

CaptioningSession::StampingFocus::StampingFocus(CaptioningSession* session)
    : mSession(session), mHad(session->mFocused())
{
}

CaptioningSession::StampingFocus::~StampingFocus()
{
    if (mHad == StampingButton::None)
        return;
    StampingButton to = mSession->IsEnabled(mHad) ? mHad : StampingButton::None;
    for (StampingButton b : {StampingButton::Apply, StampingButton::Next, StampingButton::End})
        if (to == StampingButton::None && mSession->IsEnabled(b))
            to = b;
    if (to != StampingButton::None && mSession->mFocused() != to)
        emit mSession->FocusButton(to);
}

// Disabling and enabling Apply ends a mouse hold on it; the keyboard focus
// stays where it was, so holding a key keeps timing caption after caption.
void CaptioningSession::RestartApply()
{
    const StampingFocus focus(this);
    SetButtons({false, mButtons.next, mButtons.end});
    SetButtons({true, mButtons.next, mButtons.end});
}

// ---- stamping ----

void CaptioningSession::GetCaption(qint32 Fila)
{
    mCaptionText = mSheet->CaptionText(mSheet->Line(Fila));
}

void CaptioningSession::SetListIndex(int row)
{
    mSheet->SelectRow(row);
    if (row >= 0 && row < mSheet->Count())
        emit ScrollTo(row);
}

void CaptioningSession::ButtonDown()
{
    if (mPreviewMode)
        return;
    mMaximumEnded = false;
    const int b = mSheet->SelectedRow();
    if (b < 0)
        return; // nothing selected: there is no caption to start
    if (mManualMode) {
        const StampingFocus focus(this);
        SetButtons({false, true, true});
    }
    mCaptionOpen = true;
    GetCaption(b);
    emit PreviewShown(mCaptionText);

    // Immediate change closes a short gap after the last caption: only while
    // the picture has moved on from that caption's end, never after a jump back.
    const bool playing = Playing();
    qint32 start = mCurrentFrame;
    if (playing && mImmediate && mGapClosable && mCurrentFrame >= mLastEndFrame &&
        qint64(mCurrentFrame) < qint64(mLastEndFrame) + 10)
        start = mLastEndFrame + 1;
    mStartFrame = start;
    mSheet->StampLine(b, mSheet->OpenCaptionLine(start, mCaptionText));

    // Bring the two following captions into view, keeping b selected.
    const int last = mSheet->Count() - 1;
    for (int i : {b + 1, b + 2})
        if (i <= last)
            emit ScrollTo(i);
    SetListIndex(b);

    if (playing && mLimitEnabled) {
        mLimitTicks = 0;
        mPressFrame = mCurrentFrame;
        tmrLimit.start();
    }
    emit CaptionOpenChanged(mCaptionOpen);
}

void CaptioningSession::ButtonUp()
{
    // The rest of a press the maximum ended: its release ends nothing.
    if (std::exchange(mMaximumEnded, false))
        return;
    // In Preview only nothing is pressed: a caption still open from before
    // ends when Preview only is chosen, or at the minimum held back then.
    if (mPreviewMode && (!mCaptionOpen || mReleasePending))
        return;
    const bool playing = Playing();
    if (playing && mLimitEnabled && qint64(mCurrentFrame) < qint64(mPressFrame) + mMinFrames) {
        mReleasePending = true;
        return;
    }
    // Whatever completes a release settles the one held back, not the limit alone.
    mReleasePending = false;
    const int d = mSheet->SelectedRow();
    if (d < 0) {
        tmrLimit.stop(); // nothing selected: there is no caption to end
        return;
    }
    mLimitTicks = 0;
    RestartApply();
    tmrLimit.stop();
    mCaptionOpen = false;
    emit PreviewCleared();

    mLine = mSheet->Line(d);
    const qint32 end = mCurrentFrame;
    mLastEndFrame = end;
    mGapClosable = true;
    mScratch = mSheet->CloseCaptionLine(mLine, end);

    // Every end a caption gets is stamped here: one that would not last a frame is untimed again.
    if (mSheet->LastsNoFrame(mScratch, end)) {
        GetCaption(d);
        mSheet->StampLine(d, mSheet->ResetCaptionLine(mCaptionText));
        SetListIndex(d);
    } else {
        mSheet->StampLine(d, mScratch);
        const int last = mSheet->Count() - 1;
        for (int i : {d + 2, d + 3})
            if (i <= last)
                emit ScrollTo(i);
        SetListIndex(d < last ? d + 1 : d);
    }
    // The press and its release are one step.
    mSheet->EndStamp();
    emit CaptionOpenChanged(mCaptionOpen);
}

// The caption ends as its own step, and the next one's press begins the next
// step: an undo never leaves a caption with a start and no end behind.
void CaptioningSession::NextStamp()
{
    ButtonUp();
    ButtonDown();
}

void CaptioningSession::NextClicked()
{
    if (!mPreviewMode)
        NextStamp();
}

void CaptioningSession::EndClicked()
{
    if (mPreviewMode)
        return;
    const StampingFocus focus(this);
    SetButtons({true, false, false});
    ButtonUp();
}

void CaptioningSession::ManualClicked()
{
    if (mCaptionOpen)
        ButtonUp();
    SetButtons({true, mButtons.next, mButtons.end});
    mManualMode = true;
    mPreviewMode = false;
    emit ModeChanged(true);
}

void CaptioningSession::PressClicked()
{
    const StampingFocus focus(this);
    if (mCaptionOpen)
        ButtonUp();
    SetButtons({true, false, false});
    mManualMode = false;
    mPreviewMode = false;
    emit ModeChanged(false);
}

void CaptioningSession::PreviewClicked()
{
    if (mCaptionOpen)
        ButtonUp();
    SetButtons({false, false, false});
    mManualMode = false;
    mPreviewMode = true;
    emit PreviewChosen();
}

void CaptioningSession::KeyDown(keys::ManualKey key)
{
    if (mPreviewMode)
        return;
    switch (key) {
    case keys::ManualKey::Begin:
        if (mButtons.apply)
            ButtonDown();
        break;
    case keys::ManualKey::Next:
        if (mButtons.next)
            NextStamp();
        break;
    case keys::ManualKey::End:
        if (mButtons.end)
            EndClicked();
        break;
    default:
        break; // the player's keys are the window's
    }
}

void CaptioningSession::KeyUp(keys::ManualKey key)
{
    if (key == keys::ManualKey::Begin && mButtons.apply)
        ButtonUp();
}

// ---- playback tracking and the automatic limit ----

void CaptioningSession::LimitTick()
{
    if (mLimitTicks < std::numeric_limits<qint16>::max())
        ++mLimitTicks; // only "zero or not" is ever read; stop counting instead of wrapping
    if (qint64(mCurrentFrame) > qint64(mPressFrame) + mMinFrames && mReleasePending) {
        const StampingFocus focus(this);
        SetButtons({mButtons.apply, false, false});
        mReleasePending = false;
        ButtonUp();
    } else if (qint64(mCurrentFrame) > qint64(mPressFrame) + mMaxFrames) {
        // The focus stays on the stamping buttons: the held key's repeats
        // press nothing, and its next real press stamps the next caption.
        const StampingFocus focus(this);
        SetButtons({mButtons.apply, false, false});
        ButtonUp();
        mMaximumEnded = true;
    }
}

qint32 CaptioningSession::FrameTick(double position)
{
    const qint32 frame = RoundHalfEven(position);
    if (frame < mCurrentFrame)
        mGapClosable = false; // a seek or a step back: the last end is no longer just behind
    mCurrentFrame = frame;
    return mCurrentFrame;
}

void CaptioningSession::PlaybackStateChanged(bool playing)
{
    if (!playing)
        tmrLimit.stop();
    else if (mLimitTicks != 0)
        tmrLimit.start();
}

} // namespace timing
