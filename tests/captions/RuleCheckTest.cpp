// The timing rules checker: a list built to break each rule once, the edges
// of each rule at the rates that matter, the values reported, the count, and
// the search for the next caption that breaks a rule.
#include "captions/RuleCheck.h"

#include <gtest/gtest.h>

using namespace captions;
using timing::FrameRate;
using timing::TimingRules;

namespace {

const TimingRules kStreaming = timing::PresetRules(timing::RulePreset::Streaming); // 833, 7000, 2, 17, 42
const Decoder kUtf8 = [](const QByteArray& bytes) { return QString::fromUtf8(bytes); };

QList<QByteArray> Lines(std::initializer_list<const char*> lines)
{
    QList<QByteArray> out;
    for (const char* l : lines)
        out.append(l);
    return out;
}

// At 25 fps a frame is 40 ms. Each caption after the first breaks one rule.
const QList<QByteArray> kEachRuleOnce = Lines({
    "{0}{50}Fine",                                                // 2 s, 50 frames before the next
    "{100}{115}Short",                                            // 0.6 s
    "{200}{400}Long",                                             // 8 s
    "{500}{550}Close",                                            // 1 frame before the next
    "{551}{601}This caption is far too wordy to read",            // 37 characters in 2 s
    "{700}{850}This single line is longer than forty-two chars", // 47 characters on a line
    "{}{}Untimed and very long, but only its line can break a rule",
    "{2000}{}Half-timed",
});

TEST(RuleCheck, AListBuiltToBreakEachRuleOnce)
{
    const RuleReport report = CheckCaptions(kEachRuleOnce, 25, kStreaming, kUtf8);
    ASSERT_EQ(report.captions.size(), size_t(kEachRuleOnce.size()));
    const int expected[] = {0, MinDuration, MaxDuration, MinGap, MaxCps, MaxLineLength, MaxLineLength, 0};
    for (int row = 0; row < kEachRuleOnce.size(); ++row)
        EXPECT_EQ(report.captions[row].broken, expected[row]) << kEachRuleOnce[row].constData();
    EXPECT_EQ(report.breaking, 6);

    // The values each rule was judged on.
    EXPECT_EQ(report.captions[1].durationMs, 600);
    EXPECT_EQ(report.captions[2].durationMs, 8000);
    EXPECT_EQ(report.captions[3].gapFrames, 1);
    EXPECT_EQ(report.captions[0].gapFrames, 50);
    EXPECT_DOUBLE_EQ(*report.captions[4].cps, 18.5);
    EXPECT_EQ(report.captions[5].longestLine, 47);
    EXPECT_EQ(report.captions[6].longestLine, 57);
    // Untimed and half-timed captions have no duration, speed or gap.
    for (int row : {6, 7}) {
        EXPECT_FALSE(report.captions[row].durationMs);
        EXPECT_FALSE(report.captions[row].cps);
        EXPECT_FALSE(report.captions[row].gapFrames);
    }
    EXPECT_FALSE(report.captions[5].gapFrames); // the next one is untimed
}

TEST(RuleCheck, TheEdgesOfEachRule)
{
    const FrameRate film(24000, 1001);
    const struct {
        const char* first;
        const char* next; // the caption after it, for the gap
        FrameRate rate;
        TimingRules rules;
        int broken;
    } cases[] = {
        // Durations on the times as shown: 20 frames at 25 fps are 800 ms.
        {"{0}{20}x", nullptr, 25, {800, 0, 0, 0, 0}, 0},
        {"{0}{19}x", nullptr, 25, {800, 0, 0, 0, 0}, MinDuration},
        {"{0}{21}x", nullptr, 30, {800, 0, 0, 0, 0}, MinDuration},   // 700 ms at 30 fps
        {"{1}{21}x", nullptr, film, {833, 0, 0, 0, 0}, 0},           // 876 - 42 = 834 ms
        {"{1}{20}x", nullptr, film, {833, 0, 0, 0, 0}, MinDuration}, // 792 ms
        {"{100}{90}x", nullptr, 25, {800, 0, 0, 0, 0}, MinDuration}, // an end before the start
        {"{0}{175}x", nullptr, 25, {0, 7000, 0, 0, 0}, 0},
        {"{0}{176}x", nullptr, 25, {0, 7000, 0, 0, 0}, MaxDuration},
        {"{0}{168}x", nullptr, film, {0, 7000, 0, 0, 0}, MaxDuration}, // 7007 ms; 7000 at 24 fps
        // The gap, in frames, to the caption in the next row.
        {"{0}{50}x", "{52}{90}y", 25, {0, 0, 2, 0, 0}, 0},
        {"{0}{50}x", "{51}{90}y", 25, {0, 0, 2, 0, 0}, MinGap},
        {"{0}{50}x", "{50}{90}y", 25, {0, 0, 2, 0, 0}, MinGap},
        {"{0}{50}x", "{40}{90}y", 25, {0, 0, 2, 0, 0}, MinGap},      // they overlap
        {"{0}{50}x", "{51}{}y", 25, {0, 0, 2, 0, 0}, MinGap},        // the next one half-timed
        {"{0}{50}x", "{}{}y", 25, {0, 0, 2, 0, 0}, 0},               // the next one untimed
        {"{0}{}x", "{1}{90}y", 25, {0, 0, 2, 0, 0}, 0},              // no end yet
        // Reading speed: 17 characters in a second is allowed, 18 are not.
        {"{0}{25}12345678901234567", nullptr, 25, {0, 0, 0, 17, 0}, 0},
        {"{0}{25}123456789012345678", nullptr, 25, {0, 0, 0, 17, 0}, MaxCps},
        {"{0}{25}{y:i}1234567|890123456", nullptr, 25, {0, 0, 0, 17, 0}, 0}, // the code and "|" do not count
        {"{0}{25}123456789012345678", nullptr, 25, {0, 0, 0, 18.5, 0}, 0},
        {"{0}{0}123", nullptr, 25, {0, 0, 0, 17, 0}, 0},             // no duration, no speed
        // Line length, on the longest line.
        {"{0}{25}123456789012|1234567890123", nullptr, 25, {0, 0, 0, 0, 13}, 0},
        {"{0}{25}123456789012|12345678901234", nullptr, 25, {0, 0, 0, 0, 13}, MaxLineLength},
        {"{}{}12345678901234", nullptr, 25, {0, 0, 0, 0, 13}, MaxLineLength},
        // A rule of 0 is not checked.
        {"{0}{1}x", "{1}{2}y", 25, {0, 0, 0, 0, 0}, 0},
        // Several at once.
        {"{0}{5}123456789012345678", "{6}{9}y", 25, {800, 7000, 2, 17, 13}, MinDuration | MinGap | MaxCps | MaxLineLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << (c.next ? c.next : "") << " at " << c.rate.num << "/"
                                        << c.rate.den);
        QList<QByteArray> lines{c.first};
        if (c.next)
            lines.append(c.next);
        EXPECT_EQ(CheckCaption(lines, 0, c.rate, c.rules, kUtf8).broken, c.broken);
    }
}

// The table asks for a cell's rules only; characters are not counted when
// neither rule that needs them is asked for.
TEST(RuleCheck, OnlyTheRulesAskedForAreChecked)
{
    const QList<QByteArray> lines = Lines({"{0}{5}123456789012345678901234567890123456789012345", "{6}{9}y"});
    int decoded = 0;
    const Decoder counting = [&decoded](const QByteArray& bytes) {
        ++decoded;
        return QString::fromUtf8(bytes);
    };
    const struct {
        int which;
        int broken;
        bool decodes;
    } cases[] = {
        {AllRules, MinDuration | MinGap | MaxCps | MaxLineLength, true},
        {MinDuration | MaxDuration, MinDuration, false},
        {MinGap, MinGap, false},
        {MaxCps, MaxCps, true},
        {MaxLineLength, MaxLineLength, true},
        {0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.which);
        decoded = 0;
        const CaptionCheck check = CheckCaption(lines, 0, 25, kStreaming, counting, c.which);
        EXPECT_EQ(check.broken, c.broken);
        EXPECT_EQ(decoded > 0, c.decodes);
        EXPECT_EQ(check.durationMs, 200); // always worked out
    }
    EXPECT_EQ(ActiveRules({800, 0, 2, 0, 0}), MinDuration | MinGap);
    EXPECT_EQ(ActiveRules(kStreaming), AllRules);
    EXPECT_EQ(ActiveRules({0, 0, 0, 0, 0}), 0);
}

TEST(RuleCheck, TheNextCaptionThatBreaksARuleGoesRound)
{
    const struct {
        int after;
        int next;
    } cases[] = {
        {-1, 1}, {0, 1}, {1, 2}, {4, 5}, {5, 6}, {6, 1}, {7, 1}, {99, 1}, {-7, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextBreakingCaption(kEachRuleOnce, c.after, 25, kStreaming, kUtf8), c.next) << c.after;

    const QList<QByteArray> clean = Lines({"{0}{50}a", "{100}{150}b"});
    EXPECT_EQ(NextBreakingCaption(clean, -1, 25, kStreaming, kUtf8), -1);
    EXPECT_EQ(NextBreakingCaption({}, -1, 25, kStreaming, kUtf8), -1);
    EXPECT_EQ(NextBreakingCaption(kEachRuleOnce, 0, 25, {0, 0, 0, 0, 0}, kUtf8), -1);
    // The only caption that breaks a rule is found from itself too.
    const QList<QByteArray> one = Lines({"{0}{50}a", "{100}{110}b", "{200}{250}c"});
    for (int after : {0, 1, 2})
        EXPECT_EQ(NextBreakingCaption(one, after, 25, kStreaming, kUtf8), 1) << after;
}

} // namespace
