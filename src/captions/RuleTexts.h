#pragma once
// What a broken timing rule is called where it is shown: one line naming the
// rule, the caption's value and the rule's, in the current language.
#include "captions/RuleCheck.h"

#include <QString>

namespace captions {

// One line for each rule of `shown` that `check` breaks, in the order of the
// Rule bits, joined by line feeds; empty when it breaks none of them.
QString BrokenRulesText(int shown, const CaptionCheck& check, const timing::TimingRules& rules);

} // namespace captions
