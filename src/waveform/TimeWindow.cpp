/*
 * Maps between the strip's pixels, seconds and video frames for a window given by its left time,
 * its span and its width in pixels. Changes to the length, left edge or span, and the moves made
 * by Follow, end in Clamp, which keeps the left edge in range.
 */
#include "waveform/TimeWindow.h"

#include <algorithm>
#include <cmath>

namespace waveform {

namespace {
// A frame's own time, computed back to a frame, must give that frame again.
constexpr double kFrameSlack = 1e-7;
// Where the position sits after a page turn, and how near the right edge it may come.
constexpr double kPageLead = 0.1;
constexpr double kPageEnd = 0.9;
} // namespace

void TimeWindow::SetWidth(int pixels)
{
    // At least 1, because the width is a divisor in SecondsAt and MarkStep.
    mWidth = std::max(1, pixels);
}

void TimeWindow::SetRate(timing::FrameRate rate)
{
    if (rate.IsValid())
        mRate = rate;
}

void TimeWindow::SetLength(double seconds)
{
    mLength = std::max(0.0, seconds);
    Clamp();
}

void TimeWindow::SetLeft(double seconds)
{
    mLeft = seconds;
    Clamp();
}

void TimeWindow::SetSpan(double seconds)
{
    mSpan = std::clamp(seconds, kMinSpan, kMaxSpan);
    Clamp();
}

void TimeWindow::Clamp()
{
    // A tenth of the span may still show sound at the far right: with 100 s of length and a span
    // of 20 s, the left edge stops at 98 s. A length of 0 sets no right limit.
    if (mLength > 0)
        mLeft = std::min(mLeft, std::max(0.0, mLength - mSpan * kPageLead));
    mLeft = std::max(0.0, mLeft);
}

double TimeWindow::SecondsAt(double x) const
{
    return mLeft + x * mSpan / mWidth;
}

double TimeWindow::XAt(double seconds) const
{
    return (seconds - mLeft) * mWidth / mSpan;
}

double TimeWindow::FrameSeconds(qint64 frame) const
{
    return double(frame) * double(mRate.den) / double(mRate.num);
}

qint32 TimeWindow::FrameAt(double x) const
{
    // Rounding can bring frame 42's own time back as 41.99999999, which floor alone would turn
    // into 41.
    const double frame = std::floor(SecondsAt(x) * double(mRate.num) / double(mRate.den) + kFrameSlack);
    return qint32(std::clamp(frame, 0.0, double(std::numeric_limits<qint32>::max())));
}

qint32 TimeWindow::EdgeFrameAt(double x) const
{
    // Rounds to the nearest frame boundary where FrameAt takes the frame under the pointer: at
    // 10.6 this gives 11 and FrameAt 10.
    const double frame = std::round(SecondsAt(x) * double(mRate.num) / double(mRate.den));
    return qint32(std::clamp(frame, 0.0, double(std::numeric_limits<qint32>::max())));
}

void TimeWindow::ZoomAt(double x, double notches)
{
    const double at = SecondsAt(x);
    mSpan = std::clamp(mSpan / std::pow(kZoomStep, notches), kMinSpan, kMaxSpan);
    // Keeps the time under `x` in place unless Clamp has to shift it: with the pointer mid-strip
    // at 20 s, going from a 20 s to a 10 s span moves the left edge from 10 to 15 s.
    mLeft = at - x * mSpan / mWidth;
    Clamp();
}

bool TimeWindow::Follow(double seconds, bool playing)
{
    const double before = mLeft;
    // Out of view, the position lands a tenth in while playing and in the middle when paused. In
    // view, only playback turns the page: with a 10 s span from 0, reaching 9 s moves the left
    // edge to 8 s.
    if (seconds < mLeft || seconds >= mLeft + mSpan)
        mLeft = seconds - mSpan * (playing ? kPageLead : 0.5);
    else if (playing && seconds >= mLeft + mSpan * kPageEnd)
        mLeft = seconds - mSpan * kPageLead;
    Clamp();
    return mLeft != before;
}

double TimeWindow::MarkStep(int minPixels) const
{
    static constexpr double kSteps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600};
    const double secondsPerPixel = mSpan / mWidth;
    // The first step wide enough wins: at 0.1 s a pixel and 60 pixels wanted, 5 s gives 50 and 10
    // s gives 100, so 10 is returned.
    for (double step : kSteps)
        if (step / secondsPerPixel >= minPixels)
            return step;
    return kSteps[std::size(kSteps) - 1];
}

} // namespace waveform
