#pragma once
// Checking captions against the timing rules: pure functions over the lines,
// the rate in use and the rules, asked for one caption at a time (so a view
// works out only the rows it shows) or for the whole list.
#include "timing/FrameRate.h"
#include "timing/TimingRules.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace captions {

enum Rule : int {
    MinDuration = 1,
    MaxDuration = 2,
    MinGap = 4,
    MaxCps = 8,
    MaxLineLength = 16,
    AllRules = 31,
};

// The rules that `rules` checks: those whose value is not 0.
int ActiveRules(const timing::TimingRules& rules);

// Turns a caption's bytes into text (its character set).
using Decoder = std::function<QString(const QByteArray&)>;

// One caption: the rules it breaks and the values they were judged on.
struct CaptionCheck {
    int broken = 0;                   // Rule bits
    std::optional<qint64> durationMs; // both frames known: end time minus start time, as shown
    std::optional<qint64> gapFrames;  // this end and the next caption's start known; negative when they overlap
    std::optional<double> cps;        // characters per second, for a duration above 0
    int characters = 0;               // as a reader counts them
    int longestLine = 0;
};

// The caption in `row` (the next row is the next caption). `which` limits the
// work to the rules asked for and the values they need: the durations are
// always worked out, the characters only for MaxCps and MaxLineLength.
// Untimed and half-timed captions are judged on their lines alone.
CaptionCheck CheckCaption(const QList<QByteArray>& lines, int row, timing::FrameRate rate,
                          const timing::TimingRules& rules, const Decoder& decode, int which = AllRules);

// Every caption, on the rules `rules` checks (the characters are counted only
// when a rule needs them).
struct RuleReport {
    std::vector<CaptionCheck> captions; // one for each line
    int breaking = 0;                   // captions that break at least one rule
};
RuleReport CheckCaptions(const QList<QByteArray>& lines, timing::FrameRate rate, const timing::TimingRules& rules,
                         const Decoder& decode);

// The first caption after `row` that breaks a rule, else the first from the
// top up to `row` (so a search goes round); -1 when none does. Stops at the
// first one found.
int NextBreakingCaption(const QList<QByteArray>& lines, int row, timing::FrameRate rate,
                        const timing::TimingRules& rules, const Decoder& decode);

} // namespace captions
