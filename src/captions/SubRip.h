// Writing the timed captions as a SubRip (.srt) file: cue times in
// milliseconds from the frames at the rate in use, the text as UTF-8 with
// the MicroDVD style codes turned into SubRip's tags.
#pragma once

#include "timing/FrameRate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace captions {

// The name to write: the chosen one with ".srt" appended unless it already
// ends with ".srt", case-sensitively, as the save command does with ".sub".
QString SubRipFileName(const QString& chosen);

// "HH:MM:SS,mmm" for a time in milliseconds; the hours take more digits past
// 99, and a negative time is written as 0.
QString SubRipTime(qint64 milliseconds);
// The same clock with `mark` before the milliseconds (WebVTT's is '.').
QString CueClock(qint64 milliseconds, QChar mark);

struct SubRipResult {
    QByteArray bytes; // UTF-8, no byte-order mark, lines ended by CR LF
    int written = 0;  // cues in the file
    int leftOut = 0;  // lines without both a start and an end frame
};

// The cues of the lines that carry both frames ({start}{end}text, whole
// non-negative numbers), in list order and numbered from 1, each followed by
// a blank line. `decode` turns a caption's bytes into text (its character
// set). "|" is a line break; at the start of a line, {y:i}, {y:b} and {y:u}
// (in either case, several letters allowed as in {y:bi}) become <i>, <b> and
// <u> closed at the end of that line ({Y:...} at the end of the caption),
// and any other code in braces there is dropped. Empty lines are left out,
// as a blank line would end the cue.
SubRipResult SubRipBytes(const QList<QByteArray>& lines, timing::FrameRate rate,
                         const std::function<QString(const QByteArray&)>& decode);

} // namespace captions
