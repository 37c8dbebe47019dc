// The main window's working character set: how the caption list and the
// preview turn caption bytes into text.
#include "app/frmMain.h"

#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "i18n/Charsets.h"
#include "i18n/LanguageState.h"

#include <QLabel>
#include <QListView>

void frmMain::ApplySubtitleCharset()
{
    // The preview holds decoded text, not bytes. It is shown again in the new
    // encoding only while it still shows the caption last taken by
    // GetCaption, decoded as ShowPreview does it; a welcome text or an
    // emptied preview stays as it is.
    const QByteArray preview = captions::PreviewText(mCaptionText);
    QString shown = mCaptions->decode(preview);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const bool previewShowsCaption = !preview.isEmpty() && lblSub->text() == shown;

    mCaptions->setEncoding(i18n::EncodingForCharset(modMain::gSubtitleCharset));
    List1->viewport()->update();
    if (previewShowsCaption)
        ShowPreview(preview);
}
