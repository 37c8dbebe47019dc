// Where the waveform's position line stands between two frames: the player
// tells the frame on screen a few times a frame; the line moves on smoothly
// from the moment that frame appeared, on a monotonic clock, but never into
// the next frame before the player shows it (a stamp then would take the
// frame the line is in), never back while playing, and exactly on the frame
// when paused. Times are nanoseconds of one monotonic clock (QElapsedTimer).
#pragma once

#include <QtGlobal>

namespace waveform {

class PositionClock {
public:
    // How far into its frame the line may go: just short of the next one.
    static constexpr double kBelowNext = 0.999;

    // The frame on screen (the one a stamp takes now), whether it plays,
    // and the video's frames a second, seen at `nowNs`.
    void Update(qint32 frame, bool playing, double framesPerSecond, qint64 nowNs);
    // The speed the player plays at: at 2 its frames follow each other
    // twice as fast, and the line moves on so.
    void SetSpeed(double speed);
    double Speed() const { return mSpeed; }
    // The line's position in frames at `nowNs`: from Frame() up to just
    // short of Frame() + 1.
    double Position(qint64 nowNs);
    qint32 Frame() const { return mFrame; }
    bool Playing() const { return mPlaying; }

private:
    qint32 mFrame = 0;
    bool mPlaying = false;
    double mRate = 25; // frames a second on the clock: the video's at its speed
    double mFps = 25;
    double mSpeed = 1;
    qint64 mFrameSince = 0; // when mFrame appeared, on the player's steady pace
    double mShown = 0;      // the last position given
    bool mKnown = false;
};

} // namespace waveform
