// The position line's clock: smooth between the player's reports, never in
// the next frame before the player shows it, never back while playing, and
// on the frame exactly when paused.
#include "waveform/PositionClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using waveform::PositionClock;

constexpr qint64 kMs = 1'000'000;

// One step of a case: at `ms`, either the player reports `frame` (and
// whether it plays), or the line is read and must lie in [low, high].
struct Step {
    double ms;
    qint32 frame; // -1: a reading
    bool playing;
    double low, high;
};
struct ClockCase {
    const char* name;
    std::vector<Step> steps;
    double speed = 1; // the player's
};
void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

Step Report(double ms, qint32 frame, bool playing = true) { return {ms, frame, playing, 0, 0}; }
Step Read(double ms, double low, double high) { return {ms, -1, false, low, high}; }
Step Read(double ms, double exactly) { return {ms, -1, false, exactly, exactly}; }

class ClockCases : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockCases, LineLiesWhereExpected)
{
    PositionClock clock;
    clock.SetSpeed(GetParam().speed);
    for (const Step& s : GetParam().steps) {
        const qint64 now = qint64(std::llround(s.ms * kMs));
        if (s.frame >= 0) {
            clock.Update(s.frame, s.playing, 25, now);
            continue;
        }
        const double at = clock.Position(now);
        EXPECT_GE(at, s.low) << "at " << s.ms << " ms";
        EXPECT_LE(at, s.high) << "at " << s.ms << " ms";
    }
}

// 25 fps: a frame lasts 40 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockCases,
    ::testing::Values(
        ClockCase{"PausedStaysOnTheFrame", {Report(0, 10, false), Read(0, 10), Read(500, 10)}},
        ClockCase{"PlayingMovesOnWithinTheFrame",
                  {Report(0, 10), Read(0, 10), Read(20, 10.49, 10.51), Read(30, 10.74, 10.76)}},
        // The player is late with the next frame: the line waits short of it.
        ClockCase{"NeverIntoTheNextFrameBeforeItIsShown",
                  {Report(0, 10), Read(60, 10.99, PositionClock::kBelowNext + 10), Read(200, 10.99, 10.9991)}},
        // Polling saw frame 11 at 45 ms; it appeared at 40 ms, on the pace.
        ClockCase{"AFrameSeenLateKeepsThePace", {Report(0, 10), Report(45, 11), Read(50, 11.24, 11.26)}},
        // Seen more than a frame late, the pace is not trusted.
        ClockCase{"AFrameSeenFarTooLateStartsFromNow", {Report(0, 10), Report(100, 11), Read(100, 11), Read(110, 11.24, 11.26)}},
        ClockCase{"ASeekBackWhilePlayingGoesBack", {Report(0, 50), Read(30, 50.7, 50.8), Report(35, 20), Read(35, 20, 20.01)}},
        ClockCase{"PausingSnapsToTheFrame", {Report(0, 10), Read(30, 10.7, 10.8), Report(31, 10, false), Read(31, 10), Read(90, 10)}},
        ClockCase{"PlayingAgainStartsFromTheFrame", {Report(0, 10, false), Report(1000, 10), Read(1000, 10), Read(1020, 10.49, 10.51)}},
        // At half speed a frame lasts 80 ms: the line takes them to cross it,
        // rather than waiting half of them at its end ahead of the sound.
        ClockCase{"HalfSpeedMovesOnAtHalfThePace", {Report(0, 10), Read(40, 10.49, 10.51), Read(70, 10.87, 10.89)}, 0.5},
        // At double speed a frame lasts 20 ms; frame 11, seen 2 ms late, keeps that pace.
        ClockCase{"DoubleSpeedKeepsThePaceOfItsFrames", {Report(0, 10), Read(10, 10.49, 10.51), Report(22, 11), Read(30, 11.49, 11.51)}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Reports polled every 10 ms with some lateness, read every 16 ms as the
// strip redraws: the line never goes back and always lies in the frame the
// player reported last.
TEST(PositionClock, PolledReportsGiveASteadyLineInTheReportedFrame)
{
    PositionClock clock;
    qint32 reported = -1;
    double last = 0;
    for (int ms = 0; ms < 4000; ++ms) {
        const qint32 shown = ms / 40;                // the frame on screen
        const int late = (ms * 7919) % 9;            // the poll sees it 0-8 ms late
        if (ms % 10 == 0) {
            const qint32 seen = (ms - late) < 0 ? 0 : (ms - late) / 40;
            clock.Update(seen, true, 25, qint64(ms) * kMs);
            reported = seen;
        }
        if (ms % 16 == 0) {
            const double at = clock.Position(qint64(ms) * kMs);
            ASSERT_GE(at, last) << "went back at " << ms << " ms";
            ASSERT_EQ(qint32(std::floor(at)), reported) << "at " << ms << " ms";
            ASSERT_LE(reported, shown);
            last = at;
        }
    }
    EXPECT_GT(last, 95) << "the line did not keep up with the frames";
}

} // namespace
