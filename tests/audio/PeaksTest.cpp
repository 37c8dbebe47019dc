// The peaks without a decoder: samples placed into bins by their time stamps,
// slices that join exactly, the coarser levels, what a view's columns show,
// and the order in which slices are handed out.
#include "audio/Peaks.h"
#include "audio/SliceBins.h"
#include "audio/SlicePlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using audio::PeakBin;
using audio::PeakColumn;
using audio::Peaks;
using audio::Slice;
using audio::SliceBins;
using audio::SlicePlan;

// A block of `count` samples of `value` at `rate`, the first at `start` seconds.
struct Block {
    double start;
    int rate;
    int count;
    float value;
};

std::vector<PeakBin> Binned(qint64 first, qint64 end, const std::vector<Block>& blocks)
{
    SliceBins bins(first, end);
    for (const Block& block : blocks) {
        const std::vector<float> samples(std::size_t(block.count), block.value);
        bins.Add(samples.data(), block.count, block.start, block.rate);
    }
    std::vector<PeakBin> out = bins.Quantised();
    out.resize(std::size_t(std::max<qint64>(end - first, qint64(out.size()))));
    return out;
}

PeakBin Level(float value)
{
    return PeakBin{audio::QuantisedPeak(value), audio::QuantisedPeak(value)};
}

