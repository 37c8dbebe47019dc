// Times as the caption table shows them and as a subtitler types them: the
// clock text of a frame, durations in seconds, and the frame a typed time or
// "#frame" names at the rate in use.
#include "captions/SubRip.h"
#include "timing/TimeText.h"

#include <gtest/gtest.h>
#include <limits>

using timing::FrameRate;

namespace {

const FrameRate kFilm(24000, 1001);

TEST(TimeText, ClockAndSecondsTexts)
{
    const struct {
        qint64 ms;
        const char* clock;
        const char* seconds;
    } cases[] = {
        {0, "0:00:00.000", "0.000"},
        {7, "0:00:00.007", "0.007"},
        {62480, "0:01:02.480", "62.480"},
        {3599999, "0:59:59.999", "3599.999"},
        {36000000, "10:00:00.000", "36000.000"},
        {360000000, "100:00:00.000", "360000.000"}, // the hours are not cut to two digits
        {-400, "-0:00:00.400", "-0.400"},           // an end before its start
        {-3600001, "-1:00:00.001", "-3600.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(timing::ClockText(c.ms).toStdString(), c.clock);
        EXPECT_EQ(timing::SecondsText(c.ms).toStdString(), c.seconds);
    }
    // The lowest value has a magnitude too.
    EXPECT_TRUE(timing::ClockText(std::numeric_limits<qint64>::min()).startsWith(u'-'));
}

TEST(TimeText, AFrameShowsItsTimeAtTheExactRateWithItsNumber)
{
    const struct {
        qint64 frame;
        FrameRate rate;
        const char* text;
    } cases[] = {
        {1562, 25, "0:01:02.480 (1562)"},
        {0, 25, "0:00:00.000 (0)"},
        {1, kFilm, "0:00:00.042 (1)"},        // 41.708 ms
        {1000, kFilm, "0:00:41.708 (1000)"},  // not 41.667, as 24 fps would give
        {86314, kFilm, "1:00:00.013 (86314)"}, // an hour of film does not drift
        {3, {30000, 1001}, "0:00:00.100 (3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(timing::FrameCellText(c.frame, c.rate).toStdString(), c.text);
    }
}

// The table and the SubRip export must agree on every time they both show.
TEST(TimeText, TheClockTextIsTheSubRipTimeOfTheSameFrame)
{
    for (const FrameRate rate : {FrameRate(25), kFilm, FrameRate(30000, 1001), FrameRate(60000, 1001)}) {
        for (qint64 frame = 0; frame < 200000; frame += 997) {
            const qint64 ms = timing::FrameToMilliseconds(frame, rate);
            QString srt = captions::SubRipTime(ms).replace(u',', u'.');
            if (srt.startsWith(u'0'))
                srt.remove(0, 1); // SubRip pads the hours to two digits
            ASSERT_EQ(timing::ClockText(ms).toStdString(), srt.toStdString()) << frame << " at " << rate.num << "/" << rate.den;
        }
    }
}

TEST(TimeText, TypedTimesAndFrameNumbersNameAFrame)
{
    const struct {
        const char* typed;
        FrameRate rate;
        std::optional<qint32> frame;
    } cases[] = {
        {"1:02.48", 25, 1562},
        {"62.48", 25, 1562},
        {"0:01:02.480", 25, 1562},
        {"#1562", 25, 1562},
        {"  62,48 ", 25, 1562},          // a decimal comma, blanks around
        {"# 1562", 25, 1562},
        {"62.5", 25, 1563},              // 1562.5: a half rounds up
        {"62.499", 25, 1562},            // 1562.475
        {"62.519999", 25, 1563},         // 1562.99997
        {"62.5000000001", 25, 1563},     // digits past the ninth are dropped
        {"1:5", 25, 1625},               // a one-digit field after a colon
        {"1:00:00", 25, 90000},
        {"0:00:41.708", kFilm, 1000},
        {"41.7", kFilm, 1000},           // 999.80
        {"41.65", kFilm, 999},           // 998.60
        {"0:00:00.000", kFilm, 0},
        {"#0", kFilm, 0},
        {"#2147483647", 25, 2147483647},
        // Not a time or a frame number.
        {"", 25, std::nullopt},
        {"   ", 25, std::nullopt},
        {"abc", 25, std::nullopt},
        {"1:60", 25, std::nullopt},      // 60 seconds after a colon
        {"1:60:00", 25, std::nullopt},
        {"1:005", 25, std::nullopt},
        {"1:2:3:4", 25, std::nullopt},
        {"1:", 25, std::nullopt},
        {":5", 25, std::nullopt},
        {".5", 25, std::nullopt},
        {"62.", 25, std::nullopt},
        {"1.2.3", 25, std::nullopt},
        {"1,2.3", 25, std::nullopt},
        {"-1", 25, std::nullopt},
        {"+1", 25, std::nullopt},
        {"1e3", 25, std::nullopt},
        {"#", 25, std::nullopt},
        {"#-5", 25, std::nullopt},
        {"#12a", 25, std::nullopt},
        {"#2147483648", 25, std::nullopt},
        {"90000000", 25, std::nullopt},  // past the last 32-bit frame
        {"99999999999999999999", 25, std::nullopt},
        {"1:02.48", FrameRate(0, 1), std::nullopt},
        {"#12", FrameRate(0, 1), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(timing::ReadFrameInput(QString::fromLatin1(c.typed), c.rate), c.frame);
    }
}

// What the table shows, typed back, is the frame it was shown for: the
// milliseconds are far finer than half a frame at any video rate.
TEST(TimeText, AShownTimeTypedBackIsItsFrame)
{
    for (const FrameRate rate : {FrameRate(25), kFilm, FrameRate(30000, 1001), FrameRate(60000, 1001), FrameRate(120)}) {
        for (qint64 frame = 0; frame < 500000; frame += 131) {
            const QString shown = timing::ClockText(timing::FrameToMilliseconds(frame, rate));
            ASSERT_EQ(timing::ReadFrameInput(shown, rate), frame) << shown.toStdString() << " at " << rate.num;
        }
    }
}

} // namespace
