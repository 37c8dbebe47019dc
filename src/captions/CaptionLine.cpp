#include "captions/CaptionLine.h"

#include <limits>

namespace captions {

namespace {
const QByteArray kUntimed = QByteArrayLiteral("{}{}");
const QByteArray kHeader = QByteArrayLiteral("{1}{1}");
constexpr qsizetype kStartFieldLimit = 255; // the closing brace's position was kept in 8 bits

QByteArray Field(qint32 frame)
{
    return '{' + QByteArray::number(frame) + '}';
}

// A field "{digits}" at `pos` that fits in 32 bits; the position after it in `end`.
std::optional<qint32> ReadNumberField(const QByteArray& line, qsizetype pos, qsizetype* end)
{
    if (pos >= line.size() || line[pos] != '{')
        return std::nullopt;
    qint64 value = 0;
    qsizetype i = pos + 1;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    if (i == pos + 1 || i >= line.size() || line[i] != '}')
        return std::nullopt;
    *end = i + 1;
    return qint32(value);
}
} // namespace

QByteArray MarkUntimed(const QByteArray& text)
{
    if (text.startsWith('{'))
        return text;
    return kUntimed + text;
}

QByteArray OpenCaptionLine(qint32 start, const QByteArray& captionText)
{
    return Field(start) + "{}" + captionText;
}

QByteArray CloseCaptionLine(const QByteArray& line, qint32 end)
{
    QByteArray closed = line;
    closed.replace("{}", Field(end));
    return closed;
}

bool IsZeroLength(const QByteArray& closedLine, qint32 end)
{
    const QByteArray field = Field(end);
    return closedLine.contains(field + field);
}

QByteArray ResetCaptionLine(const QByteArray& captionText)
{
    return kUntimed + captionText;
}

bool IsUntimedLine(const QByteArray& line)
{
    return line.startsWith(kUntimed);
}

bool IsHeaderLine(const QByteArray& line)
{
    return line.startsWith(kHeader);
}

std::optional<qint32> ReadStartFrame(const QByteArray& line)
{
    if (line.startsWith("{}"))
        return std::nullopt;
    const qsizetype close = line.indexOf('}');
    // close == 0: a "}" as the first byte leaves no field to read.
    if (close < 1 || close >= kStartFieldLimit)
        return std::nullopt;

    // Parsed by hand: QByteArray::toInt would also accept "+", spaces and "0x".
    const char* p = line.constData() + 1;
    const char* const endp = line.constData() + close;
    const bool negative = p < endp && *p == '-';
    if (negative)
        ++p;
    if (p == endp)
        return std::nullopt;
    qint64 value = 0;
    const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min())
                                  : qint64(std::numeric_limits<qint32>::max());
    for (; p < endp; ++p) {
        if (*p < '0' || *p > '9')
            return std::nullopt;
        value = value * 10 + (*p - '0');
        if (value > limit)
            return std::nullopt;
    }
    return qint32(negative ? -value : value);
}

std::optional<CaptionTiming> ReadTiming(const QByteArray& line)
{
    CaptionTiming timing;
    qsizetype afterStart = 0;
    const auto start = ReadNumberField(line, 0, &afterStart);
    if (!start)
        return std::nullopt;
    timing.start = *start;
    if (line.mid(afterStart, 2) == "{}") {
        timing.text = afterStart + 2;
        return timing;
    }
    timing.end = ReadNumberField(line, afterStart, &timing.text);
    if (!timing.end)
        return std::nullopt;
    return timing;
}

QByteArray PreviewText(const QByteArray& captionText)
{
    QByteArray text = captionText;
    text.replace('|', "\r\n");
    return text;
}

QByteArray CaptionText(const QByteArray& line)
{
    if (line.isEmpty())
        return {};
    const qsizetype lastClose = line.lastIndexOf('}');
    if (lastClose < 0)
        return line.mid(1);
    return line.mid(lastClose + 1);
}

} // namespace captions
