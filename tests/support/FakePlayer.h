/*
 * Keeps a player's state in plain fields, with no decoding and no clock, so nothing moves until a
 * test or a command moves it. Transport commands record the request before checking for a loaded
 * file, so requests made without one still count. State and position changes go through
 * setPlaybackState and setPosition, which store the new value before emitting, so a directly
 * connected slot reads the new value. A range begun by PlayRange stays active until finishRange or
 * another transport command ends it.
 */
#pragma once
// A scriptable player for fast tests: the test sets its state and position
// (each raising the player's event) and reads back what the program asked.
#include "app/FileNames.h"
#include "player/MediaPlayer.h"

#include <QFileInfo>
#include <QList>
#include <QPair>
#include <algorithm>
#include <cmath>

class FakePlayer : public MediaPlayer {
    Q_OBJECT
public:
    using MediaPlayer::MediaPlayer;

    // ---- scripting ----
    void setPlaybackState(int state)
    {
        const int old = mState;
        mState = state;
        if (old != state)
            emit PlaybackStateChange(old, state);
    }
    void setPosition(double frame)
    {
        const double old = mPosition;
        mPosition = frame;
        // Emitted even when the frame is unchanged, unlike the state event, so a seek to the
        // current frame is still announced.
        emit PositionChange(old, frame);
    }
    // Held until a load with a non-empty path, which reports it and clears it; an empty string
    // arms no failure.
    void failNextLoad(const QString& error) { mFailWith = error; }
    // The rate the next videos load with (0: unknown), and whether it is steady.
    void setFrameRate(double fps, bool variable = false)
    {
        mFps = fps;
        mVariable = variable;
        // Without a file FrameRate() reads 0 whatever is set here, so there is no change to
        // announce.
        if (!mFile.isEmpty())
            emit FrameRateChange();
    }

    // The last frame a step can reach (a step beyond it does nothing);
    // negative: no end.
    void setLastFrame(double frame) { mLastFrame = frame; }
    // The range played reaches its end: the position is its last frame, paused.
    void finishRange()
    {
        if (!mRange)
            return;
        // Cleared before the events, so that slots asking RangePlaying() already see the range as
        // over.
        mRange = false;
        setPosition(mRangeTo);
        setPlaybackState(Paused);
    }

    int playCount() const { return mPlays; }
    int pauseCount() const { return mPauses; }
    int stopCount() const { return mStops; }
    // Holds only SetFramePosition calls; the jumps made by PlayRange, Stop and steps are not in
    // it.
    const QList<double>& seeks() const { return mSeeks; }
    // +1 for each step forward asked for, -1 for each step back.
    const QList<int>& steps() const { return mSteps; }
    const QList<QPair<double, double>>& ranges() const { return mRanges; }
    // The captions over the picture last given, and how many times they were.
    const QList<OverlayCaption>& overlayCaptions() const { return mOverlayCaptions; }
    int overlayUpdates() const { return mOverlayUpdates; }

    // ---- MediaPlayer ----
    QString MediaFile() const override { return mFile; }
    bool SetMediaFile(const QString& path, QString* error = nullptr) override
    {
        // The old file goes first, so a failed load leaves none loaded.
        mFile.clear();
        if (path.isEmpty())
            return true;
        if (!mFailWith.isEmpty() || files::EntryOf(path) != files::Entry::File) {
            // A scripted message takes precedence over the missing-file one.
            if (error)
                *error = mFailWith.isEmpty() ? QStringLiteral("no such file") : mFailWith;
            mFailWith.clear();
            return false;
        }
        mFile = path;
        return true;
    }
    double FrameRate() const override { return mFile.isEmpty() ? 0 : mFps; }
    bool VariableFrameRate() const override { return !mFile.isEmpty() && mVariable; }
    double FramePosition() const override { return mPosition; }
    void SetFramePosition(double frame) override
    {
        mRange = false;
        mSeeks.append(frame);
        if (!mFile.isEmpty())
            setPosition(frame);
    }
    int PlaybackState() const override { return mState; }
    void Play() override
    {
        mRange = false;
        ++mPlays;
        if (!mFile.isEmpty())
            setPlaybackState(Playing);
    }
    void Pause() override
    {
        mRange = false;
        ++mPauses;
        setPlaybackState(Paused);
    }
    void Stop() override
    {
        mRange = false;
        ++mStops;
        // With a file loaded, stopping ends in Paused at frame 0; Stopped is reached only without
        // one.
        setPlaybackState(mFile.isEmpty() ? Stopped : Paused);
        setPosition(0);
    }
    void StepForward() override { step(1); }
    void StepBackward() override { step(-1); }
    double Speed() const override { return mSpeed; }
    void SetSpeed(double speed) override
    {
        // NaN would pass through the clamp and compare unequal to every speed; infinities are
        // ignored too, not clamped.
        if (!std::isfinite(speed))
            return;
        speed = std::clamp(speed, kSlowestSpeed, kFastestSpeed);
        // Compared after clamping, so asking again for a speed beyond the limit emits nothing once
        // the limit is reached.
        if (speed == mSpeed)
            return;
        mSpeed = speed;
        emit SpeedChange(speed);
    }
    void PlayRange(double from, double to) override
    {
        mRanges.append({from, to});
        if (mFile.isEmpty())
            return;
        setPosition(from);
        // From 10 to 20 plays, and waits at 10 for finishRange; from 10 to 10 is no range, so the
        // position is set and the state stays as it was.
        mRange = to > from;
        mRangeTo = to;
        if (mRange)
            setPlaybackState(Playing);
        else
            setPosition(to);
    }
    bool RangePlaying() const override { return mRange; }
    void SetOverlayCaptions(const QList<OverlayCaption>& captions) override
    {
        mOverlayCaptions = captions;
        ++mOverlayUpdates;
    }
    void SetOverlayVisible(bool visible) override { mOverlayVisible = visible; }
    bool OverlayVisible() const override { return mOverlayVisible; }

private:
    void step(int delta)
    {
        mRange = false;
        mSteps.append(delta);
        if (mFile.isEmpty())
            return;
        // Pausing comes first, so the state event precedes the position event.
        if (mState == Playing)
            setPlaybackState(Paused);
        // Steps count from the nearest whole frame: at 10.4, forward gives 11 and back gives 9. A
        // step back at 0 stays at 0 and emits no position event.
        double target = std::max(0.0, std::round(mPosition) + delta);
        if (mLastFrame >= 0)
            target = std::min(target, mLastFrame);
        if (target != mPosition)
            setPosition(target);
    }

    QString mFile;
    QString mFailWith;
    double mPosition = 0;
    double mFps = 0;
    bool mVariable = false;
    int mState = Stopped;
    int mPlays = 0, mPauses = 0, mStops = 0;
    QList<double> mSeeks;
    double mLastFrame = -1;
    QList<int> mSteps;
    double mSpeed = 1.0;
    QList<QPair<double, double>> mRanges;
    bool mRange = false;
    // Meaningful only while mRange is true.
    double mRangeTo = 0;
    QList<OverlayCaption> mOverlayCaptions;
    int mOverlayUpdates = 0;
    bool mOverlayVisible = false;
};
