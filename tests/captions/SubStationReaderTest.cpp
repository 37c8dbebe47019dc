// Reading Advanced SubStation and SubStation Alpha files: the Format lines'
// field order, Dialogue lines with commas in their text, styles and override
// tags as the caption codes, \N and \n, drawings, and what is left out and why.
#include "captions/SubStationReader.h"

#include <gtest/gtest.h>

using namespace captions;
using timing::FrameRate;

namespace {

// Ends right after the Format line of [Events], so a row only has to add its Dialogue lines. That
// line names ten fields, which puts the text after the ninth comma. In the styles -1 means on:
// Thoughts is italic, Sign is bold and underlined, Default has neither. There is no WrapStyle
// line, and the rows that expect \n to become a space depend on that.
const QByteArray kHeader =
    "[Script Info]\r\n"
    "; written by hand for the test\r\n"
    "Title: A test\r\n"
    "ScriptType: v4.00+\r\n"
    "PlayResX: 1920\r\n"
    "PlayResY: 1080\r\n"
    "\r\n"
    "[V4+ Styles]\r\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
    "MarginV, Encoding\r\n"
    "Style: Default,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\r\n"
    "Style: Thoughts,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,-1,0,0,100,100,0,0,1,2,2,2,10,10,10,1\r\n"
    "Style: Sign,Arial,60,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,-1,0,-1,0,100,100,0,0,1,2,2,8,10,10,10,1\r\n"
    "\r\n"
    "[Events]\r\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

// A file and what must come out of it, filled by position: the counts stand before the rate, so a
// row at 23.976 writes both zeros. Left at the defaults, a row claims that no event was left out
// and that a second is 25 frames.
struct Case {
    const char* name;
    QByteArray file;
    QList<QByteArray> lines;
    int leftOutEmpty = 0;
    int leftOutTiming = 0;
    FrameRate rate = 25;
};

// Compares the captions, the number read and both reasons for leaving an event out. The name goes
// into the trace because all rows fail at the same few lines.
void Check(const Case& c, const CharacterSteps& steps = {})
{
    SCOPED_TRACE(c.name);
    const CueReadResult result = ReadSubStation(c.file, {c.rate, steps, true});
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.read, c.lines.size());
    EXPECT_EQ(result.leftOutEmpty, c.leftOutEmpty);
    EXPECT_EQ(result.leftOutTiming, c.leftOutTiming);
}

