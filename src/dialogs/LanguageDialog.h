#pragma once
// The routines that fill the Language and Encoding dialog's lists and apply
// a language to the interface: to the dialog and to the main window, which
// they reach only as a TranslatedWindow.
#include <QList>

class frmLanguage;
class QWidget;

// A window that follows the chosen language and character set.
class TranslatedWindow {
public:
    virtual ~TranslatedWindow() = default;
    virtual QWidget* Widget() = 0;
    // The controls whose font carries the interface character set; the menus keep theirs.
    virtual QList<QWidget*> TranslatedControls() const = 0;
    // Puts the interface texts of gInterfaceText onto the window.
    virtual void ApplyTexts() = 0;
    // Shows the captions in the working character set.
    virtual void ApplySubtitleCharset() = 0;
};

namespace modMain {

// The Language and Encoding dialog, loaded unseen on first use (which fills
// its language list and selects the saved language). It lives for the rest
// of the run, only shown and hidden.
frmLanguage& LanguageDialog();
// Whether the dialog has been loaded.
bool LanguageDialogLoaded();
// Discards the dialog so that the next use loads it afresh, as a new run
// would. Only tests call this; the program keeps it to the end.
void UnloadLanguageDialog();

// Shows the Language and Encoding dialog modally, without owner, and returns
// when its OK hides it. Changes it makes apply to `form`.
void ShowLanguageDialog(TranslatedWindow* form);

// Loads the texts of the language selected in the dialog's list and puts
// them on the dialog and on `form`; reports a failure once, at the end.
void ApplyTranslation(TranslatedWindow* form);

// Fills the dialog's language list from the string table (ids 500-510).
void FillLanguageList();
// Selects the language named by gLanguage in the dialog's list.
void SelectSavedLanguage();
// Makes the character set of the system's code page both the interface and
// the working character set (the first start, Auto-detect). False, with the
// failure recorded and both left as they were, when no code page can be found.
bool DetectCharset();
// The same for the interface character set alone, as the translation does:
// the captions keep the working set the user chose.
bool DetectInterfaceCharset();
// Selects the working character set in the dialog's list, or the
// user-defined entry with the number in its box (lowered to 255).
void SyncCharsetList();
} // namespace modMain
