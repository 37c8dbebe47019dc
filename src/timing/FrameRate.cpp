#include "timing/FrameRate.h"

#include <cmath>
#include <numeric>

namespace timing {
namespace {

// Close enough to be the same rate: rounding in a container's time base or in
// a float never comes near the 0.024 between 24 and 24000/1001.
constexpr double kSameRate = 1e-3;

FrameRate Reduced(qint64 num, qint64 den)
{
    const qint64 g = std::gcd(num, den);
    return g > 1 ? FrameRate(num / g, den / g) : FrameRate(num, den);
}

// floor(a / b) for b > 0, whatever the sign of a.
qint64 FloorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

} // namespace

FrameRate FrameRate::FromFps(double fps)
{
    if (!std::isfinite(fps) || fps <= 0 || fps > 1e6)
        return FrameRate(0, 1);
    const double whole = std::round(fps);
    if (whole >= 1 && std::abs(fps - whole) < kSameRate)
        return FrameRate(qint64(whole), 1);
    const double ntsc = std::round(fps * 1.001);
    if (ntsc >= 1 && std::abs(fps - ntsc * 1000.0 / 1001.0) < kSameRate)
        return Reduced(qint64(ntsc) * 1000, 1001);
    const double thousandths = std::round(fps * 1000);
    if (thousandths < 1)
        return FrameRate(0, 1);
    return Reduced(qint64(thousandths), 1000);
}

int MenuRate(FrameRate rate)
{
    for (int menu : {15, 20, 25, 30})
        if (std::abs(rate.Value() - menu) <= 0.01)
            return menu;
    return 0;
}

QString RateText(FrameRate rate)
{
    // Thousandths from the fraction itself, so 24000/1001 is 23.976 however
    // a double would print it.
    if (!rate.IsValid())
        return QStringLiteral("0.000");
    const qint64 thousandths = FloorDiv(2 * rate.num * 1000 + rate.den, 2 * rate.den);
    return QStringLiteral("%1.%2").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
}

qint64 FrameToMilliseconds(qint64 frame, FrameRate rate)
{
    if (!rate.IsValid())
        return 0;
    // frame × 1000 × den / num, rounded: exact in 64 bits for any 32-bit frame.
    return FloorDiv(2 * frame * 1000 * rate.den + rate.num, 2 * rate.num);
}

} // namespace timing
