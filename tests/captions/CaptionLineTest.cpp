// The caption line operations: splitting, stamping, untiming and the tests on
// a line's form, each over a table of the line shapes that matter.
#include "captions/CaptionLine.h"

#include <gtest/gtest.h>
#include <limits>

using namespace captions;

namespace {

// Shared by the tests of functions that take one byte string and return another.
struct TextCase {
    QByteArray line;
    QByteArray expected;
};

TEST(CaptionLine, CaptionTextTakesWhatFollowsTheLastBrace)
{
    // Searching for the last brace means that style codes go with the fields,
    // "{100}{200}{y:i}Text" giving "Text", and that a brace in the text cuts it: "{}{}a}b" gives
    // "b". Code that has to keep those bytes should go by the text offset from ReadTiming() or
    // ReadFrames() instead.
    const TextCase cases[] = {
        {"{}{}Hello", "Hello"},
        {"{}{}", ""},
        {"{1200}{1275}Hello", "Hello"},
        {"{}{}a}b", "b"},
        {"{100}{200}{y:i}Text", "Text"},
        {"{Music", "Music"},
        {"Music", "usic"},               // no brace at all: only the first byte goes
        {"{1200}{}Hello|World", "Hello|World"},
        {"{1}{2}ends with}", ""},
        {"}", ""},
        {"x", ""},
        {"", ""},
        {"{}{}\xE4\xF6\x7D\xFC", "\xFC"}, // bytes, not characters: 0x7D is the brace
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionText(c.line), c.expected) << c.line.constData();
}

TEST(CaptionLine, CloseCaptionLineFillsEveryEmptyField)
{
    struct Case {
        QByteArray line;
        qint32 end;
        QByteArray expected;
    };
    // Each "{}" in the line is replaced, not just the end field: "{}{}Hi" at 500 becomes
    // "{500}{500}Hi", and a "{}" inside the text is filled as well. A line without "{}" comes back
    // unchanged, whatever end is passed.
    const Case cases[] = {
        {"{1200}{}Hello", 1275, "{1200}{1275}Hello"},
        {"{1200}{}a{}b", 1275, "{1200}{1275}a{1275}b"},
        {"{}{}Hi", 500, "{500}{500}Hi"},
        {"{1200}{1275}Hello", 9, "{1200}{1275}Hello"},
        {"{}}{{}", 7, "{7}}{{7}"},
        {"{0}{}x", 0, "{0}{0}x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CloseCaptionLine(c.line, c.end), c.expected) << c.line.constData();
}

TEST(CaptionLine, IsZeroLengthNeedsTheSameFrameTwiceInARow)
{
    struct Case {
        QByteArray line;
        qint32 end;
        bool expected;
    };
    // The match is on the number with its braces, twice and adjacent, so 50 does not match
    // "{500}", and "{500}x{500}" fails because of the byte between.
    const Case cases[] = {
        {"{500}{500}Hi", 500, true},
        {"{1200}{1275}Hello", 1275, false},
        {"{500}{500}Hi", 50, false},        // "{50}" is not a prefix match of "{500}"
        {"{5}{500}{500}x", 500, true},      // anywhere in the line
        {"{500}x{500}y", 500, false},
        {"{-3}{-3}", -3, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsZeroLength(c.line, c.end), c.expected) << c.line.constData();
}

TEST(CaptionLine, ZeroLengthReleaseResetsTheLine)
{
    // The release path in full: closing "{}{}Hi" at 500 gives "{500}{500}Hi", which lasts no
    // frame, so its text is taken out and put back behind empty fields.
    const QByteArray closed = CloseCaptionLine("{}{}Hi", 500);
    ASSERT_TRUE(IsZeroLength(closed, 500));
    EXPECT_EQ(ResetCaptionLine(CaptionText(closed)), "{}{}Hi");
}

TEST(CaptionLine, BuildersWriteTheFieldsInPlainDecimal)
{
    EXPECT_EQ(OpenCaptionLine(1200, "Hello"), "{1200}{}Hello");
    EXPECT_EQ(OpenCaptionLine(0, ""), "{0}{}");
    // The builder does not check the range. ReadStartFrame() reads negative frames back, but
    // ReadFrames() and ReadTiming() refuse them.
    EXPECT_EQ(OpenCaptionLine(-5, "x"), "{-5}{}x");
    EXPECT_EQ(OpenCaptionLine(2147483647, "x"), "{2147483647}{}x");
    EXPECT_EQ(ResetCaptionLine("Hello|World"), "{}{}Hello|World");
    EXPECT_EQ(ResetCaptionLine(""), "{}{}");
}

TEST(CaptionLine, MarkUntimedLeavesLinesThatStartWithABrace)
{
    // Only the first byte decides: " {x" starts with a space and is marked. A marked line starts
    // with "{", so marking it a second time changes nothing.
    const TextCase cases[] = {
        {"{Laughs} Hello", "{Laughs} Hello"},
        {"Hello", "{}{}Hello"},
        {"{10}{60}Hi", "{10}{60}Hi"},
        {" {x", "{}{} {x"},
        {"", "{}{}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkUntimed(c.line), c.expected) << c.line.constData();
}

TEST(CaptionLine, LineFormTests)
{
    // The last two flags default to false, so a row spells them out only where one of them
    // matters. No row has more than one flag set.
    struct Case {
        QByteArray line;
        bool untimed;
        bool header;
        bool halfTimed = false;
        bool endsBeforeStart = false;
    };
    // The header test is a match of "{1}{1}" from the first byte: "{1}{10}Hi" differs at its sixth
    // byte, and a leading space is enough to fail. Half-timed needs one empty field beside a valid
    // frame, so "{-5}{}x" is not. EndsBeforeStart() is strict: "{10}{10}" is not before, and a
    // number beyond 32 bits is not compared at all.
    const Case cases[] = {
        {"{}{}Hello", true, false},
        {"{}{}", true, false},
        {"{1200}{}Hello", false, false, true},
        {"{}{1275}Hello", false, false, true},
        {"{0}{}", false, false, true},
        {"{}{", false, false},
        {"{1}{1}25.000", false, true},
        {"{1}{1}", false, true},
        {"{1}{10}Hi", false, false},
        {"{1}{1", false, false},
        {" {1}{1}25.000", false, false},
        {"{3066}{165}Late", false, false, false, true},
        {"{10}{9}x", false, false, false, true},
        {"{10}{10}x", false, false},
        {"{9}{10}{}x", false, false},        // a third field is text
        {"{-5}{}x", false, false},           // not a frame
        {"{y:i}{}x", false, false},
        {"{Laughs}", false, false},
        {"{2147483648}{5}x", false, false},  // beyond 32 bits: no frame
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUntimedLine(c.line), c.untimed) << c.line.constData();
        EXPECT_EQ(IsHeaderLine(c.line), c.header) << c.line.constData();
        EXPECT_EQ(IsHalfTimedLine(c.line), c.halfTimed) << c.line.constData();
        EXPECT_EQ(EndsBeforeStart(c.line), c.endsBeforeStart) << c.line.constData();
    }
}

// A release's closed line that lasts no frame, or would end before it starts, is not kept.
TEST(CaptionLine, LastsNoFrameAlsoRefusesAnEndBeforeTheStart)
{
    struct Case {
        QByteArray open;
        qint32 end;
        bool lastsNoFrame;
    };
    // The open line is closed first, then judged. "{}{300}Hi" at 400 becomes "{400}{300}Hi", which
    // ends before it starts; at 200 it becomes "{200}{300}Hi" and is kept. "{40}{60}Hi" has no
    // empty field, so the release at 10 never enters it.
    const Case cases[] = {
        {"{500}{}Hi", 500, true},
        {"{500}{}Hi", 501, false},
        {"{501}{}Hi", 500, true},
        {"{3066}{}Hi", 165, true},
        {"{}{}Hi", 165, true},
        {"{}{300}Hi", 400, true},
        {"{}{300}Hi", 200, false},
        {"{40}{60}Hi", 10, false}, // nothing to fill: the line stays as it was
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastsNoFrame(CloseCaptionLine(c.open, c.end), c.end), c.lastsNoFrame)
            << c.open.constData() << " at " << c.end;
}

TEST(CaptionLine, ReadStartFrame)
{
    // An optional keeps frame 0 apart from a line that has no start frame.
    struct Case {
        QByteArray line;
        std::optional<qint32> expected;
    };
    // The whole field must be decimal digits with at most a leading minus: zeros in front are
    // fine, but a plus, a space, a hex prefix or a trailing letter gives nothing. Both ends of the
    // 32-bit range are accepted, and one step beyond either is refused instead of wrapping. As the
    // first byte is not checked, "x42}" reads as 42.
    const Case cases[] = {
        {"{1200}{}Hello", 1200},
        {"{1200}{1275}Hello", 1200},
        {"{0}{5}x", 0},
        {"{007}{}x", 7},
        {"{-40}{}x", -40},
        {"{2147483647}{}x", 2147483647},
        {"{-2147483648}{}x", std::numeric_limits<qint32>::min()},
        {"{2147483648}{}x", std::nullopt},
        {"{-2147483649}{}x", std::nullopt},
        {"{99999999999999999999}{}x", std::nullopt},
        {"{}{}Hello", std::nullopt},
        {"{}{1275}Hello", std::nullopt},
        {"{Music", std::nullopt},
        {"Hello", std::nullopt},
        {"{Laughs} Hello", std::nullopt},
        {"{12a}{}x", std::nullopt},
        {"{ 12}{}x", std::nullopt},
        {"{+12}{}x", std::nullopt},
        {"{0x1F}{}x", std::nullopt},
        {"{-}{}x", std::nullopt},
        {"{12.5}{}x", std::nullopt},
        {"}{}x", std::nullopt},
        {"{", std::nullopt},
        {"", std::nullopt},
        {"x42}", 42},           // the first byte is skipped whatever it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadStartFrame(c.line), c.expected) << c.line.constData();
}

TEST(CaptionLine, ReadStartFrameLooksOnlyAtTheFirst255Bytes)
{
    // "{" + zeros + "12" + "}" with the brace as byte number 255, then 256.
    const auto line = [](int bracePosition) {
        // bracePosition counts from 1: "{" takes one byte, "12" two and the zeros the rest before
        // the brace. For 255 that is 251 zeros, with the brace at index 254. The value is 12 at
        // both lengths, so only the brace's position can change the result.
        return '{' + QByteArray(bracePosition - 4, '0') + "12}{}x";
    };
    ASSERT_EQ(line(255).indexOf('}'), 254);
    EXPECT_EQ(ReadStartFrame(line(255)), 12);
    EXPECT_EQ(ReadStartFrame(line(256)), std::nullopt);
}

TEST(CaptionLine, ReadFramesTakesTwoWholeFieldsOrAnOpenOne)
{
    // text is the offset of the first byte after the second field: 8 for "{10}{20}", 6 for
    // "{10}{}", and 24 for two ten-digit frames with their braces. A style code after the fields
    // is part of the text.
    const struct {
        QByteArray line;
        std::optional<qint32> start, end;
        qsizetype text;
    } cases[] = {
        {"{10}{20}Hi", 10, 20, 8},
        {"{0}{0}", 0, 0, 6},
        {"{10}{}open", 10, std::nullopt, 6},
        {"{10}{20}{y:i}styled", 10, 20, 8},
        {"{2147483647}{2147483647}x", 2147483647, 2147483647, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.constData());
        const auto timing = ReadFrames(c.line);
        // Must stop the test here, because the lines below dereference the optional.
        ASSERT_TRUE(timing);
        EXPECT_EQ(timing->start, c.start);
        EXPECT_EQ(timing->end, c.end);
        EXPECT_EQ(timing->text, c.text);
    }
    // A start frame is required, so "{}{}" and "{}{20}" are refused, while an empty end is fine.
    // ReadTiming() differs: it accepts "{}{}" as fields without frames.
    for (const QByteArray line : {"{}{}untimed", "{}{20}x", "{-5}{20}x", "{x}{20}", "{10}{x}", "{10}", "{10}{20",
                                  "{2147483648}{1}x", "{1}{2147483648}x", "{ 1}{2}x", "{+1}{2}x", "Hi", ""})
        EXPECT_FALSE(ReadFrames(line)) << line.constData();
}

TEST(CaptionLine, PreviewTextBreaksAtEveryBar)
{
    // Bars are replaced one by one, so two in a row leave an empty line between, and one at the
    // end leaves a final line break.
    const TextCase cases[] = {
        {"Hello|World", "Hello\r\nWorld"},
        {"a||b|", "a\r\n\r\nb\r\n"},
        {"no break", "no break"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewText(c.line), c.expected) << c.line.constData();
    EXPECT_EQ(PreviewText(CaptionText("{1200}{}Hello|World")), "Hello\r\nWorld");
}

} // namespace

namespace {

TEST(CaptionLine, ReadTimingTakesTwoFieldsAtTheStart)
{
    // hasFields separates "{}{}Hello", which has fields but no frames, from "{10}x", which has no
    // timing; start and end are empty in both. If either field is bad, neither is used:
    // "{10}{abc}x" does not report 10.
    const struct {
        QByteArray line;
        std::optional<qint32> start, end;
        bool hasFields;
        QByteArray text;
    } cases[] = {
        {"{1562}{1637}Hello", 1562, 1637, true, "Hello"},
        {"{1562}{}Hello", 1562, std::nullopt, true, "Hello"},     // half-timed: the press only
        {"{}{}Hello", std::nullopt, std::nullopt, true, "Hello"},
        {"{0}{0}", 0, 0, true, ""},
        {"{10}{20}{y:i}Hi|there", 10, 20, true, "{y:i}Hi|there"}, // a style code is text
        {"{10}{20}a}b", 10, 20, true, "a}b"},
        {"{007}{08}x", 7, 8, true, "x"},
        {"{2147483647}{2147483647}x", 2147483647, 2147483647, true, "x"},
        // No timing: the whole line is text.
        {"{2147483648}{1}x", std::nullopt, std::nullopt, false, "{2147483648}{1}x"},
        {"{-5}{10}x", std::nullopt, std::nullopt, false, "{-5}{10}x"},
        {"{10}x", std::nullopt, std::nullopt, false, "{10}x"},
        {"{10}{abc}x", std::nullopt, std::nullopt, false, "{10}{abc}x"},
        {"{y:i}Hello", std::nullopt, std::nullopt, false, "{y:i}Hello"},
        {"{ 1}{2}x", std::nullopt, std::nullopt, false, "{ 1}{2}x"},
        {"{1}{2", std::nullopt, std::nullopt, false, "{1}{2"},
        {"", std::nullopt, std::nullopt, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.constData());
        const CaptionTiming timing = ReadTiming(c.line);
        EXPECT_EQ(timing.start, c.start);
        EXPECT_EQ(timing.end, c.end);
        EXPECT_EQ(timing.hasFields, c.hasFields);
        // Without fields textStart is 0, so the whole line counts as text. For "{0}{0}" it equals
        // the length, 6, and mid() gives an empty array.
        EXPECT_EQ(c.line.mid(timing.textStart), c.text);
    }
}

TEST(CaptionLine, RetimedLineKeepsTheTextBytes)
{
    // Both edges are written anew, so a caller moving one has to pass the other along; an empty
    // optional becomes "{}". With readable fields the text is kept from the offset on, "a}b" and
    // style codes included. Without them it falls back to the text after the last brace, so
    // "{y:i}Hello" loses its style code, and "{-5}{10}Hello" is treated the same because -5 is not
    // a frame.
    const struct {
        QByteArray line;
        std::optional<qint32> start, end;
        QByteArray expected;
    } cases[] = {
        {"{10}{20}Hello", 15, 20, "{15}{20}Hello"},
        {"{10}{20}Hello", 10, 99, "{10}{99}Hello"},
        {"{10}{}Hello", 5, std::nullopt, "{5}{}Hello"},
        {"{}{}Hello", 5, std::nullopt, "{5}{}Hello"},
        {"{007}{20}{y:i}a}b|c", 7, 30, "{7}{30}{y:i}a}b|c"},
        {"{10}{20}\xE4\x7C\xFC", 1, 2, "{1}{2}\xE4\x7C\xFC"}, // bytes pass untouched
        // Without fields, as a press writes it: the caption text after the last "}".
        {"{y:i}Hello", 5, std::nullopt, "{5}{}Hello"},
        {"{-5}{10}Hello", 0, 10, "{0}{10}Hello"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetimedLine(c.line, c.start, c.end), c.expected) << c.line.constData();
}

} // namespace
