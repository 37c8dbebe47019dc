/*
 * Holds the shared steps for turning cue-based subtitle text into MicroDVD lines. TextLines splits
 * the input and ReadCueTimes takes the two times from a cue's timing line; CueTextBuilder gathers
 * styled runs and writes them as one caption, and AddCue converts the times to frames and stores
 * the line or counts why it was left out.
 */
#include "captions/CueText.h"

#include "captions/StyleCodes.h"

namespace captions {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView Trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && IsSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsSpace(text.back()))
        text.chop(1);
    return text;
}

// Up to `most` decimal digits at `at` (at least `least`); nullopt otherwise.
std::optional<qint64> Digits(QByteArrayView text, qsizetype* at, int least, int most)
{
    // Callers allow nine digits at most, so the value cannot overflow. `*at` moves on even when
    // the result is nullopt.
    qint64 value = 0;
    int count = 0;
    while (*at < text.size() && count < most && text[*at] >= '0' && text[*at] <= '9') {
        value = value * 10 + (text[*at] - '0');
        ++*at;
        ++count;
    }
    // More digits than allowed is no time of this syntax.
    if (count < least || (*at < text.size() && text[*at] >= '0' && text[*at] <= '9'))
        return std::nullopt;
    return value;
}

} // namespace

void CueTextBuilder::Append(QByteArrayView text, int styles)
{
    qsizetype start = 0;
    // Moves by the length mSteps gives, so a '|' byte inside a longer step is not taken for a line
    // break.
    for (qsizetype at = 0; at < text.size(); at += mSteps.Length(text, at)) {
        if (text[at] != '|')
            continue;
        if (at > start)
            mLines.back().push_back({text.sliced(start, at - start).toByteArray(), styles});
        Break();
        start = at + 1;
    }
    if (start < text.size())
        mLines.back().push_back({text.sliced(start).toByteArray(), styles});
}

void CueTextBuilder::Break()
{
    mLines.emplace_back();
}

QByteArray CueTextBuilder::Text() const
{
    struct Line {
        QByteArray text;
        int styles;
    };
    std::vector<Line> lines;
    for (const std::vector<Run>& runs : mLines) {
        QByteArray text;
        // Starts with all styles and loses those a visible character lacks. Blanks and tabs have
        // no say, so an unstyled space between two italic words leaves the line italic.
        int covered = Italic | Bold | Underline;
        for (const Run& run : runs) {
            for (const char c : run.text) {
                const auto byte = static_cast<unsigned char>(c);
                if (c == '\t')
                    text += ' ';
                else if (byte >= 0x20 && byte != 0x7F)
                    text += c;
                if (byte > 0x20 && byte != 0x7F)
                    covered &= run.styles;
            }
        }
        // Done on the joined line, since a mark may be split over two runs, and repeated because a
        // removal can form another. In other encodings these bytes may be real characters.
        while (mUtf8 && text.contains("\xEF\xBB\xBF"))
            text.replace("\xEF\xBB\xBF", "");
        const QByteArrayView trimmed = Trimmed(text);
        if (!trimmed.isEmpty())
            lines.push_back({trimmed.toByteArray(), covered});
    }
    if (lines.empty())
        return {};
    // Styles common to all lines go into one code at the front, the rest before their own line.
    // For an italic and bold line followed by an italic one, the shared code says italic and the
    // first line adds bold.
    int shared = Italic | Bold | Underline;
    for (const Line& line : lines)
        shared &= line.styles;
    if (lines.size() == 1)
        shared = 0; // a line's own code says it
    QByteArray caption = StyleCode(shared, true);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            caption += '|';
        caption += StyleCode(lines[i].styles & ~shared, false) + lines[i].text;
    }
    return caption;
}

