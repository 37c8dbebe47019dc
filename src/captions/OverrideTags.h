// The override tags of SubStation Alpha text ("{\i1\b0\pos(10,10)}"), which
// SubRip files carry too, as far as caption lines can keep them: italic,
// bold and underline, the return to a style, and drawing mode, whose text
// is a drawing's commands.
#pragma once

#include "captions/TextEncoding.h"

#include <QByteArrayView>
#include <functional>

namespace captions {

struct OverrideState {
    int styles = 0;  // StyleFlag bits
    int drawing = 0; // \p's scale: above 0, the text is drawn, not shown
};

// Applies the tags of one override block, the bytes between its braces, in
// their order: \i, \b and \u with 1 or 0 switch their style (\b with a
// weight: 700 and more is bold), and without a value return to the style's
// own; \r returns to the named style, or alone to the line's own style;
// \pN sets drawing mode. Every other tag is dropped, \t(...) with the tags
// it animates. `styleOf` gives a style's flags by its name, the line's own
// style for an empty or unknown name.
void ApplyOverrideTags(QByteArrayView tags, OverrideState& state,
                       const std::function<int(QByteArrayView style)>& styleOf, const CharacterSteps& steps);

} // namespace captions
