#include "captions/ReaderText.h"

#include <QTextBoundaryFinder>

namespace captions {

namespace {

// The line without the codes the SubRip export drops: braces at the very
// start, one after another; an unclosed "{" is text.
QStringView WithoutCodes(QStringView line)
{
    qsizetype pos = 0;
    while (pos < line.size() && line[pos] == u'{') {
        const qsizetype close = line.indexOf(u'}', pos);
        if (close < 0)
            break;
        pos = close + 1;
    }
    return line.sliced(pos);
}

} // namespace

QStringList ReaderLines(const QString& captionText)
{
    QStringList lines;
    for (const QStringView line : QStringView(captionText).tokenize(u'|'))
        lines << WithoutCodes(line).toString();
    return lines;
}

int ReaderLength(QStringView line)
{
    // Below U+0300 every code unit is a character of its own; only beyond it
    // (combining marks, surrogate pairs, scripts that join) is the costlier
    // search for character boundaries needed.
    bool simple = true;
    for (const QChar c : line) {
        if (c.unicode() >= 0x0300) {
            simple = false;
            break;
        }
    }
    if (simple)
        return int(line.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line.data(), line.size());
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

ReaderCount CountReaderCharacters(const QString& captionText)
{
    // As ReaderLines, without a string for each line: the table counts every
    // caption of a long list.
    ReaderCount count;
    for (const QStringView line : QStringView(captionText).tokenize(u'|')) {
        const int length = ReaderLength(WithoutCodes(line));
        count.characters += length;
        count.longestLine = std::max(count.longestLine, length);
    }
    return count;
}

} // namespace captions
