#include "timing/FrameRate.h"

#include <cmath>
#include <limits>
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

// a / b rounded to the nearest, a half upwards, for a >= 0 and b > 0; wide
// enough for a 32-bit frame times any valid rate's parts.
__int128 RoundedQuotient(__int128 a, __int128 b)
{
    return (2 * a + b) / (2 * b);
}

std::optional<qint32> AsFrame(__int128 frame)
{
    if (frame < 0 || frame > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(frame);
}

// Decimal digits only, as a whole number; nullopt when empty or past 18 digits.
std::optional<qint64> WholeNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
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

namespace timing {

std::optional<qint32> MillisecondsToFrame(qint64 milliseconds, FrameRate rate)
{
    if (milliseconds < 0 || !rate.IsValid())
        return std::nullopt;
    return AsFrame(RoundedQuotient(__int128(milliseconds) * rate.num, __int128(rate.den) * 1000));
}

std::optional<qint32> ConvertFrame(qint64 frame, FrameRate from, FrameRate to)
{
    if (frame < 0 || !from.IsValid() || !to.IsValid())
        return std::nullopt;
    // frame / from × to = frame × to.num × from.den / (to.den × from.num)
    return AsFrame(RoundedQuotient(__int128(frame) * to.num * from.den, __int128(to.den) * from.num));
}

std::optional<FrameRate> ParseFrameRate(QStringView text)
{
    QStringView rest = text.trimmed();
    if (rest.endsWith(QLatin1String("fps"), Qt::CaseInsensitive))
        rest = rest.chopped(3).trimmed();

    const qsizetype slash = rest.indexOf(u'/');
    if (slash >= 0) {
        const auto num = WholeNumber(rest.left(slash).trimmed());
        const auto den = WholeNumber(rest.mid(slash + 1).trimmed());
        if (!num || !den || *num == 0 || *den == 0)
            return std::nullopt;
        const FrameRate rate = Reduced(*num, *den);
        return rate.IsValid() ? std::optional(rate) : std::nullopt;
    }

    // Either decimal mark: several of the program's languages write a comma.
    qsizetype mark = rest.indexOf(u'.');
    if (mark < 0)
        mark = rest.indexOf(u',');
    const QStringView whole = mark < 0 ? rest : rest.left(mark);
    const QStringView fraction = mark < 0 ? QStringView() : rest.mid(mark + 1);
    if (!WholeNumber(whole) || (mark >= 0 && !WholeNumber(fraction)))
        return std::nullopt;
    const double fps = (whole.toString() + QLatin1Char('.') + (fraction.isEmpty() ? QStringLiteral("0") : fraction.toString())).toDouble();
    const FrameRate rate = FrameRate::FromFps(fps);
    return rate.IsValid() ? std::optional(rate) : std::nullopt;
}

} // namespace timing
