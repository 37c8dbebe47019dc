/*
 * Moves styling between three forms: codes in braces inside caption text, StyleFlag bits, and
 * angle-bracket tags. StyledLines reads the codes into bits for each line, while StyleCode and
 * Tagged write bits out again. Both writers walk kLetters, so its order fixes the order of letters
 * in a code and the nesting of tags.
 */
#include "captions/StyleCodes.h"

#include <optional>
#include <utility>

namespace captions {
namespace {

constexpr std::pair<int, char> kLetters[] = {{Italic, 'i'}, {Bold, 'b'}, {Underline, 'u'}};

// The styles a "y:..." code names, or nullopt for any other code.
std::optional<int> NamedStyles(QStringView code, bool* wholeCaption)
{
    // At least one character must follow the colon, so "y:" alone is no style code.
    if (code.size() < 3 || (code[0] != u'y' && code[0] != u'Y') || code[1] != u':')
        return std::nullopt;
    int styles = 0;
    for (const QChar c : code.mid(2)) {
        switch (c.toLower().unicode()) {
        case u'i': styles |= Italic; break;
        case u'b': styles |= Bold; break;
        case u'u': styles |= Underline; break;
        case u',': case u' ': break;
        default: return std::nullopt; // a style the tags cannot carry
        }
    }
    *wholeCaption = code[0] == u'Y';
    return styles;
}

} // namespace

QList<StyledLine> StyledLines(const QString& captionText)
{
    QList<StyledLine> out;
    // Outlives the loop over lines: "{Y:i}a|{y:b}b" gives "a" styles 1 and "b" styles 3.
    int captionStyles = 0;
    for (const QString& line : captionText.split(u'|')) {
        int styles = captionStyles;
        qsizetype pos = 0;
        while (pos < line.size() && line[pos] == u'{') {
            const qsizetype close = line.indexOf(u'}', pos);
            if (close < 0)
                break;
            bool whole = false;
            if (const auto named = NamedStyles(QStringView(line).mid(pos + 1, close - pos - 1), &whole)) {
                styles |= *named;
                if (whole)
                    captionStyles |= *named;
            }
            // Steps over the code whether or not it named a style, which is how unknown codes get
            // dropped.
            pos = close + 1;
        }
        // A line holding codes alone yields no entry, yet its {Y:...} styles still reach the lines
        // below.
        if (pos < line.size())
            out.append({styles, line.mid(pos)});
    }
    return out;
}

QByteArray StyleCode(int styles, bool wholeCaption)
{
    QByteArray letters;
    for (const auto& [style, letter] : kLetters)
        if (styles & style)
            letters += letter;
    if (letters.isEmpty())
        return {};
    return (wholeCaption ? "{Y:" : "{y:") + letters + '}';
}

QString Tagged(const QString& text, int styles)
{
    if (text.isEmpty() || styles == 0)
        return text;
    QString open, close;
    for (const auto& [style, letter] : kLetters) {
        if (styles & style) {
            open += QStringLiteral("<%1>").arg(QLatin1Char(letter));
            // Prepending closes the tags in reverse order, so they nest properly.
            close.prepend(QStringLiteral("</%1>").arg(QLatin1Char(letter)));
        }
    }
    return open + text + close;
}

} // namespace captions
