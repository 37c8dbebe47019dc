/*
 * Turns a rule preset into its numbers and carries the user's choice to and from the settings.
 * Reading looks the stored name up in one table and checks each of the five numbers on its own
 * against kRuleLimits, so one bad entry costs only itself. Saving goes through the same keys and
 * the same table of names.
 */
#include "timing/TimingRules.h"

#include "app/Settings.h"

#include <array>
#include <cmath>

namespace timing {
namespace {

const QString kPresetKey = QStringLiteral("TimingRules");
const QString kMinKey = QStringLiteral("RuleMinDuration");
const QString kMaxKey = QStringLiteral("RuleMaxDuration");
const QString kGapKey = QStringLiteral("RuleMinGap");
const QString kCpsKey = QStringLiteral("RuleMaxCps");
const QString kLineKey = QStringLiteral("RuleMaxLineLength");

const std::array<std::pair<RulePreset, QLatin1String>, 4> kPresetNames = {{
    {RulePreset::ProgramDefaults, QLatin1String("Defaults")},
    {RulePreset::Streaming, QLatin1String("Streaming")},
    {RulePreset::Children, QLatin1String("Children")},
    {RulePreset::Own, QLatin1String("Own")},
}};

// A stored number within 0..limit, else `fallback`.
double Stored(const QString& key, double fallback, double limit, bool whole)
{
    const std::optional<double> value = settings::ToNumber(settings::Read(key, settings::FormatGeneralNumber(fallback)));
    // The range test is a negated "within", so a NaN, for which both comparisons fail, falls back
    // too. With `whole` set, 2.5 is refused; without it 2.5 is kept.
    if (!value || !(*value >= 0 && *value <= limit) || (whole && *value != std::floor(*value)))
        return fallback;
    return *value;
}

} // namespace

TimingRules PresetRules(RulePreset preset)
{
    switch (preset) {
    case RulePreset::Streaming:
        return {833, 7000, 2, 17, 42};
    case RulePreset::Children:
        return {1500, 7000, 2, 13, 37};
    case RulePreset::ProgramDefaults:
    case RulePreset::Own:
        break;
    }
    // Own shares these numbers with ProgramDefaults, and ReadTimingRules uses them as the fallback
    // for each stored value.
    return {800, 3000, 0, 0, 0};
}

StoredRules ReadTimingRules()
{
    StoredRules stored;
    const QString name = settings::Read(kPresetKey).trimmed();
    // Without a match the preset stays at the ProgramDefaults that StoredRules starts with.
    for (const auto& [preset, presetName] : kPresetNames)
        if (name.compare(presetName, Qt::CaseInsensitive) == 0)
            stored.preset = preset;
    const TimingRules d = PresetRules(RulePreset::Own);
    TimingRules& own = stored.own;
    // The casts to int lose nothing: Stored lets through only whole numbers up to the limit.
    own.minDurationMs = int(Stored(kMinKey, d.minDurationMs, kRuleLimits.minDurationMs, true));
    own.maxDurationMs = int(Stored(kMaxKey, d.maxDurationMs, kRuleLimits.maxDurationMs, true));
    own.minGapFrames = int(Stored(kGapKey, d.minGapFrames, kRuleLimits.minGapFrames, true));
    own.maxCps = Stored(kCpsKey, d.maxCps, kRuleLimits.maxCps, false);
    own.maxLineChars = int(Stored(kLineKey, d.maxLineChars, kRuleLimits.maxLineChars, true));
    return stored;
}

void SaveTimingRules(const StoredRules& rules)
{
    for (const auto& [preset, presetName] : kPresetNames)
        if (preset == rules.preset)
            settings::Save(kPresetKey, presetName);
    // The own values are written whichever preset is in use, so switching to a preset and back
    // keeps them.
    settings::Save(kMinKey, QString::number(rules.own.minDurationMs));
    settings::Save(kMaxKey, QString::number(rules.own.maxDurationMs));
    settings::Save(kGapKey, QString::number(rules.own.minGapFrames));
    settings::Save(kCpsKey, settings::FormatGeneralNumber(rules.own.maxCps));
    settings::Save(kLineKey, QString::number(rules.own.maxLineChars));
}

} // namespace timing
