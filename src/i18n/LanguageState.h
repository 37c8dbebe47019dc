#pragma once
// The chosen interface language and the character sets, shared by the
// windows, and the routines that fill the language dialog's lists and apply
// a language to the interface.
#include <QString>
#include <array>

class frmLanguage;
class frmMain;

namespace modMain {
extern std::array<QString, 101> gLanguageNames; // upper-cased names by language index; empty past the last
extern quint8 gLastLanguage;       // index of the last language of the string table
extern QString gLanguage;          // the chosen language's name in capitals, "---" for none yet
extern qint16 gSubtitleCharset;    // character set of the caption list and the preview
extern qint16 gInterfaceCharset;   // character set of the translated controls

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
void ShowLanguageDialog(frmMain* form);

// Loads the texts of the language selected in the dialog's list and puts
// them on the dialog and on `form`; reports a failure once, at the end.
void ApplyTranslation(frmMain* form);

// Fills the dialog's language list from the string table (ids 500-510).
void FillLanguageList();
// Selects the language named by gLanguage in the dialog's list.
void SelectSavedLanguage();
// Makes the character set of the system's code page both the interface and
// the working character set. False, with the failure recorded and both left
// as they were, when no code page can be found.
bool DetectCharset();
// Selects the working character set in the dialog's list, or the
// user-defined entry with the number in its box (lowered to 255).
void SyncCharsetList();
} // namespace modMain
