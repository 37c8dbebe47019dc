/*
 * Walks the file's lines with one index, block by block, and turns each cue into a caption.
 * ReadWebVtt skips the header and comment blocks, finds the timing line and feeds the text lines
 * under it to AppendLine. That function cuts a line at its tags and hands the pieces, each with
 * the styles then open, to a CueTextBuilder. Styles and ruby depth live as long as the cue, so a
 * tag opened on one line still holds on the next.
 */
#include "captions/WebVttReader.h"

#include "captions/StyleCodes.h"

#include <QString>

namespace captions {
namespace {

// The line starts with `word` followed by nothing, a space or a tab.
bool StartsWithWord(QByteArrayView line, QByteArrayView word)
{
    // The size test comes before the index, so a line that is just the word is not read past its
    // end. "NOTES" is no match for "NOTE".
    return line.startsWith(word) && (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
}

bool HasArrow(QByteArrayView line)
{
    return line.contains("-->");
}

std::optional<CueTimes> ReadTimingLine(QByteArrayView line)
{
    return ReadCueTimes(line, TimeSyntax{".", 3, true, true});
}

// A character reference's text: "&amp;" and the others; nullopt for one
// that is not known, which then stays as it is written.
std::optional<QByteArray> Reference(QByteArrayView name, bool utf8)
{
    if (name == "amp")
        return QByteArray("&");
    if (name == "lt")
        return QByteArray("<");
    if (name == "gt")
        return QByteArray(">");
    if (name == "nbsp")
        return QByteArray(" ");
    if (name == "lrm" || name == "rlm")
        return QByteArray();
    if (name.size() < 2 || name[0] != '#')
        return std::nullopt;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty() || digits.size() > 6)
        return std::nullopt;
    bool ok = false;
    const uint code = digits.toByteArray().toUInt(&ok, hex ? 16 : 10);
    // Zero, surrogates and numbers past U+10FFFF are no characters. From 0x80 up the result would
    // be several UTF-8 bytes, which do not fit text in another encoding.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || (code >= 0x80 && !utf8))
        return std::nullopt;
    const char32_t character = code;
    return QString::fromUcs4(&character, 1).toUtf8();
}

// A line of cue text: tags as styles, references as text.
void AppendLine(CueTextBuilder& builder, QByteArrayView line, int& styles, int& rubyText, bool utf8)
{
    QByteArray text;
    // Must run before styles or rubyText change, as it gives the gathered text the values in force
    // at that moment. Inside <rt> the text is thrown away.
    const auto flush = [&] {
        if (rubyText == 0)
            builder.Append(text, styles);
        text.clear();
    };
    for (qsizetype at = 0; at < line.size();) {
        const char c = line[at];
        if (c == '<') {
            const qsizetype close = line.indexOf('>', at);
            // A "<" with no ">" after it on the line falls through and is kept as text.
            if (close > at) {
                flush();
                const QByteArrayView tag = line.sliced(at + 1, close - at - 1);
                const bool closing = tag.startsWith('/');
                // The name ends at a class, a space or a tab.
                QByteArrayView name = tag.sliced(closing ? 1 : 0);
                for (qsizetype k = 0; k < name.size(); ++k)
                    if (name[k] == '.' || name[k] == ' ' || name[k] == '\t') {
                        name = name.first(k);
                        break;
                    }
                const int flag = name == "i" ? Italic : name == "b" ? Bold : name == "u" ? Underline : 0;
                // An unknown tag has flag 0, which changes nothing either way. With italic and
                // bold on, "</i>" leaves bold.
                styles = closing ? styles & ~flag : styles | flag;
                // Held at 0, since a stray "</rt>" would otherwise make the depth negative and
                // flush would drop the text that follows.
                if (name == "rt")
                    rubyText = std::max(0, rubyText + (closing ? -1 : 1));
                at = close + 1;
                continue;
            }
        } else if (c == '&') {
            const qsizetype semicolon = line.indexOf(';', at);
            if (semicolon > at && semicolon - at <= 10) {
                // The index jumps past the reference and its result is not read again, so
                // "&amp;lt;" becomes the text "&lt;".
                if (const auto reference = Reference(line.sliced(at + 1, semicolon - at - 1), utf8)) {
                    text += *reference;
                    at = semicolon + 1;
                    continue;
                }
            }
        }
        text += c;
        ++at;
    }
    flush();
}

} // namespace

CueReadResult ReadWebVtt(QByteArrayView text, const ReadOptions& options)
{
    CueReadResult result;
    const QByteArray clean = ReaderText(text, options);
    const QList<QByteArrayView> lines = TextLines(clean);
    // Stays 0 without the signature line, so that reading starts at the first line.
    qsizetype i = 0;
    // The signature line and the header under it, up to its blank line or a
    // timing line.
    if (!lines.isEmpty() && StartsWithWord(lines[0], "WEBVTT"))
        for (i = 1; i < lines.size() && !lines[i].isEmpty() && !HasArrow(lines[i]);)
            ++i;
    while (i < lines.size()) {
        if (IsBlank(lines[i])) {
            ++i;
            continue;
        }
        const QByteArrayView first = lines[i];
        const bool comment = StartsWithWord(first, "NOTE") || StartsWithWord(first, "STYLE")
                             || StartsWithWord(first, "REGION");
        // An identifier line stands above the timing line.
        const bool identified = !HasArrow(first) && i + 1 < lines.size() && HasArrow(lines[i + 1]);
        // The whole block is passed over up to its blank line, so a "-->" inside a NOTE starts no
        // cue.
        if (comment || (!HasArrow(first) && !identified)) {
            while (i < lines.size() && !IsBlank(lines[i]))
                ++i;
            if (!comment)
                ++result.leftOutTiming;
            continue;
        }
        if (identified)
            ++i;
        const auto times = ReadTimingLine(lines[i]);
        ++i;
        CueTextBuilder builder(options);
        int styles = 0;
        int rubyText = 0;
        // Stopping at an arrow line leaves the index on it, and the outer loop takes it as the
        // next cue's timing line.
        for (bool firstLine = true; i < lines.size() && !lines[i].isEmpty() && !HasArrow(lines[i]); ++i) {
            if (!firstLine)
                builder.Break();
            firstLine = false;
            AppendLine(builder, lines[i], styles, rubyText, options.utf8);
        }
        // Tested only after the text has been consumed; otherwise those lines would be met again
        // as a block of their own and counted twice.
        if (!times)
            ++result.leftOutTiming;
        else
            AddCue(result, times->start, times->end, builder.Text(), options.rate);
    }
    return result;
}

} // namespace captions
