// The caption line operations: splitting, stamping, untiming and the tests on
// a line's form, each over a table of the line shapes that matter.
#include "captions/CaptionLine.h"

#include <gtest/gtest.h>
#include <limits>

using namespace captions;

namespace {

struct TextCase {
    QByteArray line;
    QByteArray expected;
};

TEST(CaptionLine, CaptionTextTakesWhatFollowsTheLastBrace)
{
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
    const QByteArray closed = CloseCaptionLine("{}{}Hi", 500);
    ASSERT_TRUE(IsZeroLength(closed, 500));
    EXPECT_EQ(ResetCaptionLine(CaptionText(closed)), "{}{}Hi");
}

TEST(CaptionLine, BuildersWriteTheFieldsInPlainDecimal)
{
    EXPECT_EQ(OpenCaptionLine(1200, "Hello"), "{1200}{}Hello");
    EXPECT_EQ(OpenCaptionLine(0, ""), "{0}{}");
    EXPECT_EQ(OpenCaptionLine(-5, "x"), "{-5}{}x");
    EXPECT_EQ(OpenCaptionLine(2147483647, "x"), "{2147483647}{}x");
    EXPECT_EQ(ResetCaptionLine("Hello|World"), "{}{}Hello|World");
    EXPECT_EQ(ResetCaptionLine(""), "{}{}");
}

TEST(CaptionLine, MarkUntimedLeavesLinesThatStartWithABrace)
{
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
    struct Case {
        QByteArray line;
        bool untimed;
        bool header;
    };
    const Case cases[] = {
        {"{}{}Hello", true, false},
        {"{}{}", true, false},
        {"{1200}{}Hello", false, false},
        {"{}{1275}Hello", false, false},
        {"{}{", false, false},
        {"{1}{1}25.000", false, true},
        {"{1}{1}", false, true},
        {"{1}{10}Hi", false, false},
        {"{1}{1", false, false},
        {" {1}{1}25.000", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUntimedLine(c.line), c.untimed) << c.line.constData();
        EXPECT_EQ(IsHeaderLine(c.line), c.header) << c.line.constData();
    }
}

TEST(CaptionLine, ReadStartFrame)
{
    struct Case {
        QByteArray line;
        std::optional<qint32> expected;
    };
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
        return '{' + QByteArray(bracePosition - 4, '0') + "12}{}x";
    };
    ASSERT_EQ(line(255).indexOf('}'), 254);
    EXPECT_EQ(ReadStartFrame(line(255)), 12);
    EXPECT_EQ(ReadStartFrame(line(256)), std::nullopt);
}

TEST(CaptionLine, ReadTimingTakesTwoWholeFieldsOrAnOpenOne)
{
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
        const auto timing = ReadTiming(c.line);
        ASSERT_TRUE(timing);
        EXPECT_EQ(timing->start, c.start);
        EXPECT_EQ(timing->end, c.end);
        EXPECT_EQ(timing->text, c.text);
    }
    for (const QByteArray line : {"{}{}untimed", "{}{20}x", "{-5}{20}x", "{x}{20}", "{10}{x}", "{10}", "{10}{20",
                                  "{2147483648}{1}x", "{1}{2147483648}x", "{ 1}{2}x", "{+1}{2}x", "Hi", ""})
        EXPECT_FALSE(ReadTiming(line)) << line.constData();
}

TEST(CaptionLine, PreviewTextBreaksAtEveryBar)
{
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
