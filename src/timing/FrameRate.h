#pragma once
// A video frame rate as an exact fraction, so that 23.976 fps is 24000/1001
// and the times worked out from frame numbers do not drift over a long film.
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace timing {

struct FrameRate {
    qint64 num = 25;
    qint64 den = 1;

    constexpr FrameRate() = default;
    // The menu's whole rates (15, 20, 25, 30) and other whole numbers.
    constexpr FrameRate(int fps) : num(fps), den(1) {}
    constexpr FrameRate(qint64 numerator, qint64 denominator) : num(numerator), den(denominator) {}

    bool operator==(const FrameRate& other) const { return num * other.den == other.num * den; }

    // The largest parts FromFps gives: a million frames a second, as an NTSC
    // fraction. Within them the header text and the frame time of any 32-bit
    // frame are exact in 64 bits; a rate read from a file may be anything.
    static constexpr qint64 kMaxNumerator = 1'001'000'000;
    static constexpr qint64 kMaxDenominator = 1001;

    bool IsValid() const { return num > 0 && den > 0 && num <= kMaxNumerator && den <= kMaxDenominator; }
    double Value() const { return IsValid() ? double(num) / double(den) : 0.0; }

    // The rate a player reports as a real number (libmpv gives 23.976024628
    // for 24000/1001): a whole number or an NTSC rate (n × 1000/1001) when it
    // is that to a thousandth of a frame a second, otherwise thousandths.
    // An invalid rate for zero, a negative or a non-finite value.
    static FrameRate FromFps(double fps);
};

// The menu rate (15, 20, 25 or 30) that `rate` is within 0.01 of, or 0.
int MenuRate(FrameRate rate);

// The rate with three decimals, as the header of a saved file carries it:
// "25.000", "23.976", "29.970".
QString RateText(FrameRate rate);

// The time of frame `frame` in milliseconds at `rate`, rounded to the
// nearest, a half upwards; 0 for an invalid rate.
qint64 FrameToMilliseconds(qint64 frame, FrameRate rate);

// The frame nearest to a time in milliseconds at `rate`, a half upwards;
// nullopt for a negative time, an invalid rate or a frame beyond 32 bits.
std::optional<qint32> MillisecondsToFrame(qint64 milliseconds, FrameRate rate);

// The frame at `to` nearest to the time at which frame `frame` starts at
// `from`, a half upwards; nullopt for a negative frame, an invalid rate or a
// frame beyond 32 bits.
std::optional<qint32> ConvertFrame(qint64 frame, FrameRate from, FrameRate to);

// A rate as a user types it: "25", "23.976" or "23,976" (what FromFps makes
// of it, so 23.976 is 24000/1001), or a fraction "24000/1001" taken exactly;
// spaces around it and a trailing "fps" are allowed. nullopt for anything
// else and for a rate that is not valid.
std::optional<FrameRate> ParseFrameRate(QStringView text);

} // namespace timing
