// The stretch of time the waveform strip shows: where it starts, how many
// seconds it spans across how many pixels, and the frames under its pixels.
// Zooming keeps the moment under the pointer in place; following keeps the
// playing position in view. Pure arithmetic, no widget.
#pragma once

#include "timing/FrameRate.h"

#include <QtGlobal>

namespace waveform {

class TimeWindow {
public:
    static constexpr double kMinSpan = 2;     // seconds across the strip, zoomed in fully
    static constexpr double kMaxSpan = 300;   // and zoomed out fully
    static constexpr double kDefaultSpan = 10;
    static constexpr double kZoomStep = 1.25; // one wheel notch

    void SetWidth(int pixels);
    void SetRate(timing::FrameRate rate);
    // The sound's length; the window never starts past it. 0: unknown.
    void SetLength(double seconds);
    void SetLeft(double seconds);
    void SetSpan(double seconds);

    int Width() const { return mWidth; }
    timing::FrameRate Rate() const { return mRate; }
    double Left() const { return mLeft; }
    double Span() const { return mSpan; }
    double Right() const { return mLeft + mSpan; }

    double SecondsAt(double x) const;
    double XAt(double seconds) const;
    // The time frame `frame` starts at the rate in use.
    double FrameSeconds(qint64 frame) const;
    double XOfFrame(qint64 frame) const { return XAt(FrameSeconds(frame)); }
    // The frame shown at the time under pixel column `x` (never below 0).
    qint32 FrameAt(double x) const;
    // The frame whose start lies nearest `x`: where a dragged edge lands.
    qint32 EdgeFrameAt(double x) const;

    // `notches` of the wheel at `x`: positive zooms in. The time under `x`
    // stays under it.
    void ZoomAt(double x, double notches);
    // Brings `seconds` into view: while playing the window turns a page once
    // the position nears its right edge; otherwise only when it is outside.
    // True when the window moved.
    bool Follow(double seconds, bool playing);

    // The seconds between two labelled marks along the edge, so that labels
    // stay at least `minPixels` apart: 1, 2, 5, 10, 15, 30 s or minutes.
    double MarkStep(int minPixels = 70) const;

private:
    void Clamp();

    int mWidth = 1;
    timing::FrameRate mRate = 25;
    double mLength = 0;
    double mLeft = 0;
    double mSpan = kDefaultSpan;
};

} // namespace waveform
