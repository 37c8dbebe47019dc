/*
 * Defines the shared language variables once, with their values before any language is chosen.
 */
#include "i18n/LanguageState.h"

namespace modMain {

// Starts as 101 empty strings; the valid indexes are 0 to 100.
std::array<QString, 101> gLanguageNames;
// Its type reaches 255 but gLanguageNames ends at 100, so a value used as an index into that array
// has to stay at 100 or below.
quint8 gLastLanguage = 0;
// The starting mark is not a name in the table of LanguageNames.cpp, so LanguageIdentifier gives 0
// for it.
QString gLanguage = QStringLiteral("---");
qint16 gSubtitleCharset = 0;
qint16 gInterfaceCharset = 0;

} // namespace modMain
