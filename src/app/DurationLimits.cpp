#include "app/DurationLimits.h"

#include "app/Settings.h"

namespace settings {
namespace {

const QString kMinKey = QStringLiteral("MinDuration");
const QString kMaxKey = QStringLiteral("MaxDuration");
const QString kLimitKey = QStringLiteral("TimingLimit");
const QString kImmediateKey = QStringLiteral("ImmediateChange");

// What a duration box could have held: it takes digits only. More than nine
// is no duration anyone typed, only a damaged or hand-edited file.
QString BoxText(const QString& stored, const QString& fallback)
{
    const QString text = stored.trimmed();
    if (text.isEmpty() || text.size() > 9)
        return fallback;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return fallback;
    return text;
}

bool Option(const QString& key, bool fallback)
{
    return ToBool(Read(key, BoolText(fallback))).value_or(fallback);
}

} // namespace

DurationLimits ReadDurationLimits()
{
    const DurationLimits design;
    DurationLimits limits;
    limits.minText = BoxText(Read(kMinKey, design.minText), design.minText);
    limits.maxText = BoxText(Read(kMaxKey, design.maxText), design.maxText);
    limits.limitOn = Option(kLimitKey, design.limitOn);
    limits.immediate = Option(kImmediateKey, design.immediate);
    return limits;
}

void SaveDurationLimits(const DurationLimits& limits)
{
    Save(kMinKey, limits.minText);
    Save(kMaxKey, limits.maxText);
    Save(kLimitKey, BoolText(limits.limitOn));
    Save(kImmediateKey, BoolText(limits.immediate));
}

} // namespace settings
