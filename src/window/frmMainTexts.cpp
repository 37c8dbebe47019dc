// Puts the interface texts of the current language onto the main window.
#include "window/frmMain.h"

#include "dialogs/frmReadme.h"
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
    ui->retranslateUi();
    if (ui->mnuVideoFps->isVisible())
        ui->mnuVideoFps->setText(i18n::OwnText(i18n::OwnKey::VideoFrameRateItem).arg(timing::RateText(mVideoRate)));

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
    if (auto* readme = findChild<frmReadme*>(QString(), Qt::FindDirectChildrenOnly))
        readme->ApplyTexts();
}

QList<QWidget*> frmMain::TranslatedControls() const
{
    return {ui->lblCaptioning, ui->lblFrame, ui->lblMax,   ui->lblMin,       ui->lblMode,   ui->lblOptions, ui->lblStatus,
            ui->lblSub,        ui->lblTextFile, ui->lblVideoFile, ui->cmdApply, ui->cmdEnd, ui->cmdNext, ui->chkImmediate,
            ui->chkTiming,     ui->optManual, ui->optPress, ui->optPreview};
}
