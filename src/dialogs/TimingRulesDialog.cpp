/*
 * Edits a copy of the stored timing rules and passes each change to a callback at once. A chosen
 * preset writes its numbers into the five boxes, and a number typed into a box switches the preset
 * to Own; mShowing keeps the first path from setting off the second. Ask runs the whole cycle:
 * read the stored rules, show the dialog, then save on OK or hand the old rules back on Cancel.
 */
#include "dialogs/TimingRulesDialog.h"

#include "i18n/OwnTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using i18n::OwnKey;
using i18n::OwnText;
using timing::RulePreset;

namespace {

// Serves both the whole-number and the decimal box. The limit comes as a double, and setRange
// turns it into an int for a QSpinBox.
template <class Box>
Box* MakeBox(QWidget* parent, const char* name, double most)
{
    auto* box = new Box(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, most);
    box->setAccelerated(true);
    return box;
}

} // namespace

TimingRulesDialog::TimingRulesDialog(const timing::StoredRules& rules,
                                     std::function<void(const timing::StoredRules&)> changed, QWidget* parent)
    : QDialog(parent), mRules(rules), mChanged(std::move(changed))
{
    setObjectName(QStringLiteral("TimingRulesDialog"));
    setWindowTitle(OwnText(OwnKey::RulesTitle));
    cboPreset = new QComboBox(this);
    cboPreset->setObjectName(QStringLiteral("cboPreset"));
    // The order matters: an entry's index is cast straight to RulePreset and back, so the entries
    // must stand in the order of the enum's values.
    for (OwnKey key : {OwnKey::RulesPresetDefaults, OwnKey::RulesPresetStreaming, OwnKey::RulesPresetChildren,
                       OwnKey::RulesPresetOwn})
        cboPreset->addItem(OwnText(key));
    const timing::TimingRules& most = timing::kRuleLimits;
    txtMinDuration = MakeBox<QSpinBox>(this, "txtMinDuration", most.minDurationMs);
    txtMaxDuration = MakeBox<QSpinBox>(this, "txtMaxDuration", most.maxDurationMs);
    txtMinGap = MakeBox<QSpinBox>(this, "txtMinGap", most.minGapFrames);
    txtMaxCps = MakeBox<QDoubleSpinBox>(this, "txtMaxCps", most.maxCps);
    txtMaxCps->setDecimals(1);
    txtMaxLine = MakeBox<QSpinBox>(this, "txtMaxLine", most.maxLineChars);

    auto* form = new QFormLayout;
    form->addRow(OwnText(OwnKey::RulesPreset), cboPreset);
    form->addRow(OwnText(OwnKey::RulesMinDuration), txtMinDuration);
    form->addRow(OwnText(OwnKey::RulesMaxDuration), txtMaxDuration);
    form->addRow(OwnText(OwnKey::RulesMinGap), txtMinGap);
    form->addRow(OwnText(OwnKey::RulesMaxCps), txtMaxCps);
    form->addRow(OwnText(OwnKey::RulesMaxLine), txtMaxLine);
    auto* note = new QLabel(OwnText(OwnKey::RulesOffNote), this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);

    // The saved rules are shown before the signals are connected, so opening the dialog reports no
    // change.
    cboPreset->setCurrentIndex(int(mRules.preset));
    ShowValues(mRules.InUse());
    // Qt sends activated only for a choice made by the user, so the setCurrentIndex in ValueTyped
    // does not come back through PresetChosen.
    connect(cboPreset, &QComboBox::activated, this, &TimingRulesDialog::PresetChosen);
    for (QSpinBox* box : {txtMinDuration, txtMaxDuration, txtMinGap, txtMaxLine})
        connect(box, &QSpinBox::valueChanged, this, &TimingRulesDialog::ValueTyped);
    connect(txtMaxCps, &QDoubleSpinBox::valueChanged, this, &TimingRulesDialog::ValueTyped);
}

void TimingRulesDialog::ShowValues(const timing::TimingRules& values)
{
    // Each setValue that alters a box sends valueChanged. Without the flag, ValueTyped would run
    // after the first box, read four old numbers beside one new one and turn the preset just
    // chosen into Own.
    mShowing = true;
    txtMinDuration->setValue(values.minDurationMs);
    txtMaxDuration->setValue(values.maxDurationMs);
    txtMinGap->setValue(values.minGapFrames);
    txtMaxCps->setValue(values.maxCps);
    txtMaxLine->setValue(values.maxLineChars);
    mShowing = false;
}

void TimingRulesDialog::PresetChosen(int index)
{
    // Only the preset changes here; the numbers in mRules.own stay as they were.
    mRules.preset = RulePreset(index);
    ShowValues(mRules.InUse());
    if (mChanged)
        mChanged(mRules);
}

// A typed value makes the rules the user's own, starting from those shown.
void TimingRulesDialog::ValueTyped()
{
    if (mShowing)
        return;
    mRules.preset = RulePreset::Own;
    // Reads all five boxes, not just the edited one, so the preset's other numbers are carried
    // over. The values are assigned by position and must follow the field order of TimingRules.
    mRules.own = {txtMinDuration->value(), txtMaxDuration->value(), txtMinGap->value(), txtMaxCps->value(),
                  txtMaxLine->value()};
    cboPreset->setCurrentIndex(int(RulePreset::Own));
    if (mChanged)
        mChanged(mRules);
}

void TimingRulesDialog::Ask(QWidget* parent, std::function<void(const timing::StoredRules&)> changed)
{
    // Kept aside because `changed` may hear many versions before the dialog closes.
    const timing::StoredRules before = timing::ReadTimingRules();
    TimingRulesDialog dialog(before, changed, parent);
    if (dialog.exec() == QDialog::Accepted) {
        timing::SaveTimingRules(dialog.Rules());
        changed(dialog.Rules());
    } else {
        // Escape and the close box also end here, as Qt treats both as a rejection.
        changed(before);
    }
}
