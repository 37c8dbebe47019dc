#include "waveform/PositionClock.h"

#include <algorithm>
#include <cmath>

namespace waveform {

void PositionClock::Update(qint32 frame, bool playing, double framesPerSecond, qint64 nowNs)
{
    if (framesPerSecond > 0)
        mFps = framesPerSecond;
    mRate = mFps * mSpeed;
    const double frameNs = 1e9 / mRate;
    if (!mKnown || frame != mFrame || playing != mPlaying) {
        qint64 since = nowNs;
        // Playing on by a frame or two: the new frame appeared when the pace
        // says it did, unless that is already past. Polling sees a frame a
        // few milliseconds late; the pace does not.
        if (mKnown && playing && mPlaying && frame > mFrame && frame - mFrame <= 2) {
            const qint64 paced = mFrameSince + qint64(std::llround((frame - mFrame) * frameNs));
            if (paced <= nowNs && nowNs - paced < qint64(frameNs))
                since = paced;
        }
        // A frame further back while playing is a seek back; the line follows it.
        if (frame < mFrame || !playing)
            mShown = frame;
        mFrameSince = since;
        mFrame = frame;
        mPlaying = playing;
        mKnown = true;
    }
}

void PositionClock::SetSpeed(double speed)
{
    if (speed > 0 && std::isfinite(speed))
        mSpeed = speed;
}

double PositionClock::Position(qint64 nowNs)
{
    if (!mPlaying) {
        mShown = mFrame;
        return mShown;
    }
    const double into = std::clamp(double(nowNs - mFrameSince) * mRate / 1e9, 0.0, kBelowNext);
    double position = mFrame + into;
    // Never back while it plays: a frame seen early by the pace stays put.
    if (mShown >= mFrame && mShown < mFrame + 1)
        position = std::max(position, mShown);
    mShown = position;
    return position;
}

} // namespace waveform
