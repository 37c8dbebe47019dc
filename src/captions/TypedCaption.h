// Text typed or pasted into the Add and Edit boxes, made fit for a caption
// line: a line of a text file cannot hold a line break, and a NUL makes the
// saved file one the program refuses to open. Qt Core only.
#pragma once

#include <QString>

namespace captions {

struct TypedCaption {
    // The text with each line break (CR LF, CR or LF) turned into "|", the
    // caption's own line break.
    QString text;
    // Where in `text` the first other control character stands (C0, DEL or
    // C1, tab among them), which no caption line stores; -1 when none does.
    qsizetype badAt = -1;
};

TypedCaption CaptionFromTyped(const QString& typed);

} // namespace captions
