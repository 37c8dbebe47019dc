/*
 * Turns the rule bits found for a caption into the text shown for them, each line setting the
 * caption's measured value beside the limit it was judged against.
 */
#include "captions/RuleTexts.h"

#include "app/Settings.h"
#include "i18n/OwnTexts.h"
#include "timing/TimeText.h"

#include <QStringList>

namespace captions {

using i18n::OwnKey;
using i18n::OwnText;

QString BrokenRulesText(int shown, const CaptionCheck& check, const timing::TimingRules& rules)
{
    // A bit has to be in both sets: shown 5 (MinDuration, MinGap) and broken 12 (MinGap, MaxCps)
    // leave 4, so just the gap line is written.
    const int broken = shown & check.broken;
    QStringList lines;
    // The optionals are read without a test, so a set bit must come with the value it was judged
    // on.
    if (broken & MinDuration)
        lines << OwnText(OwnKey::RuleTooShort)
                     .arg(timing::SecondsText(*check.durationMs), timing::SecondsText(rules.minDurationMs));
    if (broken & MaxDuration)
        lines << OwnText(OwnKey::RuleTooLong)
                     .arg(timing::SecondsText(*check.durationMs), timing::SecondsText(rules.maxDurationMs));
    if (broken & MinGap)
        lines << OwnText(OwnKey::RuleGapTooSmall).arg(*check.gapFrames).arg(rules.minGapFrames);
    if (broken & MaxCps)
        lines << OwnText(OwnKey::RuleTooFast)
                     .arg(QString::number(*check.cps, 'f', 1), settings::FormatGeneralNumber(rules.maxCps));
    if (broken & MaxLineLength)
        lines << OwnText(OwnKey::RuleLineTooLong).arg(check.longestLine).arg(rules.maxLineChars);
    return lines.join(u'\n');
}

} // namespace captions
