// Reading the cues of a SubRip (.srt) file as caption lines.
#pragma once

#include "captions/CueText.h"

namespace captions {

// The cues of a SubRip file's text (DecodeText's bytes). A cue is its timing
// line "00:00:01,000 --> 00:00:02,500" (a comma or a point before 1 to 3
// digits; anything after the end time, such as position coordinates, is
// ignored), the number line before it, and the text lines after it up to a
// blank line or the next cue. <i>, <b>, <u> and the override tags {\i1},
// {\b1}, {\u1} become the style codes; other tags (<font ...>, {\an8}) are
// dropped. A line that starts with a digit and holds "-->" but is no timing
// line, and text under no timing line, are counted as broken timing; other
// lines with "-->" are text.
CueReadResult ReadSubRip(QByteArrayView text, const ReadOptions& options);

// True for a timing line that ReadSubRip reads.
bool IsSubRipTimingLine(QByteArrayView line);

} // namespace captions
