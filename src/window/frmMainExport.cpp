// The main window's SubRip export: the timed captions at the rate in use,
// written with the save command's name rule and safe write.
#include "window/frmMain.h"

#include "captions/CaptionFile.h"
#include "captions/CaptionListModel.h"
#include "captions/SubRip.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"

void frmMain::ExportSubRipFile()
{
    if (AskSaveName(QStringLiteral("SubRip Subtitle File|*.srt;"), i18n::OwnText(i18n::OwnKey::ExportSubRipTitle),
                    &captions::SubRipFileName)
            .isEmpty())
        return;
    const captions::SubRipResult srt =
        captions::SubRipBytes(mCaptions->lines(), mFps, [this](const QByteArray& bytes) { return mCaptions->decode(bytes); });
    const captions::SaveResult saved = captions::WriteFileSafely(mFileName, srt.bytes);
    if (!saved.ok) {
        modDialog::MsgBox(this, QMessageBox::Critical, saved.error);
        return;
    }
    mExportLeftOut = srt.leftOut;
    if (!mTextFileShown.isEmpty())
        ShowTextFileStatus();
}
