#include "captions/SubRip.h"

#include <limits>
#include <optional>

namespace captions {
namespace {

// A timing field "{digits}" at `pos`; the position after it in `end`.
std::optional<qint64> ReadField(const QByteArray& line, qsizetype pos, qsizetype* end)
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
    return value;
}

enum Style { Italic = 1, Bold = 2, Underline = 4 };

// The styles a "y:..." code names, or nullopt for any other code.
std::optional<int> StyleCode(QStringView code, bool* wholeCaption)
{
    if (code.size() < 3 || (code[0] != u'y' && code[0] != u'Y') || code[1] != u':')
        return std::nullopt;
    int styles = 0;
    for (const QChar c : code.mid(2)) {
        switch (c.toLower().unicode()) {
        case u'i': styles |= Italic; break;
        case u'b': styles |= Bold; break;
        case u'u': styles |= Underline; break;
        case u',': case u' ': break;
        default: return std::nullopt; // a style SubRip has no tag for
        }
    }
    *wholeCaption = code[0] == u'Y';
    return styles;
}

QString Tagged(const QString& text, int styles)
{
    if (text.isEmpty() || styles == 0)
        return text;
    static const std::pair<int, const char*> kTags[] = {{Italic, "i"}, {Bold, "b"}, {Underline, "u"}};
    QString open, close;
    for (const auto& [style, tag] : kTags) {
        if (styles & style) {
            open += QStringLiteral("<%1>").arg(QLatin1String(tag));
            close.prepend(QStringLiteral("</%1>").arg(QLatin1String(tag)));
        }
    }
    return open + text + close;
}

// The cue's text lines: styles applied, other leading codes dropped.
QStringList CueLines(const QString& text)
{
    QStringList out;
    int captionStyles = 0;
    for (const QString& line : text.split(u'|')) {
        int styles = captionStyles;
        qsizetype pos = 0;
        while (pos < line.size() && line[pos] == u'{') {
            const qsizetype close = line.indexOf(u'}', pos);
            if (close < 0)
                break;
            bool whole = false;
            if (const auto named = StyleCode(QStringView(line).mid(pos + 1, close - pos - 1), &whole)) {
                styles |= *named;
                if (whole)
                    captionStyles |= *named;
            }
            pos = close + 1;
        }
        // An empty line would end the cue in the file.
        if (pos < line.size())
            out << Tagged(line.mid(pos), styles);
    }
    return out;
}

} // namespace

QString SubRipFileName(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".srt"), Qt::CaseSensitive))
        return chosen;
    return chosen + QLatin1String(".srt");
}

QString SubRipTime(qint64 milliseconds)
{
    const qint64 ms = std::max<qint64>(0, milliseconds);
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

SubRipResult SubRipBytes(const QList<QByteArray>& lines, timing::FrameRate rate,
                         const std::function<QString(const QByteArray&)>& decode)
{
    SubRipResult result;
    QString out;
    for (const QByteArray& line : lines) {
        qsizetype afterStart = 0, afterEnd = 0;
        const auto start = ReadField(line, 0, &afterStart);
        const auto end = start ? ReadField(line, afterStart, &afterEnd) : std::nullopt;
        if (!start || !end) {
            ++result.leftOut;
            continue;
        }
        ++result.written;
        out += QString::number(result.written) + QLatin1String("\r\n");
        out += SubRipTime(timing::FrameToMilliseconds(*start, rate)) + QLatin1String(" --> ")
               + SubRipTime(timing::FrameToMilliseconds(*end, rate)) + QLatin1String("\r\n");
        for (const QString& textLine : CueLines(decode(line.mid(afterEnd))))
            out += textLine + QLatin1String("\r\n");
        out += QLatin1String("\r\n");
    }
    result.bytes = out.toUtf8();
    return result;
}

} // namespace captions
