// Reading the cues of a WebVTT (.vtt) file as caption lines.
#pragma once

#include "captions/CueText.h"

namespace captions {

// The cues of a WebVTT file's text (DecodeText's bytes). The "WEBVTT" line
// and the header under it, NOTE, STYLE and REGION blocks are skipped (a file
// without the "WEBVTT" line is read all the same). A cue is an optional
// identifier line, its timing line "00:01.000 --> 00:00:02.500" (hours
// optional, then two-digit minutes and seconds and three digits after a
// point) with any cue settings after it, and its text up to a blank line or
// the next line with "-->". <i>, <b> and <u> become the style codes; other
// tags (<c.name>, <v Name>, <lang>, <ruby>, timestamps) are dropped and the
// ruby text in <rt> with them. &amp;, &lt;, &gt;, &nbsp; and characters by
// number become text (beyond ASCII only when options.utf8), &lrm; and
// &rlm; are dropped. A block that is no cue, or a cue whose timing cannot be
// read, is counted as broken timing.
CueReadResult ReadWebVtt(QByteArrayView text, const ReadOptions& options);

} // namespace captions
