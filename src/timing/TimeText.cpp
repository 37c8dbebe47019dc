#include "timing/TimeText.h"

#include <QList>

#include <limits>

namespace timing {
namespace {

constexpr qint64 kNanosPerSecond = 1'000'000'000;
constexpr int kFractionDigits = 9; // nanoseconds: finer than any frame
// Far beyond any film, and small enough that its nanoseconds fit in 64 bits.
constexpr qint64 kLongestSeconds = qint64(1) << 32;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of a run of ASCII digits; nullopt when it is empty or exceeds `limit`.
std::optional<qint64> Digits(QStringView text, qint64 limit)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

// [[h:]m:]s[(.|,)fraction] in nanoseconds.
std::optional<qint64> TimeNanos(QStringView text)
{
    qint64 fraction = 0;
    if (text.count(u'.') + text.count(u',') > 1)
        return std::nullopt;
    const qsizetype point = std::max(text.indexOf(u'.'), text.indexOf(u','));
    if (point >= 0) {
        const QStringView digits = text.sliced(point + 1);
        if (digits.isEmpty())
            return std::nullopt;
        qint64 scale = kNanosPerSecond;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (!IsDigit(digits[i]))
                return std::nullopt;
            if (i < kFractionDigits) {
                scale /= 10;
                fraction += (digits[i].unicode() - u'0') * scale;
            }
        }
        text = text.first(point);
    }
    const QList<QStringView> fields = text.split(u':');
    if (fields.size() > 3)
        return std::nullopt;
    qint64 seconds = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Only the first field may run past 59 ("62.48" is a minute and 2.48 s).
        const bool first = i == 0;
        if (!first && fields[i].size() > 2)
            return std::nullopt;
        const auto value = Digits(fields[i], first ? kLongestSeconds : 59);
        if (!value)
            return std::nullopt;
        seconds = seconds * 60 + *value;
        if (seconds > kLongestSeconds)
            return std::nullopt;
    }
    return seconds * kNanosPerSecond + fraction;
}

} // namespace

QString ClockText(qint64 milliseconds)
{
    const QString sign = milliseconds < 0 ? QStringLiteral("-") : QString();
    // Magnitude in unsigned arithmetic, so the lowest value has one too.
    const quint64 ms = milliseconds < 0 ? 0 - quint64(milliseconds) : quint64(milliseconds);
    return sign + QStringLiteral("%1:%2:%3.%4")
                      .arg(ms / 3600000)
                      .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                      .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                      .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString FrameCellText(qint64 frame, FrameRate rate)
{
    return QStringLiteral("%1 (%2)").arg(ClockText(FrameToMilliseconds(frame, rate))).arg(frame);
}

QString SecondsText(qint64 milliseconds)
{
    const QString sign = milliseconds < 0 ? QStringLiteral("-") : QString();
    const quint64 ms = milliseconds < 0 ? 0 - quint64(milliseconds) : quint64(milliseconds);
    return sign + QStringLiteral("%1.%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

std::optional<qint32> ReadFrameInput(const QString& typed, FrameRate rate)
{
    if (!rate.IsValid())
        return std::nullopt;
    const QString text = typed.trimmed();
    if (text.startsWith(u'#')) {
        const auto frame = Digits(QStringView(text).sliced(1).trimmed(), std::numeric_limits<qint32>::max());
        return frame ? std::optional<qint32>(qint32(*frame)) : std::nullopt;
    }
    const auto nanos = TimeNanos(text);
    if (!nanos)
        return std::nullopt;
    // frame = nanos × num / (den × 10^9), rounded a half up; the product
    // needs more than 64 bits for a fine rate and a long time.
    const __int128 scaled = __int128(*nanos) * rate.num;
    const __int128 divisor = __int128(rate.den) * kNanosPerSecond;
    const __int128 frame = (2 * scaled + divisor) / (2 * divisor);
    if (frame > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(frame);
}

} // namespace timing
