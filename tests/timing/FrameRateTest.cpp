// The exact frame rate: what a player's reported rate becomes, the menu rate
// it stands for, its header text, frame counts of the limits, frame times,
// the frame nearest to a time or to another rate's frame, and typed rates.
#include "timing/FrameMath.h"
#include "timing/FrameRate.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using timing::FrameRate;

namespace {

// A reported rate near an NTSC rate becomes that fraction, so both 23.976 and 23.976024628 give
// 24000/1001. Other rates are kept to thousandths: 18.367347717 becomes 18367/1000. The menu rate
// is a separate, looser match that leaves the fraction alone: 25.004 stays 6251/250 yet stands for
// 25, while 24.98, 0.02 away, stands for none and gives 0.
TEST(FrameRate, ReportedRatesBecomeExactFractions)
{
    const struct {
        double reported;
        FrameRate exact;
        int menu;
        const char* text;
    } cases[] = {
        {25, {25, 1}, 25, "25.000"},
        {25.004, {6251, 250}, 25, "25.004"}, // within 0.01 of a menu rate
        {24.992, {3124, 125}, 25, "24.992"},
        {24.98, {1249, 50}, 0, "24.980"},
        {15, {15, 1}, 15, "15.000"},
        {20, {20, 1}, 20, "20.000"},
        {30, {30, 1}, 30, "30.000"},
        {23.976024628, {24000, 1001}, 0, "23.976"}, // libmpv's float of 24000/1001
        {23.976, {24000, 1001}, 0, "23.976"},
        {24, {24, 1}, 0, "24.000"},
        {29.97002997, {30000, 1001}, 0, "29.970"},
        {29.97, {30000, 1001}, 0, "29.970"},
        {50, {50, 1}, 0, "50.000"},
        {59.94005994, {60000, 1001}, 0, "59.940"},
        {60, {60, 1}, 0, "60.000"},
        {12.5, {25, 2}, 0, "12.500"},
        {18.367347717, {18367, 1000}, 0, "18.367"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reported << " fps");
        const FrameRate rate = FrameRate::FromFps(c.reported);
        // Cross-multiplying compares the values without asking for lowest terms: 25004/1000 and
        // 6251/250 both give 6251000.
        EXPECT_EQ(rate.num * c.exact.den, c.exact.num * rate.den) << rate.num << "/" << rate.den;
        EXPECT_EQ(timing::MenuRate(rate), c.menu);
        EXPECT_EQ(timing::RateText(rate), QLatin1String(c.text));
    }
    // 1e-9 is positive and finite, but it rounds to zero thousandths and so leaves no rate.
    for (double nonsense : {0.0, -25.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e-9})
        EXPECT_FALSE(FrameRate::FromFps(nonsense).IsValid()) << nonsense;
}

// A rate is what a player can report: up to a million frames a second, in
// thousandths or as an NTSC fraction. Read from a file, anything beyond is
// refused, and within it the header text and the frame times are exact.
TEST(FrameRate, OnlyRatesAPlayerCanReportAreValid)
{
    // The cases sit on both sides of each bound: 1001000000/1001 is exactly a million, one more in
    // the numerator is past it, and 1002 is the first denominator refused. The ratio alone does
    // not decide: the largest qint64 over itself equals 1 and is still invalid.
    const struct {
        FrameRate rate;
        bool valid;
    } cases[] = {
        {{25, 1}, true},
        {{24000, 1001}, true},
        {FrameRate::FromFps(1e6), true},
        {FrameRate::FromFps(999999.9), true},
        {FrameRate::FromFps(0.001), true},
        {{1001000000, 1001}, true},
        {{1, 1001}, true},
        {{0, 1}, false},
        {{25, 0}, false},
        {{-25, 1}, false},
        {{1001000001, 1001}, false},
        {{25, 1002}, false},
        {{1, qint64(1) << 53}, false},
        {{qint64(1) << 62, 1}, false},
        {{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate.num << "/" << c.rate.den);
        EXPECT_EQ(c.rate.IsValid(), c.valid);
        if (!c.valid)
            EXPECT_EQ(timing::RateText(c.rate), QLatin1String("0.000"));
    }
    // The last 32-bit frame at the slowest and fastest valid rates. At 1/1001 a frame lasts
    // 1001000 ms, giving about 2.1e15, which fits a qint64 but not 32 bits; at a million a second,
    // 2147483.647 ms rounds up to 2147484.
    const qint64 lastFrame = std::numeric_limits<qint32>::max();
    EXPECT_EQ(timing::RateText({1001000000, 1001}), QLatin1String("1000000.000"));
    EXPECT_EQ(timing::FrameToMilliseconds(lastFrame, {1, 1001}), lastFrame * 1001000);
    EXPECT_EQ(timing::FrameToMilliseconds(lastFrame, {1001000000, 1001}), 2147484);
}

// Limits round down even when the next frame is very close: 250 ms at 24000/1001 is 5.99 frames
// and gives 5. Exact results must survive this, since a quotient a hair under 24 for 1001 ms would
// lose a whole frame.
TEST(FrameRate, LimitsFloorAtAnyRate)
{
    const struct {
        double ms;
        FrameRate rate;
        qint16 frames;
    } cases[] = {
        {800, {24000, 1001}, 19},  // 19.18
        {3000, {24000, 1001}, 71}, // 71.93
        {250, {24000, 1001}, 5},
        {1001, {24000, 1001}, 24}, // exactly 24: no rounding down below it
        {1001, {30000, 1001}, 30},
        {800, {30000, 1001}, 23},  // 23.98
        {3000, {30000, 1001}, 89}, // 89.91
        {800, {50, 1}, 40},
        {3000, {50, 1}, 150},
        {800, {60000, 1001}, 47},  // 47.95
        {3000, {60000, 1001}, 179},
        {10000, {60000, 1001}, 599},
        {800, {25, 1}, 20},
        {250, {30, 1}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.rate.num << "/" << c.rate.den);
        EXPECT_EQ(timing::DurationToFrames(c.ms, c.rate), c.frames);
    }
}

// The exact ties show the direction: 500.5 ms gives 501, where rounding half to even would give
// 500. The cases an hour in show why the fraction matters: frame 86314 falls at 3600013 ms at
// 24000/1001, but at 3600017 ms at 2997/125, which is 23.976 taken literally.
TEST(FrameRate, FrameTimesRoundToTheNearestMillisecondAHalfUp)
{
    const struct {
        qint64 frame;
        FrameRate rate;
        qint64 ms;
    } cases[] = {
        {0, {25, 1}, 0},
        {1, {25, 1}, 40},
        {1, {30, 1}, 33},             // 33.33
        {2, {30, 1}, 67},             // 66.67
        {12, {24000, 1001}, 501},     // 500.5 exactly
        {1, {24000, 1001}, 42},       // 41.71
        {86313, {24000, 1001}, 3599971}, // an hour in: no drift from 23.976
        {86314, {2997, 125}, 3600017},   // what 23.976 itself would give
        {30, {60000, 1001}, 501},     // 500.5 exactly
        {215784, {60000, 1001}, 3599996}, // 3599.9964 s
        {107892, {30000, 1001}, 3599996},
        {1, {60, 1}, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " at " << c.rate.num << "/" << c.rate.den);
        EXPECT_EQ(timing::FrameToMilliseconds(c.frame, c.rate), c.ms);
    }
    // An invalid rate gives time 0 instead of dividing by its zero numerator.
    EXPECT_EQ(timing::FrameToMilliseconds(100, FrameRate(0, 1)), 0);
    // 35827185510.78 ms rounded up; the result is far beyond 32 bits, so times need a qint64 even
    // though frames fit a qint32.
    EXPECT_EQ(timing::FrameToMilliseconds(std::numeric_limits<qint32>::max(), {60000, 1001}), 35827185511);
}

// Unlike the limits, which round down, a time goes to its nearest frame, and one with no valid
// frame gives an empty result rather than a clamped one. At 25 fps, 85899345880 ms is exactly
// frame 2147483647; 20 ms more is half a frame further, which rounds up past the range. A negative
// time is refused even where it would round to frame 0, as -1 ms would.
TEST(FrameRate, TheFrameNearestToATimeAHalfUp)
{
    const qint32 kMax = std::numeric_limits<qint32>::max();
    const struct {
        qint64 ms;
        FrameRate rate;
        std::optional<qint32> frame;
    } cases[] = {
        {0, {25, 1}, 0},
        {19, {25, 1}, 0},
        {20, {25, 1}, 1}, // half a frame rounds up
        {60, {25, 1}, 2},
        {1001, {24000, 1001}, 24},
        {521, {24000, 1001}, 12},          // 12.49
        {3600000, {24000, 1001}, 86314},   // 86313.69: the exact rate an hour in
        {3600000, {2997, 125}, 86314},     // 86313.6
        {33, {30, 1}, 1},                  // 0.99
        {85899345880, {25, 1}, kMax},      // the last 32-bit frame
        {85899345900, {25, 1}, std::nullopt},
        {std::numeric_limits<qint64>::max(), {1'001'000'000, 1001}, std::nullopt},
        {-1, {25, 1}, std::nullopt},
        {1000, {0, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.rate.num << "/" << c.rate.den);
        EXPECT_EQ(timing::MillisecondsToFrame(c.ms, c.rate), c.frame);
    }
}

// The frame's time is held and its number changes by the ratio of the rates: frame 250 at 25 fps
// is at 10 s, which is 239.76 frames at 24000/1001, so 240. The result is empty when either rate
// is invalid, the frame is negative or the new number does not fit: the last 32-bit frame doubles
// going from 25 to 50 fps.
TEST(FrameRate, AFrameAtAnotherRateKeepsItsTime)
{
    const struct {
        qint64 frame;
        FrameRate from, to;
        std::optional<qint32> converted;
    } cases[] = {
        {0, {25, 1}, {24000, 1001}, 0},
        {1, {25, 1}, {24000, 1001}, 1},       // 0.96
        {25, {25, 1}, {24000, 1001}, 24},     // 23.98
        {250, {25, 1}, {24000, 1001}, 240},   // 239.76
        {90000, {25, 1}, {24000, 1001}, 86314}, // an hour: 86313.69
        {24, {24000, 1001}, {25, 1}, 25},     // 25.03
        {86314, {24000, 1001}, {25, 1}, 90000}, // 90000.33
        {1, {50, 1}, {25, 1}, 1},             // 0.5 rounds up
        {3, {50, 1}, {25, 1}, 2},             // 1.5
        {12345, {25, 1}, {25, 1}, 12345},
        {1001, {30000, 1001}, {30, 1}, 1002}, // 1002.001
        {std::numeric_limits<qint32>::max(), {25, 1}, {24000, 1001}, 2059524776}, // 2059524776.34
        {std::numeric_limits<qint32>::max(), {25, 1}, {50, 1}, std::nullopt},
        {-1, {25, 1}, {30, 1}, std::nullopt},
        {10, {0, 1}, {30, 1}, std::nullopt},
        {10, {25, 1}, {30, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " from " << c.from.num << "/" << c.from.den << " to "
                                        << c.to.num << "/" << c.to.den);
        EXPECT_EQ(timing::ConvertFrame(c.frame, c.from, c.to), c.converted);
    }
    // Every frame lands within half a frame of its time, both ways.
    const std::pair<FrameRate, FrameRate> pairs[] = {
        {{25, 1}, {24000, 1001}}, {{24000, 1001}, {25, 1}}, {{30000, 1001}, {24, 1}}, {{15, 1}, {60000, 1001}}};
    for (const auto& [from, to] : pairs) {
        // A step of 7 keeps the run short while still landing on many different fractions of a
        // target frame.
        for (qint64 frame = 0; frame < 20000; frame += 7) {
            const auto converted = timing::ConvertFrame(frame, from, to);
            // Stops the test here on an empty result, because the lines below read the value.
            ASSERT_TRUE(converted);
            const double before = double(frame) * from.den / from.num;
            const double after = double(*converted) * to.den / to.num;
            // Both times are in seconds, and the bound is half a frame of the target rate, 0.02 s
            // at 25 fps. The extra 1e-9 absorbs the error of the double arithmetic when a frame
            // falls almost halfway.
            EXPECT_LE(std::abs(after - before), 0.5 * to.den / to.num + 1e-9) << frame;
        }
    }
}

// A typed decimal is matched to the NTSC rates like a reported one, but a typed fraction is only
// reduced: "23.976" gives 24000/1001, while the equal "2997/125" stays. Reduction comes before the
// denominator's limit, or 48000/2002 would be refused for its 2002. Signs, exponents and a bare
// point at either end are refused, though general number parsers often take them.
TEST(FrameRate, TypedRates)
{
    const struct {
        const char* typed;
        std::optional<FrameRate> rate;
    } cases[] = {
        {"25", FrameRate(25, 1)},
        {"  25 ", FrameRate(25, 1)},
        {"23.976", FrameRate(24000, 1001)},
        {"23,976", FrameRate(24000, 1001)},
        {"29.97", FrameRate(30000, 1001)},
        {"12.5", FrameRate(25, 2)},
        {"24000/1001", FrameRate(24000, 1001)},
        {"48000 / 2002", FrameRate(24000, 1001)},
        {"2997/125", FrameRate(2997, 125)}, // a fraction is taken as it is
        {"25 fps", FrameRate(25, 1)},
        {"23.976FPS", FrameRate(24000, 1001)},
        {"", std::nullopt},
        {"fps", std::nullopt},
        {"abc", std::nullopt},
        {"-25", std::nullopt},
        {"+25", std::nullopt},
        {"0", std::nullopt},
        {"0/1", std::nullopt},
        {"25/0", std::nullopt},
        {"1e3", std::nullopt},
        {"25.", std::nullopt},
        {".5", std::nullopt},
        {"23.976.1", std::nullopt},
        {"25/1/1", std::nullopt},
        {"1/2000", std::nullopt},  // no valid rate has such a denominator
        {"2000000", std::nullopt}, // past a million frames a second
        {"\u0662\u0665", std::nullopt},  // digits of another script
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The table holds digits outside ASCII, so the text must be decoded as UTF-8 for them to
        // reach the parser as digits of another script.
        const auto parsed = timing::ParseFrameRate(QString::fromUtf8(c.typed));
        // This must be an ASSERT: if a text that should be refused were parsed, going on would
        // read the empty expected rate below.
        ASSERT_EQ(parsed.has_value(), c.rate.has_value());
        if (parsed) {
            // The terms are compared one by one, so the parser must return lowest terms: "12.5"
            // has to be 25/2, and 12500/1000 would fail.
            EXPECT_EQ(parsed->num, c.rate->num);
            EXPECT_EQ(parsed->den, c.rate->den);
        }
    }
}

} // namespace
