// Puts the interface texts of the current language onto the main window.
#include "window/frmMain.h"

#include "dialogs/frmReadme.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "window/ReadyToTime.h"
#include "table/CaptionTableView.h"
#include "window/WaveformPane.h"
#include "timing/FrameRate.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

void frmMain::ApplyTexts()
{
    const auto& t = modMain::gInterfaceText;
    ui->retranslateUi();
    ui->tblCaptions->Retranslate();
    mWaveform->ApplyTexts();
    if (ui->mnuVideoFps->isVisible())
        ui->mnuVideoFps->setText(i18n::OwnText(i18n::OwnKey::VideoFrameRateItem).arg(timing::RateText(mVideoRate)));

    // Each status line shows what it showed, in the new language: the file it
    // names, or the text in its place. The welcome text comes back to the
    // preview only while nothing is open.
    mReady->Retranslate(mStatusNote);
    if (mTextPrompt >= 0)
        ShowTextPrompt(mTextPrompt);
    else if (!mTextFileShown.isEmpty() && ui->lblTextFile->text() == mTextStatusShown)
        ShowTextFileStatus();
    if (mVideoPrompt >= 0)
        ShowVideoPrompt(mVideoPrompt);
    else
        ShowVideoFileStatus();
    if (mTextFileShown.isEmpty() && mVideoFileShown.isEmpty())
        ui->lblSub->setText(t[43]);
    if (auto* readme = findChild<frmReadme*>(QString(), Qt::FindDirectChildrenOnly))
        readme->ApplyTexts();
}

void frmMain::LeaveWelcome()
{
    if (ui->lblSub->text() == modMain::gInterfaceText[43])
        ui->lblSub->clear();
}

QList<QWidget*> frmMain::TranslatedControls() const
{
    return {ui->lblCaptioning, ui->lblFrame, ui->lblMax,   ui->lblMin,       ui->lblMode,   ui->lblOptions, ui->lblStatus,
            ui->lblSub,        ui->lblTextFile, ui->lblVideoFile, ui->cmdApply, ui->cmdEnd, ui->cmdNext, ui->chkImmediate,
            ui->chkTiming,     ui->optManual, ui->optPress, ui->optPreview};
}