void AddCue(CueReadResult& result, qint64 startMs, qint64 endMs, const QByteArray& text, timing::FrameRate rate)
{
    const auto start = timing::MillisecondsToFrame(startMs, rate);
    auto end = timing::MillisecondsToFrame(endMs, rate);
    if (!start || !end || endMs < startMs) {
        ++result.leftOutTiming;
        return;
    }
    if (text.isEmpty()) {
        ++result.leftOutEmpty;
        return;
    }
    // Many MicroDVD readers take a {1}{1} line as the frame rate, not as a caption, so such a cue
    // is made one frame longer.
    if (*start == 1 && *end == 1)
        end = 2;
    result.lines.append('{' + QByteArray::number(*start) + "}{" + QByteArray::number(*end) + '}' + text);
    ++result.read;
}

QByteArray ReaderText(QByteArrayView text, const ReadOptions& options)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QByteArray clean = text.toByteArray();
    // Until none is left: in bytes that break UTF-8, dropping one can join
    // the bytes around it into another.
    while (options.utf8 && clean.contains("\xEF\xBB\xBF"))
        clean.replace("\xEF\xBB\xBF", "");
    return clean;
}

// The views point into the caller's bytes, which must outlive them. "a\r\n\nb" gives "a", an empty
// line and "b"; a break at the very end adds no empty line.
QList<QByteArrayView> TextLines(QByteArrayView text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

bool IsBlank(QByteArrayView line)
{
    return Trimmed(line).isEmpty();
}

std::optional<qint64> ReadTime(QByteArrayView text, const TimeSyntax& syntax, qsizetype* used)
{
    const int least = syntax.twoDigitFields ? 2 : 1;
    qsizetype at = 0;
    const auto first = Digits(text, &at, 1, 9);
    // Kept because the first field's meaning is open until a second colon is seen: as hours it may
    // have up to nine digits, as minutes two at most.
    const qsizetype firstDigits = at;
    if (!first || at >= text.size() || text[at] != ':')
        return std::nullopt;
    ++at;
    const auto second = Digits(text, &at, least, 2);
    if (!second)
        return std::nullopt;
    qint64 hours = 0, minutes = 0, seconds = 0;
    if (at < text.size() && text[at] == ':') {
        ++at;
        const auto third = Digits(text, &at, least, 2);
        if (!third)
            return std::nullopt;
        hours = *first;
        minutes = *second;
        seconds = *third;
    } else {
        // Minutes first: a field of the minutes' size.
        if (!syntax.hoursOptional || firstDigits < least || firstDigits > 2)
            return std::nullopt;
        minutes = *first;
        seconds = *second;
    }
    if (minutes > 59 || seconds > 59 || at >= text.size() || !syntax.marks.contains(text[at]))
        return std::nullopt;
    ++at;
    const qsizetype fractionStart = at;
    const auto fraction = Digits(text, &at, syntax.fractionDigits ? syntax.fractionDigits : 1,
                                 syntax.fractionDigits ? syntax.fractionDigits : 3);
    if (!fraction)
        return std::nullopt;
    qint64 ms = *fraction;
    // Scales the fraction to milliseconds by its digit count: "5" becomes 500 and "25" becomes
    // 250.
    for (qsizetype digits = at - fractionStart; digits < 3; ++digits)
        ms *= 10;
    *used = at;
    // For 1:02:03,5 this is ((60 + 2) * 60 + 3) * 1000 + 500 = 3723500.
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms;
}

std::optional<CueTimes> ReadCueTimes(QByteArrayView line, const TimeSyntax& syntax)
{
    line = line.trimmed();
    qsizetype used = 0;
    const auto start = ReadTime(line, syntax, &used);
    if (!start)
        return std::nullopt;
    QByteArrayView rest = line.sliced(used).trimmed();
    if (!rest.startsWith("-->"))
        return std::nullopt;
    rest = rest.sliced(3).trimmed();
    const auto end = ReadTime(rest, syntax, &used);
    // `used` now counts within `rest`. Text after the end time is accepted only behind a blank or
    // tab, and is ignored. An end before the start passes here and is left out by AddCue.
    if (!end || (used < rest.size() && rest[used] != ' ' && rest[used] != '\t'))
        return std::nullopt;
    return CueTimes{*start, *end};
}

} // namespace captions
