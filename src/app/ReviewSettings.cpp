/*
 * Keeps two review choices as texts in the settings store, checking them when they are read, not
 * when they are saved.
 */
#include "app/ReviewSettings.h"

#include "app/Settings.h"

#include <QString>

namespace settings {
namespace {

const QString kReplayKey = QStringLiteral("Review/ReplaySeconds");
const QString kOverlayKey = QStringLiteral("Review/OverlayCaptions");

} // namespace

double ReadReplaySeconds()
{
    const std::optional<double> stored = ToNumber(Read(kReplayKey));
    // Comparing doubles exactly works because the choices survive being written and read as text;
    // a stored 4 matches none and gives 1.
    for (const double choice : kReplaySecondsChoices)
        if (stored && *stored == choice)
            return choice;
    return kDefaultReplaySeconds;
}

void SaveReplaySeconds(double seconds)
{
    Save(kReplayKey, FormatGeneralNumber(seconds));
}

bool ReadOverlayCaptions()
{
    return ToBool(Read(kOverlayKey)).value_or(false);
}

void SaveOverlayCaptions(bool shown)
{
    Save(kOverlayKey, BoolText(shown));
}

} // namespace settings
