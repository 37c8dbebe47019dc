#pragma once
// Answers the Language and Encoding dialog while it runs modally: each time
// it is shown, runs the test's step inside it, then presses OK unless the
// step already did.
#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "dialogs/frmLanguage.h"

#include <QPushButton>
#include <QTimer>
#include <functional>

class LanguageDialogAnswer {
public:
    using Step = std::function<void(frmLanguage&)>;

    explicit LanguageDialogAnswer(Step step = {}) : mStep(std::move(step))
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Check(); });
        mTimer.start(5);
    }

    // How many times the dialog was shown and answered.
    int Shown() const { return mShown; }

private:
    void Check()
    {
        if (mBusy || !modMain::LanguageDialogLoaded())
            return;
        frmLanguage& dialog = modMain::LanguageDialog();
        if (!dialog.isVisible())
            return;
        mBusy = true; // the step turns the event loop, which runs this timer too
        ++mShown;
        if (mStep)
            mStep(dialog);
        if (dialog.isVisible())
            dialog.cmdOK->click();
        mBusy = false;
    }

    Step mStep;
    QTimer mTimer;
    int mShown = 0;
    bool mBusy = false;
};
