// Writing the timed captions as a WebVTT (.vtt) file: cue times in
// milliseconds from the frames at the rate in use, the text as UTF-8 with the
// MicroDVD style codes turned into WebVTT's tags, as the SubRip export does.
#pragma once

#include "timing/FrameRate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace captions {

// The name to write: the chosen one with ".vtt" appended unless it already
// ends with ".vtt", case-sensitively, as the other save commands do.
QString WebVttFileName(const QString& chosen);

// "hh:mm:ss.mmm" for a time in milliseconds; the hours take more digits past
// 99, and a negative time is written as 0.
QString WebVttTime(qint64 milliseconds);

struct WebVttResult {
    QByteArray bytes;       // UTF-8 without a byte-order mark, lines ended by LF
    int written = 0;        // cues in the file
    int leftOut = 0;        // lines without both a start and an end frame
    int leftOutLength = 0;  // captions that end at or before their start,
                            // which a WebVTT cue may not
};

// "WEBVTT", a blank line, then a cue for each line that carries both frames
// ({start}{end}text) and ends after it starts, in list order: its number,
// its timing line and its text, and a blank line. `decode` turns a
// caption's bytes into text (its character set); "|" is a line break and
// the style codes become <i>, <b> and <u> (see StyledLines). The text is
// made safe: "&", "<" and ">" are written as references (so no "-->" is
// left in it), and lines of nothing but spaces and tabs are left out, as a
// blank line would end the cue.
WebVttResult WebVttBytes(const QList<QByteArray>& lines, timing::FrameRate rate,
                         const std::function<QString(const QByteArray&)>& decode);

} // namespace captions
