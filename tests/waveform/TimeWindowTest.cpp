// The strip's time window: pixels to frames and back at whole and NTSC
// rates, the wheel's zoom around the pointer and its limits, and how the
// window follows the position.
#include "waveform/TimeWindow.h"

#include <gtest/gtest.h>

namespace {

using waveform::TimeWindow;

TimeWindow Window(int width, double left, double span, timing::FrameRate rate = 25)
{
    TimeWindow w;
    w.SetWidth(width);
    w.SetRate(rate);
    w.SetSpan(span);
    w.SetLeft(left);
    return w;
}

struct PixelCase {
    const char* name;
    int width;
    double left, span;
    timing::FrameRate rate;
    double x;
    qint32 frame;     // FrameAt(x)
    qint32 edgeFrame; // EdgeFrameAt(x)
};
void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

class FrameUnderPixel : public ::testing::TestWithParam<PixelCase> {};

TEST_P(FrameUnderPixel, IsTheFrameWhoseTimeSpanHoldsIt)
{
    const PixelCase& c = GetParam();
    const TimeWindow w = Window(c.width, c.left, c.span, c.rate);
    EXPECT_EQ(w.FrameAt(c.x), c.frame);
    EXPECT_EQ(w.EdgeFrameAt(c.x), c.edgeFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameUnderPixel,
    ::testing::Values(
        // 10 s over 1000 px at 25 fps: 4 px a frame.
        PixelCase{"LeftEdge", 1000, 0, 10, 25, 0, 0, 0},
        PixelCase{"JustBeforeFrameOne", 1000, 0, 10, 25, 3.99, 0, 1},
        PixelCase{"FrameOneStartsOnItsPixel", 1000, 0, 10, 25, 4, 1, 1},
        PixelCase{"NearerTheNextEdge", 1000, 0, 10, 25, 6.1, 1, 2},
        PixelCase{"RightEdge", 1000, 0, 10, 25, 1000, 250, 250},
        PixelCase{"Scrolled", 1000, 60, 10, 25, 500, 1625, 1625},
        // Frame 1000 at 24000/1001 starts at 41.7083 s, 170.83 px into a window from 40 s.
        PixelCase{"NtscBeforeAFrame", 1000, 40, 10, timing::FrameRate(24000, 1001), 170.8, 999, 1000},
        PixelCase{"NtscOnAFrame", 1000, 40, 10, timing::FrameRate(24000, 1001), 170.84, 1000, 1000},
        PixelCase{"NeverBelowZero", 1000, 0, 10, 25, -50, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every frame's own pixel maps back to that frame, and the pixel just before
// it to the one before: no rounding in the conversion puts a click one frame off.
TEST(TimeWindow, EachFramesPixelGivesThatFrameBack)
{
    const timing::FrameRate rates[] = {25, 30, timing::FrameRate(24000, 1001), timing::FrameRate(30000, 1001),
                                       timing::FrameRate(60000, 1001)};
    for (const timing::FrameRate rate : rates)
        for (const double left : {0.0, 3.3, 3599.97, 7199.5}) {
            const TimeWindow w = Window(1234, left, 2, rate);
            const qint32 first = w.FrameAt(0) + 1;
            for (qint32 frame = first; frame < first + 40; ++frame) {
                SCOPED_TRACE(testing::Message() << rate.num << "/" << rate.den << " from " << left << " frame " << frame);
                EXPECT_EQ(w.FrameAt(w.XOfFrame(frame)), frame);
                EXPECT_EQ(w.FrameAt(w.XOfFrame(frame) - 0.01), frame - 1);
                EXPECT_EQ(w.EdgeFrameAt(w.XOfFrame(frame) + 0.4), frame);
            }
        }
}

struct ZoomCase {
    const char* name;
    double left, span, x, notches;
    double span2;
    double left2;
};
void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }

class WheelZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(WheelZoom, KeepsTheMomentUnderThePointerWithinTheLimits)
{
    const ZoomCase& c = GetParam();
    TimeWindow w = Window(1000, c.left, c.span);
    w.ZoomAt(c.x, c.notches);
    EXPECT_NEAR(w.Span(), c.span2, 1e-9);
    EXPECT_NEAR(w.Left(), c.left2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelZoom,
    ::testing::Values(
        // In by one notch at the middle of 20 s to 30 s: 8 s around 25 s.
        ZoomCase{"InAtTheMiddle", 20, 10, 500, 1, 8, 21},
        ZoomCase{"OutAtTheMiddle", 20, 10, 500, -1, 12.5, 18.75},
        // At a quarter from the left, 22.5 s stays at a quarter.
        ZoomCase{"InOffCentre", 20, 10, 250, 1, 8, 20.5},
        ZoomCase{"InStopsAtTwoSeconds", 20, 10, 500, 30, TimeWindow::kMinSpan, 24},
        ZoomCase{"OutStopsAtFiveMinutes", 200, 10, 500, -40, TimeWindow::kMaxSpan, 55},
        // The window never starts before the sound does.
        ZoomCase{"OutNearTheStartKeepsZero", 1, 10, 900, -10, 10 * 1.25 * 1.25 * 1.25 * 1.25 * 1.25 * 1.25 * 1.25 * 1.25 * 1.25 * 1.25, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FollowCase {
    const char* name;
    double left;
    double position;
    bool playing;
    bool moves;
    double left2;
};
void PrintTo(const FollowCase& c, std::ostream* out) { *out << c.name; }

class FollowThePosition : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowThePosition, MovesOnlyWhenItMust)
{
    const FollowCase& c = GetParam();
    TimeWindow w = Window(1000, c.left, 10);
    EXPECT_EQ(w.Follow(c.position, c.playing), c.moves);
    EXPECT_NEAR(w.Left(), c.left2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowThePosition,
    ::testing::Values(
        // Paused, a position in view stays where the user sees it (a click there seeks to it).
        FollowCase{"PausedInView", 20, 29.5, false, false, 20},
        FollowCase{"PausedAfterIt", 20, 45, false, true, 40},
        FollowCase{"PausedBeforeIt", 20, 3, false, true, 0},
        FollowCase{"PlayingInView", 20, 25, true, false, 20},
        // Playing, a page turns once the position nears the right edge.
        FollowCase{"PlayingNearTheRightEdge", 20, 29.2, true, true, 28.2},
        FollowCase{"PlayingAfterASeekBack", 20, 5, true, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeWindow, SecondsAreLabelledFarEnoughApart)
{
    struct {
        double span;
        double step;
    } const cases[] = {{2, 1}, {10, 1}, {30, 5}, {60, 5}, {120, 10}, {300, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span);
        EXPECT_EQ(Window(1000, 0, c.span).MarkStep(70), c.step);
    }
}

TEST(TimeWindow, TheEndOfTheSoundStaysInView)
{
    TimeWindow w = Window(1000, 0, 10);
    w.SetLength(60);
    w.SetLeft(500);
    EXPECT_NEAR(w.Left(), 59, 1e-9) << "a window starting past the sound shows none of it";
    EXPECT_NEAR(w.XAt(60), 100, 1e-9);
}

} // namespace
