/*
 * Copies typed text one character at a time, folding line breaks into "|" and noting the first
 * other control character.
 */
#include "captions/TypedCaption.h"

namespace captions {

TypedCaption CaptionFromTyped(const QString& typed)
{
    TypedCaption caption;
    caption.text.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < typed.size() && typed[i + 1] == u'\n')
                ++i;
            caption.text += u'|';
            continue;
        }
        // Taken before the append, so it indexes the output, which is shorter than the input after
        // a CR LF.
        if (caption.badAt < 0 && c.category() == QChar::Other_Control)
            caption.badAt = caption.text.size();
        caption.text += c;
    }
    return caption;
}

} // namespace captions