struct PlacementCase {
    const char* name;
    std::vector<Block> blocks;
    // bin -> the value every sample in it had, or nothing for a bin without sound
    std::vector<std::pair<qint64, std::optional<float>>> expected;
};
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class SamplePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SamplePlacement, EachSampleGoesToTheBinOfItsTime)
{
    const PlacementCase& c = GetParam();
    const std::vector<PeakBin> bins = Binned(0, 20, c.blocks);
    for (const auto& [bin, value] : c.expected) {
        SCOPED_TRACE(bin);
        if (value)
            EXPECT_EQ(bins[std::size_t(bin)], Level(*value));
        else
            EXPECT_FALSE(bins[std::size_t(bin)].HasSound());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SamplePlacement,
    ::testing::Values(
        // 1000 Hz: 10 samples a bin. Samples 0-9 of a block at 0.025 s lie
        // in 0.025-0.034: bins 2 and 3, split at the fifth sample.
        PlacementCase{"StraddlingTwoBins", {{0.025, 1000, 10, 0.5f}}, {{1, {}}, {2, 0.5f}, {3, 0.5f}, {4, {}}}},
        // A jump in the stamps stays a gap: nothing is moved up to close it.
        PlacementCase{"GapInTheStamps",
                      {{0.0, 1000, 20, 0.25f}, {0.1, 1000, 20, -0.5f}},
                      {{0, 0.25f}, {1, 0.25f}, {2, {}}, {5, {}}, {9, {}}, {10, -0.5f}, {11, -0.5f}, {12, {}}}},
        // The rate is each block's own: 20 samples span 20 ms at 1 kHz and 10 ms at 2 kHz.
        PlacementCase{"RateOfEachBlock",
                      {{0.0, 1000, 20, 0.5f}, {0.02, 2000, 20, -0.25f}},
                      {{0, 0.5f}, {1, 0.5f}, {2, -0.25f}, {3, {}}}},
        // Samples before the clock's zero have no bin.
        PlacementCase{"BeforeZero", {{-0.015, 1000, 20, 0.75f}}, {{0, 0.75f}, {1, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SliceBins, KeepsOnlyItsOwnBinsAndSaysWhenItsEndIsReached)
{
    SliceBins bins(5, 8);
    const std::vector<float> samples(100, 0.5f);
    // 1 kHz from 0 s: bins 0-9, of which only 5, 6 and 7 are the slice's.
    EXPECT_FALSE(bins.Add(samples.data(), 100, 0.0, 1000));
    EXPECT_EQ(bins.FirstBin(), 5);
    EXPECT_EQ(bins.EndBin(), 8);
    EXPECT_EQ(bins.Quantised(), std::vector<PeakBin>(3, Level(0.5f)));

    SliceBins open(5, -1);
    EXPECT_TRUE(open.Add(samples.data(), 100, 0.0, 1000));
    EXPECT_EQ(open.EndBin(), 10);
}

TEST(SliceBins, SlicesFedTheSameFramesJoinLikeOneSlice)
{
    // Frames of 1024 samples at 44.1 kHz (23.2 ms, never a whole number of
    // bins), a changing signal, each frame given to every slice it touches,
    // as the decoding threads do around a join.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-1, 1);
    std::vector<std::vector<float>> frames(60);
    for (auto& frame : frames) {
        frame.resize(1024);
        for (float& s : frame)
            s = sample(random);
    }
    const auto decode = [&](qint64 first, qint64 end) {
        SliceBins bins(first, end);
        for (std::size_t f = 0; f < frames.size(); ++f)
            bins.Add(frames[f].data(), 1024, 0.3 + f * 1024 / 44100.0, 44100);
        return bins.Quantised();
    };
    const std::vector<PeakBin> whole = decode(0, -1);
    std::vector<PeakBin> joined;
    for (const auto& [first, end] : std::vector<std::pair<qint64, qint64>>{{0, 47}, {47, 48}, {48, 101}, {101, -1}}) {
        std::vector<PeakBin> part = decode(first, end);
        if (end >= 0)
            part.resize(std::size_t(end - first));
        joined.insert(joined.end(), part.begin(), part.end());
    }
    EXPECT_EQ(joined, whole);
}

TEST(QuantisedPeak, FullScaleIs127AndBeyondIsClipped)
{
    EXPECT_EQ(audio::QuantisedPeak(1.0f), 127);
    EXPECT_EQ(audio::QuantisedPeak(-1.0f), -127);
    EXPECT_EQ(audio::QuantisedPeak(3.0f), 127);
    EXPECT_EQ(audio::QuantisedPeak(-3.0f), -127);
    EXPECT_EQ(audio::QuantisedPeak(0.5f), 64);
    EXPECT_EQ(audio::QuantisedPeak(std::nanf("")), 0);
}

// A track of 10 s: a burst of ±100 from 1.00 to 1.20 s, quiet ±2 elsewhere,
// a stretch without sound from 3 to 4 s, and nothing decoded from 6 s on.
std::shared_ptr<Peaks> Track()
{
    auto peaks = std::make_shared<Peaks>(1000);
    std::vector<PeakBin> bins(600, PeakBin{-2, 2});
    for (int b = 100; b < 120; ++b)
        bins[std::size_t(b)] = PeakBin{-100, 100};
    for (int b = 300; b < 400; ++b)
        bins[std::size_t(b)] = PeakBin();
    peaks->Publish(0, bins, 600);
    return peaks;
}

TEST(PeakColumns, ZoomedInEachColumnShowsTheBinUnderIt)
{
    // 2 s across 400 columns: 5 ms a column, two columns a bin.
    const auto columns = Track()->Columns(0.5, 2.5, 400);
    ASSERT_EQ(columns.size(), 400u);
    for (int c = 0; c < 400; ++c) {
        SCOPED_TRACE(c);
        const double t = 0.5 + c * 0.005;
        const bool inBurst = t >= 1.0 && t < 1.2;
        EXPECT_TRUE(columns[std::size_t(c)].sound);
        EXPECT_FALSE(columns[std::size_t(c)].pending);
        EXPECT_EQ(columns[std::size_t(c)].max, inBurst ? 100 : 2);
        EXPECT_EQ(columns[std::size_t(c)].min, inBurst ? -100 : -2);
    }
}

struct ZoomCase {
    double from;
    double to;
    int count;
};
void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.from << " to " << c.to << " s in " << c.count; }

class PeakColumnsAtEveryZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(PeakColumnsAtEveryZoom, BurstGapAndUndecodedPartLieWhereTheyAre)
{
    const ZoomCase z = GetParam();
    const auto columns = Track()->Columns(z.from, z.to, z.count);
    const double width = (z.to - z.from) / z.count;
    // What a column shows lies at most a quarter of a column beyond its
    // edges, or one bin where a column is narrower than a bin.
    const double slack = std::max(width / 4, 1.0 / Peaks::kBinsPerSecond) + 1e-9;
    int checks = 0;
    for (int c = 0; c < z.count; ++c) {
        SCOPED_TRACE(c);
        const PeakColumn& column = columns[std::size_t(c)];
        const double a = z.from + c * width;
        const double b = a + width;
        const auto overlaps = [&](double s, double e) { return a < e + slack && b > s - slack; };
        const auto within = [&](double s, double e) { return a - slack >= s && b + slack <= e; };
        // Every column is checked against what lies wholly under it, or
        // wholly apart from it.
        bool checked = false;
        if (within(1.0, 1.2)) {
            EXPECT_EQ(column.max, 100);
            checked = true;
        }
        if (!overlaps(1.0, 1.2) && !overlaps(3.0, 4.0) && !overlaps(6.0, 10.0) && a >= slack && b <= 10.0 - slack) {
            EXPECT_TRUE(column.sound);
            EXPECT_EQ(column.max, 2);
            EXPECT_EQ(column.min, -2);
            checked = true;
        }
        if (within(3.0, 4.0)) {
            EXPECT_FALSE(column.sound);
            checked = true;
        }
        if (within(6.0, 10.0)) {
            EXPECT_TRUE(column.pending);
            checked = true;
        }
        if (!overlaps(6.0, 10.0))
            EXPECT_FALSE(column.pending);
        if (b <= 0 || a >= 10.0) {
            EXPECT_FALSE(column.sound || column.pending); // outside the track
            checked = true;
        }
        checks += checked ? 1 : 0;
    }
    EXPECT_GE(checks, z.count / 2);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PeakColumnsAtEveryZoom,
                         ::testing::Values(ZoomCase{0, 2, 1000}, ZoomCase{0.0, 10.0, 300}, ZoomCase{-1.0, 12.0, 37},
                                           ZoomCase{0, 300, 500}, ZoomCase{0.95, 1.25, 3}, ZoomCase{4.3, 5.8, 3}),
                         [](const auto& info) { return "Zoom" + std::to_string(info.index); });

TEST(PeakLevels, EachCoarseBinIsTheMinAndMaxOfTheBinsItCovers)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> value(-127, 127);
    std::vector<PeakBin> bins(5003);
    for (PeakBin& bin : bins) {
        if (value(random) > 90)
            continue; // no sound here
        const int a = value(random), b = value(random);
        bin = PeakBin{qint8(std::min(a, b)), qint8(std::max(a, b))};
    }
    Peaks peaks(5003);
    // Published in pieces out of order, as the threads finish them.
    peaks.Publish(2000, std::vector<PeakBin>(bins.begin() + 2000, bins.end()), 5003);
    peaks.Publish(0, std::vector<PeakBin>(bins.begin(), bins.begin() + 2000), 2000);
    for (int level = 1; level < Peaks::kLevels; ++level) {
        SCOPED_TRACE(level);
        const std::vector<PeakBin> coarse = peaks.Bins(level);
        const auto span = qint64(std::llround(Peaks::BinSeconds(level) * Peaks::kBinsPerSecond));
        ASSERT_EQ(qint64(coarse.size()), (5003 + span - 1) / span);
        for (std::size_t i = 0; i < coarse.size(); ++i) {
            PeakBin expected;
            for (qint64 b = qint64(i) * span; b < std::min<qint64>((qint64(i) + 1) * span, 5003); ++b) {
                if (!bins[std::size_t(b)].HasSound())
                    continue;
                expected.min = std::min(expected.min, bins[std::size_t(b)].min);
                expected.max = std::max(expected.max, bins[std::size_t(b)].max);
            }
            ASSERT_EQ(coarse[i], expected) << i;
        }
    }
}

TEST(PeakStore, KnowsWhatIsDecodedAndGrowsWhenTheTrackRunsLonger)
{
    Peaks peaks(100);
    EXPECT_FALSE(peaks.IsComplete());
    peaks.Publish(50, std::vector<PeakBin>(10, PeakBin{-1, 1}), 70); // sound to 60, decoded to 70
    peaks.Publish(0, std::vector<PeakBin>(20, PeakBin{-1, 1}), 20);
    EXPECT_EQ(peaks.Decoded(), (std::vector<audio::BinRange>{{0, 20}, {50, 70}}));
    EXPECT_TRUE(peaks.IsDecoded(55, 70));
    EXPECT_FALSE(peaks.IsDecoded(15, 55));
    peaks.Publish(20, {}, 50);
    EXPECT_EQ(peaks.Decoded(), (std::vector<audio::BinRange>{{0, 70}}));
    peaks.Publish(70, std::vector<PeakBin>(40, PeakBin{-3, 3}), 110);
    EXPECT_EQ(peaks.BinCount(), 110);
    EXPECT_TRUE(peaks.IsComplete());
    EXPECT_EQ(peaks.Bins()[109], (PeakBin{-3, 3}));
    EXPECT_FALSE(peaks.Bins()[65].HasSound());
}

TEST(PeakStore, TwoHoursTakeAboutTwoMegabytes)
{
    const Peaks peaks(2 * 3600 * Peaks::kBinsPerSecond);
    EXPECT_LT(peaks.MemoryBytes(), 2'100'000);
}

TEST(SlicePlan, CoversTheTrackWithoutGapOrOverlapTheLastOpenEnded)
{
    for (const double seconds : {0.0, 0.004, 9.99, 10.0, 10.01, 125.0}) {
        SCOPED_TRACE(seconds);
        const SlicePlan plan(seconds, 10);
        const auto& slices = plan.Slices();
        ASSERT_FALSE(slices.empty());
        EXPECT_EQ(slices.front().firstBin, 0);
        EXPECT_EQ(slices.back().endBin, -1);
        for (std::size_t i = 0; i + 1 < slices.size(); ++i)
            EXPECT_EQ(slices[i].endBin, slices[i + 1].firstBin);
        EXPECT_EQ(plan.Count(), std::max(1, int(std::ceil(seconds / 10 - 1e-9))));
    }
}

std::vector<qint64> Order(SlicePlan& plan)
{
    std::vector<qint64> starts;
    while (const auto slice = plan.Take())
        starts.push_back(slice->firstBin / Peaks::kBinsPerSecond);
    return starts;
}

TEST(SlicePlan, AroundTheFocusFirstThenOnwardsThenFromTheStart)
{
    SlicePlan plan(100, 10); // slices at 0, 10, ... 90 s
    plan.SetFocus(42);       // the 30 s around it: 27 to 57 s
    EXPECT_EQ(Order(plan), (std::vector<qint64>{20, 30, 40, 50, 60, 70, 80, 90, 0, 10}));

    SlicePlan atStart(100, 10);
    EXPECT_EQ(Order(atStart), (std::vector<qint64>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));

    SlicePlan pastTheEnd(100, 10);
    pastTheEnd.SetFocus(500); // beyond the announced length: the open-ended last slice
    EXPECT_EQ(Order(pastTheEnd), (std::vector<qint64>{90, 0, 10, 20, 30, 40, 50, 60, 70, 80}));
}

TEST(SlicePlan, AMovedFocusReordersOnlyWhatIsLeft)
{
    SlicePlan plan(100, 10);
    plan.SetFocus(5);
    ASSERT_EQ(plan.Take()->firstBin, 0);
    ASSERT_EQ(plan.Take()->firstBin, 10 * Peaks::kBinsPerSecond);
    plan.SetFocus(75);
    EXPECT_EQ(plan.Remaining(), 8);
    EXPECT_EQ(Order(plan), (std::vector<qint64>{60, 70, 80, 90, 20, 30, 40, 50}));
}

} // namespace
