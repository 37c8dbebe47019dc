// What the readers of timed subtitle formats share: the result of reading a
// file's cues, a cue's text put together as a caption's text, and a cue made
// one caption line "{start}{end}text" at the rate in use.
#pragma once

#include "captions/TextEncoding.h"
#include "timing/FrameRate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <vector>

namespace captions {

struct ReadOptions {
    timing::FrameRate rate = 25; // the rate the cue times become frames at
    CharacterSteps steps;        // how the text's legacy bytes step, when they are not UTF-8
    bool utf8 = false;           // the text is UTF-8, so a character named by its number
                                 // (WebVTT's "&#233;") may be written in it
};

struct CueReadResult {
    QList<QByteArray> lines; // one caption line for each cue read, in the file's order
    int read = 0;            // cues read: lines.size()
    int leftOutEmpty = 0;    // cues with no text to show once styling is dropped
    int leftOutTiming = 0;   // cues whose times cannot be read or end before they start,
                             // and text that stands under no timing at all
};

// Collects a cue's text run by run, each with its styles (StyleFlag bits),
// and gives it as a caption's text: lines joined by "|", each trimmed of
// spaces, empty lines left out, control bytes dropped and tabs made spaces.
// A "|" in the text breaks the line too, as it will in the caption, and in
// UTF-8 a U+FEFF that dropped tags put together is dropped too (see
// ReaderText).
// A line whose visible text is all in one style gets that style's code
// ({y:i}), styles every line shares are given once for the whole caption
// ({Y:i}) when there are several lines; a style that covers only part of a
// line is dropped, as the codes cannot carry it.
class CueTextBuilder {
public:
    // The options' steps tell a "|" from the second byte of a double-byte
    // character.
    explicit CueTextBuilder(const ReadOptions& options) : mSteps(options.steps), mUtf8(options.utf8) {}
    void Append(QByteArrayView text, int styles);
    void Break();
    // Empty when there is nothing to show.
    QByteArray Text() const;

private:
    struct Run {
        QByteArray text;
        int styles = 0;
    };
    CharacterSteps mSteps;
    bool mUtf8 = false;
    std::vector<std::vector<Run>> mLines = {{}};
};

// Adds a cue from `startMs` to `endMs` to `result`: one line with both times
// as the nearest frames at `rate`, or counted as left out, for broken timing
// (a negative time, an end before the start, a frame beyond 32 bits) before
// empty text. A cue that would read {1}{1}, which is a rate header, ends at
// frame 2.
void AddCue(CueReadResult& result, qint64 startMs, qint64 endMs, const QByteArray& text, timing::FrameRate rate);

// The text a reader reads: without a UTF-8 byte-order mark at the start and,
// in UTF-8 text, without any U+FEFF further on, which marks byte order and
// shows nothing (files put together carry their marks inside).
QByteArray ReaderText(QByteArrayView text, const ReadOptions& options);

// The lines of a text, ended by CR LF, a lone CR or a lone LF; a UTF-8
// byte-order mark at the start is dropped.
QList<QByteArrayView> TextLines(QByteArrayView text);

// True for a line of nothing but spaces and tabs.
bool IsBlank(QByteArrayView line);

// How a format writes a time: hours (1 to 9 digits), minutes and seconds,
// colons between, then a decimal mark and a fraction of a second.
struct TimeSyntax {
    QByteArrayView marks = ",";  // the decimal marks allowed
    int fractionDigits = 3;      // exactly so many, or 1 to 3 when 0
    bool twoDigitFields = true;  // minutes and seconds have 2 digits, else 1 or 2
    bool hoursOptional = false;  // "MM:SS.fff" is a time too
};
// The time at the start of `text` in milliseconds, the fraction read as a
// decimal fraction ("5" is 500 ms) and minutes and seconds below 60; `used`
// receives how many bytes it took. nullopt when `text` does not start with one.
std::optional<qint64> ReadTime(QByteArrayView text, const TimeSyntax& syntax, qsizetype* used);

// A cue's "start --> end" line in milliseconds, spaces or tabs around the
// arrow; what follows the end time must be set off by a space or a tab (cue
// settings, coordinates) or be nothing.
struct CueTimes {
    qint64 start = 0, end = 0;
};
std::optional<CueTimes> ReadCueTimes(QByteArrayView line, const TimeSyntax& syntax);

} // namespace captions
