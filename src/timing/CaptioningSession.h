#pragma once
// The captioning steps: a press stamps the selected caption's start and its
// release the end, in Press and hold or in Manual mode, with the automatic
// duration limits and the closing of short gaps. The window feeds it what it
// sees (presses, releases, the frame on screen, ticks, the options) and shows
// what it signals; the captions are written only through a CaptionSheet.
#include "timing/FrameRate.h"
#include "timing/KeyRules.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

namespace timing {

class CaptionSheet;

// The three stamping buttons: Apply (Start in Manual mode), Next and End.
enum class StampingButton { None, Apply, Next, End };

struct StampingButtons {
    bool apply = false;
    bool next = false;
    bool end = false;
    bool operator==(const StampingButtons&) const = default;
};

class CaptioningSession : public QObject {
    Q_OBJECT
public:
    explicit CaptioningSession(CaptionSheet* sheet, QObject* parent = nullptr);

    // What the session asks of the window at the moment a step needs it:
    // whether the player plays, and which stamping button has the keyboard
    // focus (None when another control has it).
    void SetPlayingProbe(std::function<bool()> playing);
    void SetFocusProbe(std::function<StampingButton()> focused);

    // The options: "Immediate change of nearby captions" and the automatic
    // timing limit.
    void SetImmediate(bool checked);
    void SetLimitEnabled(bool checked);
    bool Immediate() const { return mImmediate; }
    bool LimitEnabled() const { return mLimitEnabled; }

    // The rate in use and the duration limits in milliseconds, as frames.
    void CalculateFrames(FrameRate NewFps, double minMilliseconds, double maxMilliseconds);

    // A press and a release of Apply (or Start), by mouse or key.
    void ButtonDown();
    void ButtonUp();
    // Manual mode's Next (the release, and the following press that begins
    // the next caption) and End; the mode options.
    void NextClicked();
    void EndClicked();
    void ManualClicked();
    void PressClicked();
    // Preview only: nothing stamps (the three buttons off, keys and clicks
    // ignored) while the picture and the preview are watched.
    void PreviewClicked();
    bool PreviewMode() const { return mPreviewMode; }
    // The Manual keys Begin, Next and End, each when its button is enabled;
    // the key up of Begin releases.
    void KeyDown(keys::ManualKey key);
    void KeyUp(keys::ManualKey key);

    // One tick of the limit timer.
    void LimitTick();
    // The player's position in frames: the frame on screen becomes
    // mCurrentFrame, which is returned.
    qint32 FrameTick(double position);
    // The player started or stopped playing: the limit pauses and resumes.
    void PlaybackStateChanged(bool playing);

    // The working controls are enabled (a text file and a video are open) or
    // disabled (Close all): Apply with them.
    void SetApplyEnabled(bool enabled);

    StampingButtons Buttons() const { return mButtons; }
    QTimer* LimitTimer() { return &tmrLimit; }

    // ---- the form-level values of captioning, under the names the steps use ----
    bool mManualMode = false;
    bool mCaptionOpen = false;
    bool mReleasePending = false;
    qint32 mCurrentFrame = 0;
    qint32 mLastEndFrame = 0;
    // A caption ended at mLastEndFrame and the picture has not gone back
    // since: a press just after it may close the gap.
    bool mGapClosable = false;
    qint32 mStartFrame = 0;
    qint32 mPressFrame = 0;
    qint16 mLimitTicks = 0;
    qint16 mMinFrames = 20;
    qint16 mMaxFrames = 75;
    // The frame rate in use: a menu rate, or the video's own exact rate.
    FrameRate mFps = 25;
    QByteArray mLine;
    QByteArray mScratch;
    QByteArray mCaptionText;

signals:
    void ButtonsChanged(timing::StampingButtons buttons);
    // The keyboard focus goes to a stamping button.
    void FocusButton(timing::StampingButton button);
    // The preview shows the caption text being timed, or nothing.
    void PreviewShown(const QByteArray& captionText);
    void PreviewCleared();
    // The caption list brings `row` into view.
    void ScrollTo(int row);
    // A caption was opened or closed: Undo and Redo wait while one is open.
    void CaptionOpenChanged(bool open);
    // Press and hold or Manual mode was chosen.
    void ModeChanged(bool manual);
    // Preview only was chosen.
    void PreviewChosen();

private:
    // Keeps the keyboard on the stamping buttons while their states change:
    // if one of them had the focus, it keeps it while enabled, and otherwise
    // the focus goes to the one that works next (Start, else Next), never to
    // wherever the window's focus chain would take it (a mode option, which
    // a Space would switch).
    class StampingFocus {
    public:
        explicit StampingFocus(CaptioningSession* session);
        ~StampingFocus();
        StampingFocus(const StampingFocus&) = delete;
        StampingFocus& operator=(const StampingFocus&) = delete;

    private:
        CaptioningSession* mSession;
        StampingButton mHad = StampingButton::None;
    };

    bool Playing() const;
    void SetButtons(StampingButtons buttons);
    bool IsEnabled(StampingButton button) const;
    void GetCaption(qint32 Fila);
    // Selects `row` and brings it into view.
    void SetListIndex(int row);
    // Disabling and enabling Apply ends a mouse hold on it.
    void RestartApply();
    void NextStamp();

    CaptionSheet* mSheet;
    std::function<bool()> mPlaying;
    std::function<StampingButton()> mFocused;
    StampingButtons mButtons;
    bool mImmediate = true;
    bool mLimitEnabled = false;
    // The maximum ended the caption while its press was held: the release of
    // that press ends nothing, the next press starts afresh.
    bool mMaximumEnded = false;
    bool mPreviewMode = false;
    QTimer tmrLimit;
};

} // namespace timing
