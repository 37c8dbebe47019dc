#include "i18n/LanguageState.h"

#include "app/FailureRecord.h"
#include "app/frmMain.h"
#include "dialogs/modDialog.h"
#include "i18n/StringTable.h"

namespace modMain {

QString gLanguage = QStringLiteral("---");
qint16 gSubtitleCharset = 0;
qint16 gInterfaceCharset = 0;

void ShowLanguageDialog(frmMain* form)
{
    ApplyTranslation(form);
}

void ApplyTranslation(frmMain* form)
{
    // Starts a fresh failure record; what the caller had recorded is forgotten.
    gFailure().Clear();
    if (!LoadInterfaceTexts(0))
        gFailure().Set(5, QStringLiteral("A text of the interface language is missing"));
    form->ApplyTexts();
    if (gFailure().IsSet())
        modDialog::MsgBox(form, QMessageBox::Warning,
                          QStringLiteral("Error while applying translation.\r\n\r\n") + RuntimeErrorLines(gFailure()));
    gFailure().Clear();
}

void SyncCharsetList() {}

} // namespace modMain
