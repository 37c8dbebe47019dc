// Reading SubRip files: cues and their numbers, times to the nearest frame,
// line breaks and tags as the caption codes, and what is left out and why.
#include "captions/SubRipReader.h"

#include <gtest/gtest.h>

using namespace captions;
using timing::FrameRate;

namespace {

// One row is a file's bytes and the result it must give. Rows are filled by position, so a row at
// another rate has to spell out both zero counts first. The default of 25 frames a second makes a
// frame 40 ms, so the second 1,000 is frame 25 in nearly every expected line.
struct Case {
    const char* name;
    QByteArray file;
    QList<QByteArray> lines;
    int leftOutEmpty = 0;
    int leftOutTiming = 0;
    FrameRate rate = 25;
};

// Reads the row's file and compares everything the reader hands back, so a row that names no
// counts also claims that nothing was left out. Steps stay at their default except for double-byte
// text.
void Check(const Case& c, const CharacterSteps& steps = {})
{
    SCOPED_TRACE(c.name);
    const CueReadResult result = ReadSubRip(c.file, {c.rate, steps});
    EXPECT_EQ(result.lines, c.lines);
    // The reader's own count has to agree with its list: a cue left out may raise one of the two
    // counts below but never this one.
    EXPECT_EQ(result.read, c.lines.size());
    EXPECT_EQ(result.leftOutEmpty, c.leftOutEmpty);
    EXPECT_EQ(result.leftOutTiming, c.leftOutTiming);
}

// Times become the nearest frame: 2.5 s at 25 fps is 62.5 and gives 63, 1.5 s is 37.5 and gives
// 38, 2.25 s is 56.25 and gives 56. At 24000/1001 one hour is 86313.69, so 86314; 20 ms more adds
// under half a frame and lands on the same one.
TEST(ReadSubRip, CuesAndTheirTimes)
{
    // A line of digits is a cue number only when a timing line follows it, which is why "2"
    // disappears between two cues without a blank line while "101" at the end of the text stays.
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // after it, and the cue number "1" is one.
    const Case cases[] = {
        {"two cues", "1\n00:00:01,000 --> 00:00:02,500\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nWorld\n",
         {"{25}{63}Hello", "{75}{100}World"}},
        {"CR LF, several text lines", "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\nTwo\r\nThree\r\n\r\n",
         {"{25}{50}One|Two|Three"}},
        {"lone CRs", "1\r00:00:01,000 --> 00:00:02,000\rA\r\r", {"{25}{50}A"}},
        {"no final line end", "1\n00:00:01,000 --> 00:00:02,000\nA", {"{25}{50}A"}},
        {"no blank line between cues", "1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB",
         {"{25}{50}A", "{75}{100}B"}},
        {"no numbers", "00:00:01,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB",
         {"{25}{50}A", "{75}{100}B"}},
        {"extra blank lines and spaces", "\n\n  1  \n 00:00:01,000  -->  00:00:02,000 \n  A  \n \n\n",
         {"{25}{50}A"}},
        {"an arrow in the text", "1\n00:00:01,000 --> 00:00:02,000\nGo --> there\n-->\n", {"{25}{50}Go --> there|-->"}},
        {"a number as the last text line", "1\n00:00:01,000 --> 00:00:02,000\nRoom\n101\n\n", {"{25}{50}Room|101"}},
        {"a point before the fraction, fewer digits", "1\n0:0:1.5 --> 00:00:02.25\nA", {"{38}{56}A"}},
        {"coordinates after the end", "1\n00:00:01,000 --> 00:00:02,000 X1:10 X2:20 Y1:5 Y2:9\nA", {"{25}{50}A"}},
        {"hours past 99", "1\n100:00:00,000 --> 100:00:01,000\nLate", {"{9000000}{9000025}Late"}},
        {"a half frame rounds up", "1\n00:00:00,020 --> 00:00:00,100\nA", {"{1}{3}A"}},
        {"at 23.976: the nearest frame of the exact rate",
         "1\n00:00:01,000 --> 00:00:01,001\nA\n\n2\n01:00:00,000 --> 01:00:00,020\nB\n",
         {"{24}{24}A", "{86314}{86314}B"}, 0, 0, {24000, 1001}},
        {"a zero-length cue keeps its frame", "1\n00:00:05,000 --> 00:00:05,000\nA", {"{125}{125}A"}},
        {"a cue at {1}{1} would be a header: it ends a frame later", "1\n00:00:00,030 --> 00:00:00,050\nA",
         {"{1}{2}A"}},
        {"the file's own bytes", "1\n00:00:01,000 --> 00:00:02,000\ncaf\xE9 \xCE\xB1", {"{25}{50}caf\xE9 \xCE\xB1"}},
        {"a byte-order mark left in", "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nA", {"{25}{50}A"}},
        {"tabs and control bytes", "1\n00:00:01,000 --> 00:00:02,000\n\tA\tB\x01\x7F\t",
         {"{25}{50}A B"}},
    };
    for (const Case& c : cases)
        Check(c);
}

// A style counts only when it covers a whole line, spaces aside. A style that all lines of a
// longer caption share moves to one {Y:} code at the front; what a line has beyond that, or a
// caption of one line, gets {y:}. So italic over both lines with bold on the second gives
// {Y:i}One|{y:b}Two.
TEST(ReadSubRip, TagsBecomeTheCaptionCodes)
{
    // The same number and times go before each text, so every expected caption starts with
    // {25}{50} and the rows differ in their text alone.
    const QByteArray timing = "1\n00:00:01,000 --> 00:00:02,000\n";
    const struct {
        const char* name;
        QByteArray text;
        QByteArray caption;
    } cases[] = {
        {"an italic line", "<i>Hello</i>", "{y:i}Hello"},
        {"tags in capitals", "<I>Hello</I>", "{y:i}Hello"},
        {"a tag open to the end", "<b>Hello", "{y:b}Hello"},
        {"spaces outside the tag", "  <u>Hello</u> ", "{y:u}Hello"},
        {"nested", "<b><i>Both</i></b>", "{y:ib}Both"},
        {"italic over two lines: the whole caption", "<i>One\nTwo</i>", "{Y:i}One|Two"},
        {"a style of each line", "<i>One</i>\n<b>Two</b>", "{y:i}One|{y:b}Two"},
        {"shared and own styles", "<i>One\n<b>Two</b></i>", "{Y:i}One|{y:b}Two"},
        {"part of a line cannot be styled", "Say <i>this</i> now", "Say this now"},
        {"other tags are dropped", "<font color=\"#FF0000\">Red</font> <s>x</s>", "Red x"},
        {"override tags", "{\\an8}{\\i1}Top{\\i0}", "{y:i}Top"},
        {"an override block of several tags", "{\\b1\\pos(10,20)}Bold", "{y:b}Bold"},
        {"not tags", "a < b, <3 and a > b; {Laughs} x", "a < b, <3 and a > b; {Laughs} x"},
        {"a bar breaks the line, as it will in the caption", "<i>One | two</i>", "{Y:i}One|two"},
        {"an unclosed tag is text", "Wait <i for it", "Wait <i for it"},
        {"an unclosed override block is text", "{\\i1 oops", "{\\i1 oops"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is added without a line end, so each of these cues is also closed by the end of
        // the file.
        const CueReadResult result = ReadSubRip(timing + c.text, {25, {}});
        EXPECT_EQ(result.lines, QList<QByteArray>{"{25}{50}" + c.caption});
    }
}

// A cue with good times but nothing to show counts as empty; text without usable times counts
// under timing. The second count goes by block, not by line: "stray" and "lines" together are one,
// and with "Title" that row makes two. Equal times are no reason to leave a cue out, only an end
// before the start is.
TEST(ReadSubRip, WhatIsLeftOutAndWhy)
{
    // The 32-bit row fails on its size alone: 999999999 hours are about 3.6e12 seconds, or 9e13
    // frames at 25 fps, far above the 2147483647 a signed 32-bit number holds.
    const Case cases[] = {
        {"no text", "1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\nB",
         {"{75}{100}B"}, 1, 0},
        {"only tags and spaces", "1\n00:00:01,000 --> 00:00:02,000\n<i> </i>\n{\\an8}\n", {}, 1, 0},
        {"the end before the start", "1\n00:00:02,000 --> 00:00:01,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB",
         {"{75}{100}B"}, 0, 1},
        {"sixty seconds", "1\n00:00:60,000 --> 00:01:01,000\nA", {}, 0, 1},
        {"a broken arrow: text under no timing", "1\n00:00:01,000 -> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB",
         {"{75}{100}B"}, 0, 1},
        {"an arrow without times", "1\n-->\nA\n", {}, 0, 1},
        {"a negative time", "1\n-00:00:01,000 --> 00:00:02,000\nA", {}, 0, 1},
        {"four fraction digits", "1\n00:00:01,0000 --> 00:00:02,000\nA", {}, 0, 1},
        {"letters after the end time", "1\n00:00:01,000 --> 00:00:02,000abc\nA", {}, 0, 1},
        {"a frame beyond 32 bits", "1\n999999999:00:00,000 --> 999999999:00:01,000\nA", {}, 0, 1},
        {"text before the first cue and between cues",
         "Title\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n\nstray\nlines\n\n2\n00:00:03,000 --> 00:00:04,000\nB",
         {"{25}{50}A", "{75}{100}B"}, 0, 2},
        {"not SubRip at all", "Hello\nWorld\n", {}, 0, 1},
        {"empty", "", {}, 0, 0},
    };
    for (const Case& c : cases)
        Check(c);
}

// Files put together keep their byte-order marks inside. In UTF-8 such a
// mark shows nothing and is dropped; in a code page the bytes are letters.
TEST(ReadSubRip, ByteOrderMarksInsideUtf8)
{
    // One mark stands before the second cue's number and one after its text, so both a number line
    // and a caption are tried. The literal is split before the "1" to keep that digit out of the
    // hex escape.
    const QByteArray file = "1\n00:00:01,000 --> 00:00:02,000\nA\n\n\xEF\xBB\xBF" "1\n00:00:03,000 --> 00:00:04,000\n"
                            "B\xEF\xBB\xBF\n";
    const CueReadResult utf8 = ReadSubRip(file, {25, {}, true});
    EXPECT_EQ(utf8.lines, (QList<QByteArray>{"{25}{50}A", "{75}{100}B"}));
    EXPECT_EQ(utf8.leftOutTiming, 0);
    // The second cue is still read, since its timing line is intact. Only the line with the mark
    // and the "1" is left over as text under no timing, and the mark after "B" stays in the
    // caption.
    const CueReadResult legacy = ReadSubRip(file, {25, {}, false});
    EXPECT_EQ(legacy.lines, (QList<QByteArray>{"{25}{50}A", "{75}{100}B\xEF\xBB\xBF"}));
    EXPECT_EQ(legacy.leftOutTiming, 1); // "ï»¿1" is no cue's number
}

// A Shift_JIS character's second byte can be "{" or "|" (ボ is 83 7B, ポ
// 83 7C): with the encoding's steps it stays the character and starts no
// override block and no new line.
TEST(ReadSubRip, ADoubleByteCharacterIsNoSyntax)
{
    // Read byte by byte, the first text would hold the block {\i1} and come out as an italic A,
    // and the second would break into two lines. The space before "B" also ends the hex escape, as
    // B is a hex digit.
    const QByteArray timing = "1\n00:00:01,000 --> 00:00:02,000\n";
    const Case cases[] = {
        {"a brace", timing + "\x83\x7B\\i1}A", {"{25}{50}\x83\x7B\\i1}A"}},
        {"a bar", timing + "\x83\x7C B", {"{25}{50}\x83\x7C B"}},
    };
    for (const Case& c : cases)
        Check(c, CharacterSteps::ForEncoding("Shift_JIS"));
}

} // namespace
