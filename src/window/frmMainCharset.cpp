// The main window's working character set: how the caption list, the preview
// and the input boxes turn caption bytes into text and back.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "i18n/Charsets.h"
#include "i18n/LanguageState.h"
#include "i18n/OwnTexts.h"

#include <QLabel>
#include <QListView>

void frmMain::ApplySubtitleCharset()
{
    // The preview holds decoded text, not bytes. It is shown again in the new
    // encoding only while it still shows the caption last taken by
    // GetCaption, decoded as ShowPreview does it; a welcome text or an
    // emptied preview stays as it is. The status line likewise.
    const QByteArray preview = captions::PreviewText(mCaptionText);
    QString shown = mCaptions->shown(preview);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const bool previewShowsCaption = !preview.isEmpty() && lblSub->text() == shown;
    const bool statusShowsFile = !mTextFileShown.isEmpty() && lblTextFile->text() == mTextStatusShown;

    mCaptions->setEncoding(mTextIsUtf8 ? QByteArray("UTF-8") : i18n::EncodingForCharset(modMain::gSubtitleCharset));
    List1->viewport()->update();
    if (previewShowsCaption)
        ShowPreview(preview);
    if (statusShowsFile)
        ShowTextFileStatus();
}

QString frmMain::TextFileStatus() const
{
    QString status = mTextFileShown + QStringLiteral(" (%1)").arg(QString::fromLatin1(mCaptions->encoding()));
    if (mExportLeftOut > 0)
        status += QStringLiteral("; ") + i18n::OwnText(i18n::OwnKey::ExportLeftOut).arg(mExportLeftOut);
    return status;
}

void frmMain::ShowTextFileStatus()
{
    lblTextFile->setText(TextFileStatus());
    mTextStatusShown = lblTextFile->text();
}

void frmMain::RestoreSavedCharset()
{
    // Without a saved value the current one comes back, so nothing changes.
    const QString saved = settings::Read(QStringLiteral("Charset"), QString::number(modMain::gSubtitleCharset));
    if (const auto charset = settings::ToInt16(saved))
        modMain::gSubtitleCharset = *charset;
}
