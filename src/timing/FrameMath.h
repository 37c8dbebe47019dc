#pragma once
// Frame arithmetic of the timing controls: durations in milliseconds to frame
// counts, the corrections of the two duration boxes, and the rounding of the
// player's real-valued position to a frame number.
#include "timing/FrameRate.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace timing {

// floor(milliseconds * fps / 1000), clamped to the signed 16-bit range: a box
// still being edited may hold a number whose frame count does not fit. The
// rate is exact, so 1001 ms at 24000/1001 fps is 24 frames, not 23.
qint16 DurationToFrames(double milliseconds, FrameRate fps);

// The value of a duration box: its leading decimal digits, 0 when it does not
// start with a digit. Digits too many for a double read as infinity.
double BoxValue(const QString& text);

// The new text of the minimum box when it loses focus: the maximum minus 100
// when the maximum is below the minimum, then at least "250".
QString ValidateMin(const QString& minText, const QString& maxText);

// The new text of the maximum box when it loses focus: the minimum plus 100
// when the minimum is above the maximum, then at most "10000".
QString ValidateMax(const QString& minText, const QString& maxText);

// The nearest whole number, a half to the even neighbour; clamped to the
// signed 32-bit range; NaN gives 0.
qint32 RoundHalfEven(double position);

// Whether a typed character reaches a duration or frame box: the digits 0-9
// and Backspace.
bool IsBoxKey(QChar c);

// Whether a key pressed in a duration or frame box reaches it. The keys that
// move the cursor or the focus or delete (Tab, Shift+Tab, Delete, the arrows,
// Home, End) pass, though X11 gives Tab and Delete a character ("\t",
// "\x7f"); of the keys that type a character, only IsBoxKey's pass, so Enter
// is discarded too.
bool BoxTakesKey(int key, const QString& text);

} // namespace timing
