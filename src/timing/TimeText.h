#pragma once
// Times as a subtitler reads and types them: a frame shown as h:mm:ss.mmm at
// the rate in use, durations in seconds, and what a typed time or frame
// number stands for.
#include "timing/FrameRate.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace timing {

// "h:mm:ss.mmm" for a time in milliseconds ("0:01:02.480"); the hours take
// as many digits as they need, and a negative time has a leading "-".
QString ClockText(qint64 milliseconds);

// The time of `frame` at `rate` as ClockText, the frame number beside it:
// "0:01:02.480 (1562)". The milliseconds are FrameToMilliseconds', the same
// as a SubRip export writes.
QString FrameCellText(qint64 frame, FrameRate rate);

// Milliseconds as seconds with three decimals: "2.480", "-0.400".
QString SecondsText(qint64 milliseconds);

// The frame a typed value names at `rate`: a time ("1:02.48", "62.48",
// "0:01:02.480"; hours, minutes and seconds, only the seconds required, "."
// or "," before a fraction) rounded to the nearest frame, a half upwards, or
// a frame number after "#" ("#1562"). Blanks around are ignored. nullopt when
// the text is neither, a minute or second field after the first is 60 or
// more, the frame does not fit in 32 bits or the rate is invalid.
std::optional<qint32> ReadFrameInput(const QString& text, FrameRate rate);

} // namespace timing
