// Reading the events of an Advanced SubStation (.ass) or SubStation Alpha
// (.ssa) file as caption lines.
#pragma once

#include "captions/CueText.h"

namespace captions {

// The Dialogue lines of a SubStation file's text (DecodeText's bytes), their
// fields in the order the [Events] section's Format line names them (the
// usual order without one); the Text field takes the rest of the line, commas
// and all. Times are "H:MM:SS.cc". A style's Bold, Italic and Underline (from
// the styles section's Style lines, in its Format line's order) and the
// override tags \i, \b, \u and \r give the style codes; \N is a line break,
// \n one only under "WrapStyle: 2" and a space otherwise, \h a space; every
// other override tag and {comment} is dropped, and so is the text of drawings
// (\p1 ... \p0). Comment lines and other events are not cues.
CueReadResult ReadSubStation(QByteArrayView text, const ReadOptions& options);

} // namespace captions
