// Operations on one caption line "{start}{end}text". Lines are raw bytes: every
// syntax character is ASCII, so these scans work on any 8-bit or double-byte
// character set without decoding.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace captions {

// "{}{}" in front of the text unless it already starts with "{".
QByteArray MarkUntimed(const QByteArray& text);

// "{start}{}text": the line as it stands while a caption is open.
QByteArray OpenCaptionLine(qint32 start, const QByteArray& captionText);

// Every "{}" in the line becomes "{end}", left to right.
QByteArray CloseCaptionLine(const QByteArray& line, qint32 end);

// True when the closed line holds "{end}{end}", a caption that lasts no frame.
bool IsZeroLength(const QByteArray& closedLine, qint32 end);

// True when the caption a release closed lasts no frame: zero length, or an
// end before its start (the frame on screen went back while it was open, or
// the line came with a later start). Such a caption is untimed again rather
// than stored ending before it begins.
bool LastsNoFrame(const QByteArray& closedLine, qint32 end);

// "{}{}text": the caption without any timing.
QByteArray ResetCaptionLine(const QByteArray& captionText);

bool IsUntimedLine(const QByteArray& line);   // starts with "{}{}"
bool IsHeaderLine(const QByteArray& line);    // starts with "{1}{1}"
// Starts with "{start}{}" or "{}{end}": one of the two frames is missing, so
// the caption is no more timed than an untimed one.
bool IsHalfTimedLine(const QByteArray& line);
// Starts with "{start}{end}" whose end comes before its start: a caption that
// would end before it begins.
bool EndsBeforeStart(const QByteArray& line);

// The start frame of a line: the bytes from the second up to the first "}".
// nullopt when the line starts with "{}" or has no "}", when that "}" lies
// beyond the first 255 bytes, or when the field is not a decimal whole number
// (an optional "-" and ASCII digits, nothing else) that fits in 32 bits.
std::optional<qint32> ReadStartFrame(const QByteArray& line);

// The two timing fields a line starts with, as the caption table and the
// SubRip export read them: each "{}" or "{digits}" (a whole number that fits
// in 32 bits). Without both fields at its start a line has no timing, and
// all of it is its text.
struct CaptionTiming {
    std::optional<qint32> start;
    std::optional<qint32> end;
    qsizetype textStart = 0; // just past the second field; 0 without fields
    bool hasFields = false;
};
CaptionTiming ReadTiming(const QByteArray& line);

// The line with new frames in its two fields and its text bytes as they are;
// a line without fields gets them in front of CaptionText, as a press would
// write it. An absent frame is an empty field.
QByteArray RetimedLine(const QByteArray& line, std::optional<qint32> start, std::optional<qint32> end);

// The frames of a caption line as the readers and writers of other formats
// take them: a start field of decimal digits, then an end field of digits or
// an open "{}", both within 32 bits; `text` is where the rest of the line
// begins. nullopt for any other line (untimed, a sign, a field that is no
// whole number).
struct CaptionFrames {
    qint32 start = 0;
    std::optional<qint32> end; // nullopt while the caption is open
    qsizetype text = 0;
};
std::optional<CaptionFrames> ReadFrames(const QByteArray& line);

// The caption text as the preview shows it: each "|" becomes CR LF.
QByteArray PreviewText(const QByteArray& captionText);

// The caption text of a line: everything after its last "}", or the line
// without its first byte when it holds no "}". An empty line gives empty text.
QByteArray CaptionText(const QByteArray& line);

} // namespace captions
