// Settings > Timing rules...: presets fill the five boxes, a typed value makes
// the rules the user's own, every change is handed on at once, OK remembers
// and Cancel hands back the rules the dialog began with.
#include "dialogs/TimingRulesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

using timing::RulePreset;
using timing::StoredRules;
using timing::TimingRules;

namespace {

TimingRules Shown(const TimingRulesDialog& d)
{
    return {d.txtMinDuration->value(), d.txtMaxDuration->value(), d.txtMinGap->value(), d.txtMaxCps->value(),
            d.txtMaxLine->value()};
}

TEST(TimingRulesDialog, PresetsFillTheBoxesAndATypedValueIsTheUsersOwn)
{
    std::vector<StoredRules> heard;
    TimingRulesDialog dialog(StoredRules{}, [&](const StoredRules& r) { heard.push_back(r); });
    EXPECT_EQ(Shown(dialog), timing::PresetRules(RulePreset::ProgramDefaults));
    const struct {
        RulePreset preset;
        TimingRules values;
    } presets[] = {{RulePreset::Streaming, {833, 7000, 2, 17, 42}}, {RulePreset::Children, {1500, 7000, 2, 13, 37}}};
    for (const auto& p : presets) {
        SCOPED_TRACE(int(p.preset));
        dialog.cboPreset->setCurrentIndex(int(p.preset));
        emit dialog.cboPreset->activated(int(p.preset));
        EXPECT_EQ(Shown(dialog), p.values);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back().InUse(), p.values);
    }
    // Children's values with a longer line: the user's own, handed on at once.
    dialog.txtMaxLine->setValue(40);
    EXPECT_EQ(dialog.cboPreset->currentIndex(), int(RulePreset::Own));
    EXPECT_EQ(heard.back().preset, RulePreset::Own);
    EXPECT_EQ(heard.back().InUse(), (TimingRules{1500, 7000, 2, 13, 40}));
    // Going to a preset and back to one's own finds the own values kept.
    emit dialog.cboPreset->activated(int(RulePreset::Streaming));
    dialog.cboPreset->setCurrentIndex(int(RulePreset::Own));
    emit dialog.cboPreset->activated(int(RulePreset::Own));
    EXPECT_EQ(Shown(dialog), (TimingRules{1500, 7000, 2, 13, 40}));
}

// Ask runs the dialog modally; the step answers it from inside.
void Answer(const std::function<void(TimingRulesDialog&)>& step)
{
    QTimer::singleShot(0, [step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TimingRulesDialog*>(w); d && d->isVisible()) {
                step(*d);
                return;
            }
        ADD_FAILURE() << "the dialog was not shown";
    });
}

TEST(TimingRulesDialog, OkRemembersTheRulesAndCancelHandsBackTheOldOnes)
{
    timing::SaveTimingRules({RulePreset::Streaming, timing::PresetRules(RulePreset::Own)});
    std::vector<StoredRules> heard;
    const auto hear = [&](const StoredRules& r) { heard.push_back(r); };

    Answer([](TimingRulesDialog& d) {
        d.txtMinGap->setValue(3);
        d.reject();
    });
    TimingRulesDialog::Ask(nullptr, hear);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2].InUse(), (TimingRules{833, 7000, 3, 17, 42})); // while open
    EXPECT_EQ(heard.back().preset, RulePreset::Streaming);                           // after Cancel
    EXPECT_EQ(timing::ReadTimingRules().preset, RulePreset::Streaming);

    heard.clear();
    Answer([](TimingRulesDialog& d) {
        d.cboPreset->setCurrentIndex(int(RulePreset::Children));
        emit d.cboPreset->activated(int(RulePreset::Children));
        d.accept();
    });
    TimingRulesDialog::Ask(nullptr, hear);
    EXPECT_EQ(heard.back().preset, RulePreset::Children);
    EXPECT_EQ(timing::ReadTimingRules().preset, RulePreset::Children);
}

} // namespace
