#pragma once
// The chosen interface language and the character sets, shared by the
// windows.
#include <QString>
#include <array>

namespace modMain {
extern std::array<QString, 101> gLanguageNames; // upper-cased names by language index; empty past the last
extern quint8 gLastLanguage;       // index of the last language of the string table
extern QString gLanguage;          // the chosen language's name in capitals, "---" for none yet
extern qint16 gSubtitleCharset;    // character set of the caption list and the preview
extern qint16 gInterfaceCharset;   // character set of the translated controls
} // namespace modMain