// Tags change a running state that starts from the event's style and lasts across \N until another
// tag changes it. Each line then gets a code for the styles that cover all of it: {y:} for one
// line, {Y:} when every line of several has it. In Loud\N{\b0}quiet bold ends with the first line,
// so only that line is marked.
TEST(ReadSubStation, StylesAndOverrideTagsBecomeTheCaptionCodes)
{
    // Tags in a block are applied from left to right: in {\i0\b1\r} the last one undoes the two
    // before it and the style's italic is back. Tag names must match in full. Taking \bord2 for
    // \b, or \pbo5 for \p, would make "Plain" bold or drop it as a drawing.
    const struct {
        const char* name;
        QByteArray style;
        QByteArray text;
        QByteArray caption;
    } cases[] = {
        {"plain, commas in the text", "Default", "Hello, world, again", "Hello, world, again"},
        {"a line break", "Default", "One\\NTwo", "One|Two"},
        {"a soft break is a space without WrapStyle 2", "Default", "One\\nTwo", "One Two"},
        {"a hard space", "Default", "A\\hB", "A B"},
        {"an italic style", "Thoughts", "I wonder\\Nwhy", "{Y:i}I wonder|why"},
        {"a bold and underlined style", "Sign", "EXIT", "{y:bu}EXIT"},
        {"an unknown style is the default one", "Nobody", "Plain", "Plain"},
        {"italic by a tag", "Default", "{\\i1}Slanted{\\i0}", "{y:i}Slanted"},
        {"a tag over one line of two", "Default", "{\\b1}Loud\\N{\\b0}quiet", "{y:b}Loud|quiet"},
        {"a bold weight", "Default", "{\\b700}Heavy", "{y:b}Heavy"},
        {"a light weight", "Default", "{\\b300}Light", "Light"},
        {"a tag turns a style's italic off", "Thoughts", "{\\i0}Upright", "Upright"},
        {"a tag without a value returns to the style", "Thoughts", "{\\i0}{\\i}Back", "{y:i}Back"},
        {"\\r returns to the line's style", "Thoughts", "{\\i0\\b1\\r}Again", "{y:i}Again"},
        {"\\r with a style's name", "Default", "{\\rSign}Named", "{y:bu}Named"},
        {"part of a line cannot be styled", "Default", "Say {\\i1}this{\\i0} now", "Say this now"},
        {"other tags are dropped", "Default", "{\\an8\\pos(960,100)\\fad(200,200)\\c&H00FFFF&\\fnArial Bold}Top",
         "Top"},
        {"tags that only start like \\i, \\b, \\u and \\p", "Default",
         "{\\iclip(0,0,10,10)\\be1\\bord2\\blur3\\pos(1,2)\\pbo5}Plain", "Plain"},
        {"an animation's tags are dropped with it", "Default", "{\\t(0,500,\\i1)}Still", "Still"},
        {"a comment in braces", "Default", "{a note}Said{another}", "Said"},
        {"karaoke", "Default", "{\\k20}Ka{\\k30}ra{\\kf40}o{\\ko10}ke", "Karaoke"},
        {"a drawing is not text", "Default", "{\\p1}m 0 0 l 100 0 100 100 0 100{\\p0}Sign", "Sign"},
        {"an unclosed brace is text", "Default", "{\\i1 oops", "{\\i1 oops"},
        {"a lone backslash is text", "Default", "C:\\temp \\", "C:\\temp \\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // After the style come an empty name, three margins and an empty effect, which makes nine
        // commas before the text. Any comma after those belongs to the caption, as in "Hello,
        // world, again".
        const QByteArray file = kHeader + "Dialogue: 0,0:00:01.00,0:00:02.00," + c.style + ",,0,0,0,," + c.text + "\r\n";
        const CueReadResult result = ReadSubStation(file, {25, {}, true});
        EXPECT_EQ(result.lines, QList<QByteArray>{"{25}{50}" + c.caption});
    }
}

// The Format line decides where each field is found, and the usual order is used if there is none.
// The text takes the rest of the line, commas included, so it can be found only as the last field.
// Captions keep the file's order even when a later line starts earlier.
TEST(ReadSubStation, EventsInTheOrderTheFormatLineNames)
{
    // At 24000/1001 fps 1:00:00.99 is frame 86337.42, so 86337. In the older [V4 Styles] layout
    // the tenth value is BorderStyle, where [V4+ Styles] has Underline: the 1 in that place must
    // not underline the row without a style Format line, which is bold through its eighth value,
    // -1.
    const Case cases[] = {
        {"cues in the file's order, comments skipped",
         kHeader + "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Second\r\n"
                   "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,A note\r\n"
                   "Dialogue: 1,0:00:01.00,0:00:02.50,Default,Bob,0,0,0,,First\r\n",
         {"{75}{100}Second", "{25}{63}First"}},
        {"centiseconds, at 23.976", kHeader + "Dialogue: 0,1:00:00.00,1:00:00.99,Default,,0,0,0,,A\r\n",
         {"{86314}{86337}A"}, 0, 0, {24000, 1001}},
        {"another order of fields",
         "[Events]\nFormat: Start, End, Text, Style\nDialogue: 0:00:01.00,0:00:02.00,Hi,Default\n",
         {}, 0, 1}, // the text must be the last field
        {"fields reordered, text last",
         "[Events]\nFormat: End, Style, Start, Layer, Text\nDialogue: 0:00:02.00,Default,0:00:01.00,0,Hi, there\n",
         {"{25}{50}Hi, there"}},
        {"no Format line: the usual order", "[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi\n",
         {"{25}{50}Hi"}},
        {"\\n is a break under WrapStyle 2",
         "[Script Info]\nWrapStyle: 2\n\n[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,One\\nTwo\n",
         {"{25}{50}One|Two"}},
        {"keys in any case, spaces around the fields",
         "[events]\nformat: Layer,Start,End,Style,Name,MarginL,MarginR,MarginV,Effect,Text\n"
         "dialogue:   0, 0:00:01.00 , 0:00:02.00 ,Default,,0,0,0,,  Hi  \n",
         {"{25}{50}Hi"}},
        {"SubStation Alpha: Marked, [V4 Styles] without Underline, *Default",
         "[Script Info]\nScriptType: v4.00\n\n[V4 Styles]\n"
         "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, "
         "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\n"
         "Style: *Default,Arial,20,16777215,65535,65535,-2147483640,0,-1,1,2,2,2,30,30,10,0,0\n\n[Events]\n"
         "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00,*Default,,0000,0000,0000,,Old\\Nstyle\n",
         {"{25}{50}{Y:i}Old|style"}},
        {"SubStation Alpha without a Format line for its styles",
         "[V4 Styles]\nStyle: Default,Arial,20,16777215,65535,65535,0,-1,0,1,2,2,2,30,30,10,0,0\n\n[Events]\n"
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Bold\n",
         {"{25}{50}{y:b}Bold"}},
        {"embedded fonts and pictures are no events",
         kHeader + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,A\r\n\r\n[Fonts]\r\nfontname: x.ttf\r\n"
                   "M3Dialogue: abc\r\n",
         {"{25}{50}A"}},
    };
    // Rows that start from the header have styles to refer to; those that begin at [Events] have
    // none, and their captions come out without codes.
    for (const Case& c : cases)
        Check(c);
}

// An event is empty when nothing visible remains after tags, drawings, breaks and hard spaces are
// taken away. It counts under timing when its start or end cannot be read, whether the time is
// malformed, the line is too short or the Format line names no such field. Comment lines raise
// neither count, as the table above shows.
TEST(ReadSubStation, WhatIsLeftOutAndWhy)
{
    // Seconds need two digits here, so 0:00:1.00 is refused, though the SubRip reader takes
    // 0:0:1.5. The row with one of each shows that a bad event does not stop the reading: C, from
    // 5 s to 6 s, still arrives as {125}{150}.
    const Case cases[] = {
        {"no text", kHeader + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,\r\n", {}, 1, 0},
        {"only tags and a drawing",
         kHeader + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\pos(1,2)}{\\p1}m 0 0 l 1 1{\\p0}\r\n", {}, 1, 0},
        {"only breaks and hard spaces", kHeader + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,\\N\\h\\N\r\n",
         {}, 1, 0},
        {"the end before the start", kHeader + "Dialogue: 0,0:00:02.00,0:00:01.00,Default,,0,0,0,,A\r\n", {}, 0, 1},
        {"a time that is no time", kHeader + "Dialogue: 0,0:00:1.00,0:00:02.00,Default,,0,0,0,,A\r\n", {}, 0, 1},
        {"letters after a time", kHeader + "Dialogue: 0,0:00:01.00x,0:00:02.00,Default,,0,0,0,,A\r\n", {}, 0, 1},
        {"too few fields", kHeader + "Dialogue: 0,0:00:01.00,0:00:02.00,Default\r\n", {}, 0, 1},
        {"no start in the Format line", "[Events]\nFormat: Layer, End, Text\nDialogue: 0,0:00:02.00,A\n", {}, 0, 1},
        {"one of each and a good one",
         kHeader + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\i1}\r\n"
                   "Dialogue: 0,0:00:03.00,0:00:0x.00,Default,,0,0,0,,B\r\n"
                   "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,C\r\n",
         {"{125}{150}C"}, 1, 1},
        {"no events", "[Script Info]\nTitle: empty\n", {}, 0, 0},
    };
    for (const Case& c : cases)
        Check(c);
}

// A Shift_JIS character's second byte can be "\" (ソ is 83 5C): with the
// encoding's steps "ソN" stays text rather than a line break.
TEST(ReadSubStation, ADoubleByteCharacterIsNoSyntax)
{
    // Two traps in one text: 5C before "N" looks like the break \N, and 7B before "\i1}" looks
    // like the start of an override block. Taken byte by byte this would be two lines with italic
    // on the second; instead all the bytes come back unchanged.
    const QByteArray file = "[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,\x83\x5CN\x83\x7B\\i1}\n";
    Check({"Shift_JIS", file, {"{25}{50}\x83\x5CN\x83\x7B\\i1}"}}, CharacterSteps::ForEncoding("Shift_JIS"));
}

} // namespace
