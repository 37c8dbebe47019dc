/*
 * Builds the whole file as one QString and turns it into UTF-8 at the end. Each caption line is
 * read for its frames, timed in milliseconds, and either counted as left out or written as a cue.
 * Its text is decoded, split into styled lines, escaped and then tagged.
 */
#include "captions/WebVtt.h"

#include "captions/CaptionLine.h"
#include "captions/StyleCodes.h"
#include "captions/SubRip.h"

namespace captions {
namespace {

// One pass over the input, so the "&" of a reference just written is not escaped again: "<" gives
// "&lt;", not "&amp;lt;".
QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

// A line of nothing but spaces and tabs, which a reader may take for the
// blank line that ends the cue.
bool IsBlank(const QString& text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

} // namespace

QString WebVttFileName(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".vtt"), Qt::CaseSensitive))
        return chosen;
    return chosen + QLatin1String(".vtt");
}

QString WebVttTime(qint64 milliseconds)
{
    return CueClock(milliseconds, u'.');
}

WebVttResult WebVttBytes(const QList<QByteArray>& lines, timing::FrameRate rate,
                         const std::function<QString(const QByteArray&)>& decode)
{
    WebVttResult result;
    QString out = QStringLiteral("WEBVTT\n\n");
    for (const QByteArray& line : lines) {
        const auto fields = ReadFrames(line);
        if (!fields || !fields->end) {
            ++result.leftOut;
            continue;
        }
        const qint64 start = timing::FrameToMilliseconds(fields->start, rate);
        const qint64 end = timing::FrameToMilliseconds(*fields->end, rate);
        // Compared in milliseconds, the values the file will hold, rather than in frames.
        if (end <= start) {
            ++result.leftOutLength;
            continue;
        }
        // Counted only after both tests, so the cue numbers run on without gaps.
        ++result.written;
        out += QString::number(result.written) + QLatin1Char('\n');
        out += WebVttTime(start) + QLatin1String(" --> ") + WebVttTime(end) + QLatin1Char('\n');
        for (const StyledLine& textLine : StyledLines(decode(line.mid(fields->text)))) {
            // Escaping comes before tagging; the other way round, the tags' own "<" and ">" would
            // be written as references.
            if (!IsBlank(textLine.text))
                out += Tagged(Escaped(textLine.text), textLine.styles) + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    result.bytes = out.toUtf8();
    return result;
}

} // namespace captions
