/*
 * Reads SubRip cues by walking the lines once with a single index. ReadSubRip finds where a cue
 * starts, reads its times, and hands each text line to AppendLine, which turns tags into style
 * bits for a CueTextBuilder. Timing lines are recognised loosely by HasArrow but read strictly by
 * ReadTimingLine, so a damaged one still starts a cue and is counted instead of turning into text.
 * Style state belongs to one cue: it carries over that cue's lines and starts afresh with the
 * next.
 */
#include "captions/SubRipReader.h"

#include "captions/OverrideTags.h"
#include "captions/StyleCodes.h"

namespace captions {
namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNumberLine(QByteArrayView line)
{
    line = line.trimmed();
    if (line.isEmpty())
        return false;
    for (const char c : line)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A timing line, or one meant as one: an arrow in a line that starts with a
// digit. Other lines with an arrow are text ("a --> b").
bool HasArrow(QByteArrayView line)
{
    line = line.trimmed();
    return !line.isEmpty() && line.front() >= '0' && line.front() <= '9' && line.contains("-->");
}

std::optional<CueTimes> ReadTimingLine(QByteArrayView line)
{
    return ReadCueTimes(line, TimeSyntax{",.", 0, false, false});
}

// A line's tags and override blocks as styles, its text into `builder`.
void AppendLine(CueTextBuilder& builder, QByteArrayView line, OverrideState& state, const CharacterSteps& steps)
{
    const auto noStyles = [](QByteArrayView) { return 0; };
    qsizetype textStart = 0;
    qsizetype at = 0;
    // Hands over the text since the last tag in the styles that held for it, so it must run before
    // a tag changes `state`. Text inside a drawing is discarded.
    const auto flush = [&](qsizetype upTo) {
        if (state.drawing == 0)
            builder.Append(line.sliced(textStart, upTo - textStart), state.styles);
    };
    while (at < line.size()) {
        const char c = line[at];
        if (c == '<') {
            const qsizetype close = line.indexOf('>', at);
            const bool closing = at + 1 < line.size() && line[at + 1] == '/';
            const qsizetype nameStart = at + (closing ? 2 : 1);
            // A missing '>' gives close -1 and fails the first test, which also keeps nameStart
            // inside the line. In "<b <i>" the first '<' stays text because another one comes
            // before the '>', and "<i>" is then read as the tag.
            if (close > nameStart && IsLetter(line[nameStart]) && !line.sliced(at + 1, close - at - 1).contains('<')) {
                flush(at);
                qsizetype nameEnd = nameStart;
                // The name ends at the first non-letter, so "<font color=red>" is "font": its flag
                // is 0 and the tag vanishes without changing the styles.
                while (nameEnd < close && IsLetter(line[nameEnd]))
                    ++nameEnd;
                const QByteArray name = line.sliced(nameStart, nameEnd - nameStart).toByteArray().toLower();
                const int flag = name == "i" ? Italic : name == "b" ? Bold : name == "u" ? Underline : 0;
                // Closing clears its own bit whatever the nesting: after "<i>a<b>b</i>" the styles
                // go from 3 to 2, bold alone.
                state.styles = closing ? state.styles & ~flag : state.styles | flag;
                at = textStart = close + 1;
                continue;
            }
        } else if (c == '{' && at + 1 < line.size() && line[at + 1] == '\\') {
            qsizetype close = at;
            // Advances by the length that `steps` gives, so a '}' byte inside a longer step is not
            // taken for the end of the block.
            while (close < line.size() && line[close] != '}')
                close += steps.Length(line, close);
            // A block that is never closed falls through and stays as text.
            if (close < line.size()) {
                flush(at);
                ApplyOverrideTags(line.sliced(at + 1, close - at - 1), state, noStyles, steps);
                at = textStart = close + 1;
                continue;
            }
        }
        at += steps.Length(line, at);
    }
    flush(line.size());
}

} // namespace

bool IsSubRipTimingLine(QByteArrayView line)
{
    return ReadTimingLine(line).has_value();
}

CueReadResult ReadSubRip(QByteArrayView text, const ReadOptions& options)
{
    CueReadResult result;
    const QByteArray clean = ReaderText(text, options);
    const QList<QByteArrayView> lines = TextLines(clean);
    // A number line directly above a timing line belongs to that cue.
    const auto startsCue = [&](qsizetype i) {
        // Looking one line ahead keeps a bare number inside a cue's text as text, unless a timing
        // line follows it directly.
        return HasArrow(lines[i]) || (IsNumberLine(lines[i]) && i + 1 < lines.size() && HasArrow(lines[i + 1]));
    };
    qsizetype i = 0;
    while (i < lines.size()) {
        if (IsBlank(lines[i])) {
            ++i;
            continue;
        }
        if (!startsCue(i)) {
            // Text under no timing line, up to a blank line or a cue.
            while (i < lines.size() && !IsBlank(lines[i]) && !startsCue(i))
                ++i;
            // The whole run of stray lines counts once, not once a line.
            ++result.leftOutTiming;
            continue;
        }
        if (!HasArrow(lines[i]))
            ++i; // the number line
        // May be empty for a damaged timing line. The text below is consumed all the same, or it
        // would be counted a second time as stray text.
        const auto times = ReadTimingLine(lines[i]);
        ++i;
        CueTextBuilder builder(options);
        OverrideState state;
        bool first = true;
        for (; i < lines.size() && !IsBlank(lines[i]) && !startsCue(i); ++i) {
            if (!first)
                builder.Break();
            first = false;
            AppendLine(builder, lines[i], state, options.steps);
        }
        if (!times)
            ++result.leftOutTiming;
        else
            AddCue(result, times->start, times->end, builder.Text(), options.rate);
    }
    return result;
}

} // namespace captions
