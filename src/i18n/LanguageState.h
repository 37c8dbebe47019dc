#pragma once
// The chosen interface language and the character sets, shared by the
// windows, and the routines that apply them.
#include <QString>

class frmMain;

namespace modMain {
extern QString gLanguage;          // the chosen language's name in capitals, "---" for none yet
extern qint16 gSubtitleCharset;    // character set of the caption list and the preview
extern qint16 gInterfaceCharset;   // character set of the translated controls

// Asks for the interface language at the first start (English until the
// language dialog exists).
void ShowLanguageDialog(frmMain* form);
// Loads the texts of the chosen language and puts them on the controls.
void ApplyTranslation(frmMain* form);
// Selects the working character set in the language dialog's list.
void SyncCharsetList();
} // namespace modMain
