#pragma once
// A caption's text as a reader sees it on screen, for counting characters:
// its lines split at "|", the MicroDVD codes in braces at the start of each
// line ({y:i}, {c:$0000FF} ...) left out as the SubRip export leaves them out.
#include <QString>
#include <QStringList>

namespace captions {

// The decoded caption text's lines without their leading codes.
QStringList ReaderLines(const QString& captionText);

// The characters of one line as a reader counts them: a letter with its
// combining accents is one, so is a character beyond the 16-bit range; a
// space is one.
int ReaderLength(QStringView line);

struct ReaderCount {
    int characters = 0;  // over all lines; "|" and the codes not counted
    int longestLine = 0; // the most characters in one line
};
ReaderCount CountReaderCharacters(const QString& captionText);

} // namespace captions
