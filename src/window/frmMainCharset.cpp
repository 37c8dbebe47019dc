// The main window's working character set: how the caption list, the preview
// and the input boxes turn caption bytes into text and back.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"
#include "i18n/Charsets.h"
#include "i18n/LanguageState.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "table/CaptionTableView.h"
#include "timing/CaptioningSession.h"
#include "window/OverlayFeed.h"

#include <QLabel>
#include <QListView>

void frmMain::ApplySubtitleCharset()
{
    // The preview holds decoded text, not bytes. It is shown again in the new
    // encoding only while it still shows the caption last taken by
    // GetCaption, decoded as ShowPreview does it; a welcome text or an
    // emptied preview stays as it is. The status line likewise.
    const QByteArray preview = captions::PreviewText(mSession->mCaptionText);
    QString shown = Captions()->shown(preview);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const bool previewShowsCaption = !preview.isEmpty() && ui->lblSub->text() == shown;
    const bool statusShowsFile = !mTextFileShown.isEmpty() && ui->lblTextFile->text() == mTextStatusShown;

    mDocument->SetWorkingEncoding(i18n::EncodingForCharset(modMain::gSubtitleCharset));
    ui->List1->viewport()->update();
    mTable->TextsDecodedAnew();
    if (previewShowsCaption)
        ShowPreview(preview);
    if (statusShowsFile)
        ShowTextFileStatus();
    if (mOverlay) {
        FollowPlayback(true);
        mOverlay->Refresh();
    }
}

QString frmMain::TextFileStatus() const
{
    QString status = modMain::gInterfaceText[48] + QLatin1Char(' ') + mTextFileShown
                     + QStringLiteral(" (%1)").arg(QString::fromLatin1(Captions()->encoding()));
    if (mDocument->ExportLeftOut() > 0)
        status += QStringLiteral("; ")
                  + i18n::OwnText(mDocument->LastExportFormat() == CaptionDocument::ExportFormat::WebVtt
                                      ? i18n::OwnKey::ExportLeftOutWebVtt
                                      : i18n::OwnKey::ExportLeftOut)
                        .arg(mDocument->ExportLeftOut());
    if (!mStatusNote.isEmpty())
        status += QStringLiteral("; ") + mStatusNote;
    return status;
}

void frmMain::ShowStatusNote(const QString& note)
{
    mStatusNote = note;
    if (!mTextFileShown.isEmpty() && ui->lblTextFile->text() == mTextStatusShown)
        ShowTextFileStatus();
}

void frmMain::ShowTextFileStatus()
{
    mTextPrompt = -1;
    ui->lblTextFile->setText(TextFileStatus());
    mTextStatusShown = ui->lblTextFile->text();
    ShowProblemCount();
}

void frmMain::ShowTextPrompt(int key)
{
    mTextPrompt = key;
    mTextStatusShown.clear();
    ui->lblTextFile->setText(modMain::gInterfaceText[key]);
}

void frmMain::RestoreSavedCharset()
{
    // Without a saved value the current one comes back, so nothing changes.
    const QString saved = settings::Read(QStringLiteral("Charset"), QString::number(modMain::gSubtitleCharset));
    if (const auto charset = settings::ToInt16(saved))
        modMain::gSubtitleCharset = *charset;
}
