#include "captions/ReaderText.h"

#include <QTextBoundaryFinder>

namespace captions {

QStringList ReaderLines(const QString& captionText)
{
    QStringList lines = captionText.split(u'|');
    for (QString& line : lines) {
        // The same codes the SubRip export drops: braces at the very start,
        // one after another; an unclosed "{" is text.
        qsizetype pos = 0;
        while (pos < line.size() && line[pos] == u'{') {
            const qsizetype close = line.indexOf(u'}', pos);
            if (close < 0)
                break;
            pos = close + 1;
        }
        line.remove(0, pos);
    }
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
    ReaderCount count;
    for (const QString& line : ReaderLines(captionText)) {
        const int length = ReaderLength(line);
        count.characters += length;
        count.longestLine = std::max(count.longestLine, length);
    }
    return count;
}

} // namespace captions
