// The MicroDVD style codes that other subtitle formats' tags map to: {y:i},
// {y:b} and {y:u} at the start of a line, {Y:...} for the rest of the caption,
// and <i>, <b>, <u> as SubRip and WebVTT write them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace captions {

enum StyleFlag { Italic = 1, Bold = 2, Underline = 4 };

struct StyledLine {
    int styles = 0; // StyleFlag bits
    QString text;   // without the codes
};

// The lines of a caption's decoded text, "|" between them. At the start of a
// line, {y:i}, {y:b} and {y:u} (in either case, several letters allowed as in
// {y:bi}) style that line, {Y:...} the rest of the caption; any other code in
// braces there is dropped, braces later in a line are text. Empty lines are
// left out: a blank line would end a cue in the formats written from these.
QList<StyledLine> StyledLines(const QString& captionText);

// The code that gives `styles` to a line ("{y:ib}"), or to the rest of the
// caption when `wholeCaption` ("{Y:ib}"); empty for no style.
QByteArray StyleCode(int styles, bool wholeCaption);

// `text` inside the tags of its styles: "<i><b>text</b></i>". Empty text
// stays empty.
QString Tagged(const QString& text, int styles);

} // namespace captions
