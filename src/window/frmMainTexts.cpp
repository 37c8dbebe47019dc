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
        {mnuFile->menuAction(), 0}, {mnuOpenText, 1},   {mnuOpenVideo, 2},  {mnuSave, 3},
        {mnuClose, 4},              {mnuExit, 5},       {mnuSettings->menuAction(), 6},
        {mnuFPS->menuAction(), 7},  {mnuWhatsFps, 8},   {mnuAdd->menuAction(), 9},
        {mnuAddBelow, 10},          {mnuAddBottom, 11}, {mnuEdit, 12},      {mnuRemove, 13},
        {mnuReset, 14},             {mnuFont, 15},      {mnuHelp->menuAction(), 17},
        {mnuReadme, 18},            {mnuWebsite, 19},   {mnuAbout, 20},     {mnuActions->menuAction(), 77},
        {mnuDoubleClick->menuAction(), 85}, {mnuWillEdit, 86}, {mnuWillJump, 87},
    };
    for (const auto& [action, key] : actions)
        action->setText(t[key]);
    mnuEncoding->setText(t[16] + QStringLiteral("..."));
    mnuExportSrt->setText(i18n::OwnText(i18n::OwnKey::ExportSubRip));
    mnuRecent->setTitle(i18n::OwnText(i18n::OwnKey::RecentFilesMenu));
    mnuUndo->setText(i18n::OwnText(i18n::OwnKey::UndoItem));
    mnuRedo->setText(i18n::OwnText(i18n::OwnKey::RedoItem));
    if (mnuVideoFps->isVisible())
        mnuVideoFps->setText(i18n::OwnText(i18n::OwnKey::VideoFrameRateItem).arg(timing::RateText(mVideoRate)));

    lblStatus->setText(QLatin1Char(' ') + t[21] + QLatin1Char(' '));
    lblStatus->adjustSize();
    // The welcome texts replace the status lines only while no files are open.
    if (!chkTiming->isEnabled()) {
        lblTextFile->setText(t[22]);
        lblVideoFile->setText(t[23]);
        lblSub->setText(t[43]);
    }
    // The program's own parts of the status lines follow the language; the
    // file names and the texts before them stay as they were shown.
    if (!mTextFileShown.isEmpty() && lblTextFile->text() == mTextStatusShown)
        ShowTextFileStatus();
    ShowVideoFileStatus();
    lblOptions->setText(QLatin1Char(' ') + t[26] + QLatin1Char(' '));
    lblOptions->adjustSize();
    chkTiming->setText(t[27]);
    lblMin->setText(t[28]);
    lblMax->setText(t[29]);
    chkImmediate->setText(t[30]);
    lblFrame->setText(t[31]);
    lblFrame->adjustSize();
    lblCaptioning->setText(QLatin1Char(' ') + t[32] + QLatin1Char(' '));
    lblCaptioning->adjustSize();
    optPress->setText(t[33]);
    optManual->setText(t[34]);
    optPreview->setText(t[35]);
    if (optPress->isChecked())
        lblMode->setText(t[36]);
    else if (optManual->isChecked())
        lblMode->setText(t[37]);
    else if (optPreview->isChecked())
        lblMode->setText(t[38]);
    cmdApply->setText(optPress->isChecked() ? t[39] : t[40]);
    cmdNext->setText(t[41]);
    cmdEnd->setText(t[42]);
    List1->setToolTip(t[71]);
    chkTiming->setToolTip(t[72]);
    txtMin->setToolTip(t[73]);
    txtMax->setToolTip(t[73]);
    chkImmediate->setToolTip(t[74]);
    txtFrame->setToolTip(t[75]);
}

QList<QWidget*> frmMain::TranslatedControls() const
{
    return {lblCaptioning, lblFrame, lblMax,   lblMin,       lblMode,   lblOptions, lblStatus,
            lblSub,        lblTextFile, lblVideoFile, cmdApply, cmdEnd, cmdNext, chkImmediate,
            chkTiming,     optManual, optPress, optPreview};
}
