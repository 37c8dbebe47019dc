// Frame conversion, the duration box corrections and the position rounding.
#include "timing/FrameMath.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The 250 ms row tells rounding down from rounding to nearest: 3.75 frames at 15 fps must give 3,
// and 7.5 frames at 30 fps must give 7.
TEST(FrameMath, DurationsConvertToWholeFramesRoundingDown)
{
    const double durations[] = {250, 800, 3000, 10000};
    const quint8 rates[] = {15, 20, 25, 30};
    // Rows follow durations and columns follow rates, so a change in the order of either array
    // must be made here too.
    const qint16 expected[4][4] = {
        {3, 5, 6, 7},
        {12, 16, 20, 24},
        {45, 60, 75, 90},
        {150, 200, 250, 300},
    };
    for (int d = 0; d < 4; ++d) {
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(testing::Message() << durations[d] << " ms at " << int(rates[f]) << " fps");
            EXPECT_EQ(timing::DurationToFrames(durations[d], rates[f]), expected[d][f]);
        }
    }
    EXPECT_EQ(timing::DurationToFrames(0, 25), 0);
    // At 25 fps a frame lasts 40 ms, so 39 ms is 0.975 of a frame and still counts as none, while
    // 40 ms is exactly one.
    EXPECT_EQ(timing::DurationToFrames(39, 25), 0);
    EXPECT_EQ(timing::DurationToFrames(40, 25), 1);
}

TEST(FrameMath, FrameCountsThatDoNotFitClampInsteadOfWrapping)
{
    // The result is a qint16, and 1310720 ms at 25 fps is 32768 frames, one more than it holds;
    // wrapped, that would read as -32768. Infinity clamps like any large value, while NaN, which
    // has no side to clamp to, gives 0.
    const struct {
        double ms;
        qint16 expected;
    } cases[] = {
        {1310680, 32767},  // exactly the largest at 25 fps
        {1310720, 32767},  // 32768 frames
        {1e12, 32767},
        {std::numeric_limits<double>::infinity(), 32767},
        {-40, -1},
        {-1e12, -32768},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(timing::DurationToFrames(c.ms, 25), c.expected);
    }
}

// Reading stops at the first character that is not a digit, and no digits at all give 0. A sign or
// a leading space therefore hides the number behind it, and "12.5" loses its fraction.
TEST(FrameMath, BoxValueReadsTheLeadingDigits)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0}, {"800", 800}, {"12a", 12}, {"a12", 0}, {"0042", 42}, {"12.5", 12}, {"-5", 0}, {" 5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(timing::BoxValue(QString::fromLatin1(c.text)), c.expected);
    }
    // Four hundred nines exceed the largest double, about 1.8e308, so the value becomes infinity
    // rather than 0 or an error.
    EXPECT_TRUE(std::isinf(timing::BoxValue(QString(400, u'9'))));
}

