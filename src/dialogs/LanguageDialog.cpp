#include "dialogs/LanguageDialog.h"

#include "i18n/LanguageState.h"

#include "app/FailureRecord.h"
#include "dialogs/modDialog.h"
#include "i18n/Charsets.h"
#include "i18n/LanguageDialogRules.h"
#include "i18n/LanguageNames.h"
#include "i18n/StringTable.h"
#include "dialogs/frmLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>
#include <optional>

namespace modMain {

namespace {

frmLanguage* gDialog = nullptr;

constexpr int kInterfaceKeys = 94;
constexpr int kFirstNameId = 500;
constexpr int kLastNameId = 510;

// A font's character set has no say over how Qt draws Unicode interface
// texts; the number is kept on the control, where it would choose a decoding.
void SetFontCharset(QWidget* w, qint16 charset)
{
    w->setProperty("fontCharset", int(charset));
}

// The text of `key` in `language`; ids are 16-bit, so a language index that
// takes one out of range has no texts, as one without a name has none.
std::optional<QString> InterfaceText(int language, int key)
{
    const qint64 id = qint64(language) * 1000 + key;
    if (id < std::numeric_limits<qint16>::min() || id > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return i18n::LoadString(int(id));
}

} // namespace

frmLanguage& LanguageDialog()
{
    if (!gDialog) {
        // Known before its Load runs: FillLanguageList fills this dialog's list.
        gDialog = new frmLanguage;
        gDialog->Load();
    }
    return *gDialog;
}

bool LanguageDialogLoaded()
{
    return gDialog != nullptr;
}

void UnloadLanguageDialog()
{
    delete gDialog;
    gDialog = nullptr;
}

void ShowLanguageDialog(TranslatedWindow* form)
{
    frmLanguage& dialog = LanguageDialog();
    dialog.SetMainWindow(form);
    dialog.CentreOnScreen();
    dialog.exec();
}

void ApplyTranslation(TranslatedWindow* form)
{
    // A failure the caller had recorded is forgotten; the last one of these
    // steps is reported at the end.
    gFailure().Clear();
    frmLanguage& dialog = LanguageDialog();
    if (form)
        dialog.SetMainWindow(form);

    // 1. Texts, the selected language read afresh for each key. A key
    // without a text keeps the one it had.
    for (int key = 0; key < kInterfaceKeys; ++key) {
        if (const auto text = InterfaceText(dialog.comLanguage->currentIndex(), key))
            gInterfaceText[std::size_t(key)] = *text;
        else
            gFailure().Set(5, QStringLiteral("A text of the interface language is missing (key %1)").arg(key));
    }
    // The program's own messages follow the language of the interface texts.
    SetLanguageIndex(dialog.comLanguage->currentIndex());

    // 2. The interface's character set; the working one is the user's to choose.
    DetectInterfaceCharset();

    // 3. The dialog's fonts.
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.lblCharset, dialog.lblLanguage, dialog.lblMore,
                                                      dialog.lblWhatsThis, dialog.cmdReset, dialog.cmdOK,
                                                      dialog.comLanguage})
        SetFontCharset(w, gInterfaceCharset);

    // 4. The dialog's texts.
    dialog.ApplyTexts();

    if (form) {
        // 5. The main window's fonts; the menus keep theirs.
        for (QWidget* w : form->TranslatedControls())
            SetFontCharset(w, gInterfaceCharset);

        // 6. The main window's texts.
        form->ApplyTexts();
    }

    // 7. The character set list.
    SyncCharsetList();

    // 8. One fixed English message for whatever failed.
    if (gFailure().IsSet())
        modDialog::MsgBox(form ? form->Widget() : &dialog, QMessageBox::Warning,
                          QStringLiteral("Error while applying translation.\r\n\r\n") + RuntimeErrorLines(gFailure()));
    gFailure().Clear();
}

void FillLanguageList()
{
    frmLanguage& dialog = LanguageDialog();
    for (int id = kFirstNameId; id <= kLastNameId; ++id) {
        const QString name = i18n::LoadString(id).value_or(QString()).toUpper();
        if (name.isEmpty())
            continue;
        const quint16 identifier = i18n::LanguageIdentifier(name);
        const QString display = identifier == 0 ? name : i18n::LanguageDisplayName(identifier);
        dialog.comLanguage->addItem(display);
        gLanguageNames[std::size_t(id - kFirstNameId)] = name;
        gLastLanguage = quint8(id - kFirstNameId);
    }
    dialog.comLanguage->setCurrentIndex(0);
    gFailure().Clear();
}

void SelectSavedLanguage()
{
    if (const auto position = i18n::SavedLanguagePosition(gLanguage, gLanguageNames, gLastLanguage))
        LanguageDialog().comLanguage->setCurrentIndex(*position);
}

namespace {

// The character set of the system's code page; nullopt, with the failure
// recorded, when no code page can be found.
std::optional<qint16> SystemCharset()
{
    const QString codePage = i18n::SystemCodePage();
    if (codePage.isEmpty()) {
        gFailure().Set(5, QStringLiteral("The system's code page cannot be found"));
        return std::nullopt;
    }
    return qint16(i18n::CharsetForCodePage(codePage));
}

} // namespace

bool DetectCharset()
{
    const auto charset = SystemCharset();
    if (charset)
        gInterfaceCharset = gSubtitleCharset = *charset;
    return charset.has_value();
}

bool DetectInterfaceCharset()
{
    const auto charset = SystemCharset();
    if (charset)
        gInterfaceCharset = *charset;
    return charset.has_value();
}

void SyncCharsetList()
{
    frmLanguage& dialog = LanguageDialog();
    const i18n::CharsetShown shown = i18n::ShowCharset(gSubtitleCharset);
    dialog.comCharset->setCurrentIndex(shown.position);
    gSubtitleCharset = shown.charset;
    if (shown.number)
        dialog.txtCharset->setText(*shown.number);
}

} // namespace modMain
