#pragma once
// Settings > Timing rules...: the five delivery rules the captions are
// checked against, picked from a preset or typed as the user's own. Every
// change is handed on at once, so the marks follow while the dialog is
// open; Cancel hands back the rules it started with.
#include "timing/TimingRules.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

class TimingRulesDialog : public QDialog {
    Q_OBJECT
public:
    TimingRulesDialog(const timing::StoredRules& rules, std::function<void(const timing::StoredRules&)> changed,
                      QWidget* parent = nullptr);

    timing::StoredRules Rules() const { return mRules; }

    // Opens the dialog on the remembered rules; on OK they are remembered.
    // `changed` hears every change, and the remembered rules again on Cancel.
    static void Ask(QWidget* parent, std::function<void(const timing::StoredRules&)> changed);

    QComboBox* cboPreset = nullptr;
    QSpinBox* txtMinDuration = nullptr;
    QSpinBox* txtMaxDuration = nullptr;
    QSpinBox* txtMinGap = nullptr;
    QDoubleSpinBox* txtMaxCps = nullptr;
    QSpinBox* txtMaxLine = nullptr;

private:
    void ShowValues(const timing::TimingRules& values);
    void PresetChosen(int index);
    void ValueTyped();

    timing::StoredRules mRules;
    std::function<void(const timing::StoredRules&)> mChanged;
    bool mShowing = false;
};