// Two steps in a fixed order: a minimum above the maximum becomes the maximum less 100, then
// anything below 250 becomes 250. With an empty maximum, read as 0, "900" first turns into -100
// and only the second step makes it usable. The upper bound of 10000 is not applied here: "20000"
// against "15000" gives "14900".
TEST(FrameMath, LeavingTheMinimumBoxCorrectsIt)
{
    const struct {
        const char* min;
        const char* max;
        const char* expected;
    } cases[] = {
        {"", "3000", "250"},
        {"5000", "3000", "2900"},
        {"320", "300", "250"}, // 300 - 100 = 200, then raised
        {"800", "3000", "800"},
        {"3000", "3000", "3000"}, // equal is accepted
        {"249", "3000", "250"},
        {"250", "3000", "250"},
        {"0800", "3000", "0800"}, // a valid text is left as typed
        {"900", "", "250"},       // -100, then raised
        {"20000", "15000", "14900"},
        {"99999999999999999999", "3000", "2900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "min " << c.min << ", max " << c.max);
        EXPECT_EQ(timing::ValidateMin(QString::fromLatin1(c.min), QString::fromLatin1(c.max)),
                  QString::fromLatin1(c.expected));
    }
}

// The mirror of the minimum's correction: a maximum below the minimum becomes the minimum plus
// 100, then anything above 10000 becomes 10000. The cap has to come last, since 9950 plus 100
// would otherwise leave 10050 in the box. No lower bound is applied, which is why two empty boxes
// stay empty.
TEST(FrameMath, LeavingTheMaximumBoxCorrectsIt)
{
    const struct {
        const char* min;
        const char* max;
        const char* expected;
    } cases[] = {
        {"800", "100", "900"},
        {"800", "12000", "10000"},
        {"800", "", "900"},
        {"800", "3000", "3000"},
        {"800", "800", "800"},       // equal is accepted
        {"800", "10000", "10000"},
        {"800", "10001", "10000"},
        {"9950", "5000", "10000"},   // 10050, then lowered
        {"", "", ""},                // 0 and 0: nothing to correct
        {"300", "03000", "03000"},
        {"800", "99999999999999999999", "10000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "min " << c.min << ", max " << c.max);
        EXPECT_EQ(timing::ValidateMax(QString::fromLatin1(c.min), QString::fromLatin1(c.max)),
                  QString::fromLatin1(c.expected));
    }
    // A minimum too long for a double still gives a bounded maximum.
    EXPECT_EQ(timing::ValidateMax(QString(400, u'9'), QStringLiteral("3000")), QStringLiteral("10000"));
}

// Ties go to the even neighbour on both sides of zero, so 1234.5 and 1235.5 move in opposite
// directions. Values beyond qint32 stop at its ends, and 2147483647.4 still rounds down to the
// largest one.
TEST(FrameMath, PositionsRoundHalfToEven)
{
    const struct {
        double position;
        qint32 expected;
    } cases[] = {
        {1234.5, 1234}, {1235.5, 1236}, {1234.6, 1235}, {1234.4, 1234}, {0.5, 0},     {1.5, 2},
        {-0.5, 0},      {-1.5, -2},     {-2.5, -2},     {-2.6, -3},     {0, 0},       {7, 7},
        {1e12, std::numeric_limits<qint32>::max()},
        {-1e12, std::numeric_limits<qint32>::min()},
        {2147483647.4, 2147483647},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(timing::RoundHalfEven(c.position), c.expected);
    }
}

TEST(FrameMath, OnlyDigitsAndBackspaceReachTheBoxes)
{
    for (char16_t c = u'0'; c <= u'9'; ++c)
        EXPECT_TRUE(timing::IsBoxKey(QChar(c))) << char(c);
    EXPECT_TRUE(timing::IsBoxKey(QChar(0x08)));
    // The Arabic-Indic zero counts as a digit in Unicode, so a check such as QChar::isDigit would
    // let it through; just '0' to '9' may pass.
    for (char16_t c : {u'a', u'-', u'.', u'+', u' ', u'\r', u'\n', u'\t', u'\u0660' /* Arabic-Indic zero */})
        EXPECT_FALSE(timing::IsBoxKey(QChar(c))) << int(c);
}

// Keys as X11 delivers them: Tab and Delete carry a character, yet they edit
// and move rather than type.
TEST(FrameMath, TheBoxesTakeTheEditingKeysAndOnlyDigitsAndBackspaceOfTypedCharacters)
{
    // The key code has to be looked at before the text: Tab and Delete carry control characters
    // that the character rule alone would refuse. A key with empty text, such as Shift or an
    // arrow, is taken, while Return is refused for its "\r".
    const struct {
        int key;
        const char16_t* text;
        bool takes;
    } cases[] = {
        {Qt::Key_Tab, u"\t", true},     {Qt::Key_Backtab, u"\t", true}, {Qt::Key_Backtab, u"", true},
        {Qt::Key_Delete, u"\x7f", true}, {Qt::Key_Left, u"", true},      {Qt::Key_Right, u"", true},
        {Qt::Key_Home, u"", true},       {Qt::Key_End, u"", true},        {Qt::Key_Backspace, u"\b", true},
        {Qt::Key_7, u"7", true},         {Qt::Key_Shift, u"", true},      {Qt::Key_Return, u"\r", false},
        {Qt::Key_Enter, u"\r", false},   {Qt::Key_A, u"a", false},        {Qt::Key_Minus, u"-", false},
        {Qt::Key_Period, u".", false},   {Qt::Key_Escape, u"\x1b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timing::BoxTakesKey(c.key, QString::fromUtf16(c.text)), c.takes)
            << std::hex << c.key;
}

} // namespace
