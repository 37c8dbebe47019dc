#pragma once
// The delivery rules a caption is checked against (durations, the gap to the
// next caption, reading speed, line length), the presets a user picks them
// from, and the user's choice remembered in the settings. The rules only
// flag captions; they change none.
#include <QString>

namespace timing {

// A rule whose value is 0 is not checked.
struct TimingRules {
    int minDurationMs = 0;
    int maxDurationMs = 0;
    int minGapFrames = 0; // frames from a caption's end to the next one's start
    double maxCps = 0;    // characters per second
    int maxLineChars = 0; // characters on one line of a caption
    bool operator==(const TimingRules&) const = default;
};

enum class RulePreset {
    ProgramDefaults, // the duration boxes' design values, 800 and 3000 ms; nothing else checked
    Streaming,       // 833 ms, 7 s, 2 frames, 17 cps, 42 characters
    Children,        // 1.5 s, 7 s, 2 frames, 13 cps, 37 characters
    Own,             // the user's own values
};

// The values of a preset; for Own, the program's defaults (what a user's own
// values start from).
TimingRules PresetRules(RulePreset preset);

// The highest value each rule takes; a stored value beyond it is refused.
inline constexpr TimingRules kRuleLimits{600000, 600000, 1000, 1000, 1000};

// The rules as remembered: the preset in use and the user's own values,
// kept while a preset is in use.
struct StoredRules {
    RulePreset preset = RulePreset::ProgramDefaults;
    TimingRules own = PresetRules(RulePreset::Own);
    TimingRules InUse() const { return preset == RulePreset::Own ? own : PresetRules(preset); }
    bool operator==(const StoredRules&) const = default;
};

// TimingRules (the preset's name) and RuleMinDuration, RuleMaxDuration,
// RuleMinGap, RuleMaxCps and RuleMaxLineLength. A value that is absent,
// is not a number, is negative or beyond kRuleLimits (or not whole, but for
// the reading speed) keeps the program's default; an unknown preset name
// reads as the program's defaults.
StoredRules ReadTimingRules();
void SaveTimingRules(const StoredRules& rules);

} // namespace timing
