/*
 * Turns typed durations and the player's position into whole numbers for the timing steps. The box
 * corrections read both texts through BoxValue and hand back text, while the two conversions to
 * frames end in clampToRange. No state is kept between calls.
 */
#include "timing/FrameMath.h"

#include <QtCore/qnamespace.h>

#include <cmath>
#include <limits>

namespace timing {
namespace {

constexpr double kLowestMin = 250;
constexpr double kHighestMax = 10000;
constexpr double kBoxGap = 100;

// A cast of a double outside T's range is undefined behaviour, so the limits are tested first; NaN
// would fail both comparisons and needs its own test.
template <typename T>
T clampToRange(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (v >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

QString wholeDecimal(double v)
{
    return QString::number(v, 'f', 0);
}

} // namespace

qint16 DurationToFrames(double milliseconds, FrameRate fps)
{
    if (!fps.IsValid())
        return 0;
    // Both products are whole numbers below 2^53 for any sensible box, so the
    // one division is correctly rounded and a whole result stays whole.
    return clampToRange<qint16>(std::floor(milliseconds * double(fps.num) / (double(fps.den) * 1000.0)));
}

double BoxValue(const QString& text)
{
    double value = 0;
    for (const QChar c : text) {
        // Stops at the first other character: "12a5" reads as 12 and "-5" as 0.
        if (c < u'0' || c > u'9')
            break;
        // Exact while the value stays below 2^53, which covers any duration
        // worth having; beyond that it only has to stay huge.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString ValidateMin(const QString& minText, const QString& maxText)
{
    const double max = BoxValue(maxText);
    QString text = minText;
    double min = BoxValue(minText);
    if (max < min) {
        // May go below zero: a maximum of 50 under a minimum of 300 gives -50, which the lower
        // bound then turns into "250".
        min = max - kBoxGap;
        text = wholeDecimal(min);
    }
    if (min < kLowestMin)
        text = wholeDecimal(kLowestMin);
    return text;
}

QString ValidateMax(const QString& minText, const QString& maxText)
{
    const double min = BoxValue(minText);
    QString text = maxText;
    double max = BoxValue(maxText);
    if (min > max) {
        max = min + kBoxGap;
        text = wholeDecimal(max);
    }
    // Tested after the gap is added: a minimum of 9950 over a maximum of 9000 gives 10050, cut to
    // "10000".
    if (max > kHighestMax)
        text = wholeDecimal(kHighestMax);
    return text;
}

qint32 RoundHalfEven(double position)
{
    if (std::isnan(position))
        return 0;
    const double down = std::floor(position);
    const double diff = position - down;
    double whole = down;
    // At an exact half the parity of the floor decides: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0))
        whole = down + 1;
    return clampToRange<qint32>(whole);
}

bool IsBoxKey(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == QChar(0x08);
}

bool BoxTakesKey(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        // A key without text, such as a lone Shift, passes.
        return text.isEmpty() || IsBoxKey(text.at(0));
    }
}

} // namespace timing
