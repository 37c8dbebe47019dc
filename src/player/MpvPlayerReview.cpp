// Reviewing in the libmpv player: exact frame steps, the playback speed, and
// playing a range of frames that pauses on its last.
#include "player/MpvPlayer.h"

#include "player/MpvFunctions.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool MpvPlayer::later(Command command)
{
    // libmpv plays a frame step unpaused and pauses after it; a pause, seek
    // or play sent meanwhile would cut it short or be undone by it. A step
    // also waits for a seek, as it counts from the frame the seek shows.
    if (mStepping || (command.steps != 0 && mSeekPending)) {
        // Steps in a row add up; a step back and forth is none.
        if (command.steps != 0 && !mQueued.isEmpty() && mQueued.back().steps != 0) {
            if ((mQueued.back().steps += command.steps) == 0)
                mQueued.removeLast();
        } else {
            mQueued.append(std::move(command));
        }
        return true;
    }
    // Anything else goes at once, and steps still waiting for a seek give
    // way to it, as a seek gives way to the next.
    if (command.steps == 0)
        mQueued.clear();
    return false;
}

void MpvPlayer::runQueued()
{
    while (!mQueued.isEmpty() && !mStepping && !(mQueued.front().steps != 0 && mSeekPending)) {
        Command next = mQueued.takeFirst();
        // The rest keep their place behind whatever this one has to wait for.
        QList<Command> rest = std::exchange(mQueued, {});
        if (next.steps != 0)
            step(next.steps);
        else
            next.run();
        mQueued.append(rest);
    }
}

void MpvPlayer::StepForward()
{
    step(1);
}

void MpvPlayer::StepBackward()
{
    step(-1);
}

void MpvPlayer::step(int steps)
{
    if (mMediaFile.isEmpty() || steps == 0 || later({steps, {}}))
        return;
    mRange = Range::None;
    if (frameRate() <= 0)
        return;
    double target = std::max(0.0, std::round(FramePosition()) + steps);
    if (const int count = FrameCount(); count > 0)
        target = std::min(target, double(count - 1));
    if (mState == Playing) {
        // Counted from the frame on screen when asked. Paused at once
        // (libmpv hands over no frame after it); one handed over before is
        // painted, and may be the frame asked for.
        setPause(true);
        render(false);
        if (std::round(FramePosition()) != target)
            seekToFrame(target);
        return;
    }
    const double shown = std::round(FramePosition());
    if (target == shown)
        return;
    if (target != shown + 1) {
        // Back, the dependable way: libmpv's own step back is slow and may
        // land on another frame; a seek to the frame's own time shows it.
        seekToFrame(target);
        return;
    }
    // Forward, libmpv plays the next frame, which takes about a frame's time,
    // where a seek decodes again from the keyframe before it.
    const char* command[] = {"frame-step", nullptr};
    if (mMpv->mpv_command_async(mHandle, StepReply, command) >= 0) {
        mStepping = true;
        mStepPainted = false;
        mReference.valid = false;
        mPlayedFrames = 0;
    }
}

void MpvPlayer::noteFrame()
{
    if (!mStepping)
        return;
    mStepPainted = true;
    // Else it is over when libmpv says it has paused again.
    if (mPause)
        mStepping = false;
}

void MpvPlayer::stepOver()
{
    mStepping = false;
    updateState();
    runQueued();
}

void MpvPlayer::afterFrame()
{
    if (mRange == Range::Playing && !mSeekPending && FramePosition() >= mRangeEnd - 0.5)
        endRange();
    else if (mRange == Range::Landing && !mSeekPending && !mStepping && std::round(FramePosition()) != mRangeEnd)
        seekToFrame(mRangeEnd);
    if (!mStepping && !mQueued.isEmpty())
        runQueued();
    if (mOverlayReloadDue && !mSeekPending && !mStepping) {
        mOverlayReloadDue = false;
        if (mOverlayVisible && mOverlayTrack)
            mOverlay.Forget();
    }
    if (mOverlayVisible)
        refreshOverlay(FramePosition());
    redrawOverlay();
}

void MpvPlayer::SetSpeed(double speed)
{
    if (!std::isfinite(speed))
        return;
    speed = std::clamp(speed, kSlowestSpeed, kFastestSpeed);
    if (speed == mSpeed)
        return;
    mSpeed = speed;
    // Sent, not waited for: libmpv's core may be waiting on a frame for
    // this thread to render. Frames are timed by the speed it reports.
    mMpv->mpv_set_property_async(mHandle, 0, "speed", MPV_FORMAT_DOUBLE, &speed);
    emit SpeedChange(speed);
}

void MpvPlayer::PlayRange(double from, double to)
{
    if (mMediaFile.isEmpty() || !std::isfinite(from) || !std::isfinite(to)
        || later({0, [this, from, to] { PlayRange(from, to); }}))
        return;
    mRange = Range::None;
    double end = std::max(0.0, std::round(to));
    if (const int count = FrameCount(); count > 0)
        end = std::min(end, double(count - 1));
    const double start = std::max(0.0, std::round(from));
    if (end <= start) {
        setPause(true);
        seekToFrame(end);
        return;
    }
    seekToFrame(start);
    mRange = Range::Playing;
    mRangeEnd = end;
    setPause(false);
}

void MpvPlayer::endRange()
{
    mRange = Range::Landing;
    // Paused the moment its last frame is painted: libmpv hands over no
    // frame after the pause, and one it had handed over already is painted
    // now. Only a late GUI thread gets past the frame; a seek brings it back
    // (here, or as that frame is painted).
    setPause(true);
    render(false);
    if (!mSeekPending && std::round(FramePosition()) != mRangeEnd)
        seekToFrame(mRangeEnd);
}
