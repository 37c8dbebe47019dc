/*
 * Reads, tests and rebuilds the brace fields at the front of a raw caption line. The functions
 * share no changing state: each takes bytes or frames and returns a new value. The field readers
 * differ in what they accept: ReadFrameField wants digits, ReadField also takes an empty field,
 * and ReadStartFrame allows a minus sign. LastsNoFrame is meant for the output of CloseCaptionLine
 * and needs the same end frame.
 */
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

// A frame field "{digits}" at `pos`, and the position after it in `next`.
std::optional<qint64> ReadFrameField(const QByteArray& line, qsizetype pos, qsizetype* next)
{
    if (pos >= line.size() || line[pos] != '{')
        return std::nullopt;
    qint64 value = 0;
    qsizetype i = pos + 1;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        // Tested after each digit, so the value stays far below the 64-bit limit however many
        // digits follow.
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    // Refuses "{}", a field cut off by the end of the line and any byte that is no digit. `next`
    // is written only on success, so callers must test the result before using it.
    if (i == pos + 1 || i >= line.size() || line[i] != '}')
        return std::nullopt;
    *next = i + 1;
    return value;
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
    // An untimed line has both fields filled: "{}{}Hi" closed at 90 becomes "{90}{90}Hi", which
    // IsZeroLength then detects.
    closed.replace("{}", Field(end));
    return closed;
}

bool IsZeroLength(const QByteArray& closedLine, qint32 end)
{
    const QByteArray field = Field(end);
    return closedLine.contains(field + field);
}

bool LastsNoFrame(const QByteArray& closedLine, qint32 end)
{
    return IsZeroLength(closedLine, end) || EndsBeforeStart(closedLine);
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

// "{}{40}Hi" and "{40}{}Hi" qualify; "{}{}Hi" does not, because ReadFrameField needs at least one
// digit.
bool IsHalfTimedLine(const QByteArray& line)
{
    qsizetype next = 0;
    if (line.startsWith("{}"))
        return ReadFrameField(line, 2, &next).has_value();
    return ReadFrameField(line, 0, &next) && line.mid(next).startsWith("{}");
}

bool EndsBeforeStart(const QByteArray& line)
{
    qsizetype next = 0;
    const auto start = ReadFrameField(line, 0, &next);
    if (!start)
        return false;
    const auto end = ReadFrameField(line, next, &next);
    // Equal frames are not caught here: "{50}{40}" is true and "{50}{50}" false, which is why
    // LastsNoFrame also asks IsZeroLength. An open end gives false.
    return end && *end < *start;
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
    // Refuses a lone minus sign, which would otherwise read as 0.
    if (p == endp)
        return std::nullopt;
    qint64 value = 0;
    // The digits are gathered as a positive number and negated at the end. The negative limit is
    // one higher, so "-2147483648" is accepted while "2147483648" is not.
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

std::optional<CaptionFrames> ReadFrames(const QByteArray& line)
{
    CaptionFrames frames;
    qsizetype afterStart = 0;
    const auto start = ReadFrameField(line, 0, &afterStart);
    if (!start)
        return std::nullopt;
    frames.start = qint32(*start);
    // The open field is tested first because ReadFrameField would refuse it. For "{10}{}Hi" the
    // text begins at 6, for "{10}{20}Hi" at 8.
    if (line.mid(afterStart, 2) == "{}") {
        frames.text = afterStart + 2;
        return frames;
    }
    const auto end = ReadFrameField(line, afterStart, &frames.text);
    if (!end)
        return std::nullopt;
    frames.end = qint32(*end);
    return frames;
}

namespace {
// A field "{}" or "{digits}" at `pos`: its frame (nullopt for "{}") and the
// position after it, or no position when there is no such field.
std::optional<qsizetype> ReadField(const QByteArray& line, qsizetype pos, std::optional<qint32>* frame)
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
    // On failure `frame` is left as it was; an empty field succeeds and sets it to nullopt.
    if (i >= line.size() || line[i] != '}')
        return std::nullopt;
    *frame = i == pos + 1 ? std::nullopt : std::optional<qint32>(qint32(value));
    return i + 1;
}

QByteArray OptionalField(std::optional<qint32> frame)
{
    return frame ? Field(*frame) : QByteArrayLiteral("{}");
}
} // namespace

CaptionTiming ReadTiming(const QByteArray& line)
{
    CaptionTiming timing;
    // Kept in locals until both fields are read, so "{10}Hi" returns no timing at all rather than
    // a start alone.
    std::optional<qint32> start, end;
    const auto afterStart = ReadField(line, 0, &start);
    const auto afterEnd = afterStart ? ReadField(line, *afterStart, &end) : std::nullopt;
    if (!afterEnd)
        return timing;
    timing.start = start;
    timing.end = end;
    timing.textStart = *afterEnd;
    timing.hasFields = true;
    return timing;
}

QByteArray RetimedLine(const QByteArray& line, std::optional<qint32> start, std::optional<qint32> end)
{
    const CaptionTiming timing = ReadTiming(line);
    // Cutting at textStart keeps later braces: "{10}{20}{y:i}Hi" retains "{y:i}Hi", where
    // CaptionText would give only "Hi".
    const QByteArray text = timing.hasFields ? line.mid(timing.textStart) : CaptionText(line);
    return OptionalField(start) + OptionalField(end) + text;
}

QByteArray PreviewText(const QByteArray& captionText)
{
    QByteArray text = captionText;
    // The text can grow, as one byte becomes two: "a|b" goes from 3 bytes to 4.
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
