#pragma once
// The automatic timing limit as the user last left it: the two duration boxes
// and the two options beside them, remembered across starts. A user who never
// changed them starts with the design's values.
#include <QString>

namespace settings {

struct DurationLimits {
    QString minText = QStringLiteral("800");  // txtMin
    QString maxText = QStringLiteral("3000"); // txtMax
    bool limitOn = true;   // chkTiming, as it is checked once captions are open
    bool immediate = true; // chkImmediate
    bool operator==(const DurationLimits&) const = default;
};

// The stored values, each checked as its control would hold it: a box text is
// one to nine ASCII digits (blanks around ignored), an option reads as
// settings::ToBool. A value that is absent or does not pass keeps its
// default, the others are still taken.
DurationLimits ReadDurationLimits();
// Writes MinDuration, MaxDuration, TimingLimit and ImmediateChange.
void SaveDurationLimits(const DurationLimits& limits);

} // namespace settings
