// Puts the interface texts of the current language onto the main window.
#include "window/frmMain.h"

#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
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
    const std::pair<QAction*, int> actions[] = {
        {ui->mnuFile->menuAction(), 0}, {ui->mnuOpenText, 1},   {ui->mnuOpenVideo, 2},  {ui->mnuSave, 3},
        {ui->mnuClose, 4},              {ui->mnuExit, 5},       {ui->mnuSettings->menuAction(), 6},
        {ui->mnuFPS->menuAction(), 7},  {ui->mnuWhatsFps, 8},   {ui->mnuAdd->menuAction(), 9},
        {ui->mnuAddBelow, 10},          {ui->mnuAddBottom, 11}, {ui->mnuEdit, 12},      {ui->mnuRemove, 13},
        {ui->mnuReset, 14},             {ui->mnuFont, 15},      {ui->mnuHelp->menuAction(), 17},
        {ui->mnuReadme, 18},            {ui->mnuWebsite, 19},   {ui->mnuAbout, 20},     {ui->mnuActions->menuAction(), 77},
        {ui->mnuDoubleClick->menuAction(), 85}, {ui->mnuWillEdit, 86}, {ui->mnuWillJump, 87},
    };
    for (const auto& [action, key] : actions)
        action->setText(t[key]);
    ui->mnuEncoding->setText(t[16] + QStringLiteral("..."));
    ui->mnuExportSrt->setText(i18n::OwnText(i18n::OwnKey::ExportSubRip));
    ui->mnuRecent->setTitle(i18n::OwnText(i18n::OwnKey::RecentFilesMenu));
    ui->mnuUndo->setText(i18n::OwnText(i18n::OwnKey::UndoItem));
    ui->mnuRedo->setText(i18n::OwnText(i18n::OwnKey::RedoItem));
    if (ui->mnuVideoFps->isVisible())
        ui->mnuVideoFps->setText(i18n::OwnText(i18n::OwnKey::VideoFrameRateItem).arg(timing::RateText(mVideoRate)));

    ui->lblStatus->setText(QLatin1Char(' ') + t[21] + QLatin1Char(' '));
    ui->lblStatus->adjustSize();
    // The welcome texts replace the status lines only while no files are open.
    if (!ui->chkTiming->isEnabled()) {
        ui->lblTextFile->setText(t[22]);
        ui->lblVideoFile->setText(t[23]);
        ui->lblSub->setText(t[43]);
    }
    // The program's own parts of the status lines follow the language; the
    // file names and the texts before them stay as they were shown.
    if (!mTextFileShown.isEmpty() && ui->lblTextFile->text() == mTextStatusShown)
        ShowTextFileStatus();
    ShowVideoFileStatus();
    ui->lblOptions->setText(QLatin1Char(' ') + t[26] + QLatin1Char(' '));
    ui->lblOptions->adjustSize();
    ui->chkTiming->setText(t[27]);
    ui->lblMin->setText(t[28]);
    ui->lblMax->setText(t[29]);
    ui->chkImmediate->setText(t[30]);
    ui->lblFrame->setText(t[31]);
    ui->lblFrame->adjustSize();
    ui->lblCaptioning->setText(QLatin1Char(' ') + t[32] + QLatin1Char(' '));
    ui->lblCaptioning->adjustSize();
    ui->optPress->setText(t[33]);
    ui->optManual->setText(t[34]);
    ui->optPreview->setText(t[35]);
    if (ui->optPress->isChecked())
        ui->lblMode->setText(t[36]);
    else if (ui->optManual->isChecked())
        ui->lblMode->setText(t[37]);
    else if (ui->optPreview->isChecked())
        ui->lblMode->setText(t[38]);
    ui->cmdApply->setText(ui->optPress->isChecked() ? t[39] : t[40]);
    ui->cmdNext->setText(t[41]);
    ui->cmdEnd->setText(t[42]);
    ui->List1->setToolTip(t[71]);
    ui->chkTiming->setToolTip(t[72]);
    ui->txtMin->setToolTip(t[73]);
    ui->txtMax->setToolTip(t[73]);
    ui->chkImmediate->setToolTip(t[74]);
    ui->txtFrame->setToolTip(t[75]);
}

QList<QWidget*> frmMain::TranslatedControls() const
{
    return {ui->lblCaptioning, ui->lblFrame, ui->lblMax,   ui->lblMin,       ui->lblMode,   ui->lblOptions, ui->lblStatus,
            ui->lblSub,        ui->lblTextFile, ui->lblVideoFile, ui->cmdApply, ui->cmdEnd, ui->cmdNext, ui->chkImmediate,
            ui->chkTiming,     ui->optManual, ui->optPress, ui->optPreview};
}
