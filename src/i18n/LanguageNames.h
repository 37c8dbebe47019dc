#pragma once
// The language identifier table: the Windows language identifier (LANGID)
// that goes with an upper-cased language name of the string table, and the
// name the language list shows for an identifier.
#include <QLocale>
#include <QString>
#include <optional>

namespace i18n {

// The identifier of an upper-cased language name ("GREEK" -> 0x0408); 0 for
// a name the table does not hold.
quint16 LanguageIdentifier(const QString& upperName);

// The locale (language, script, territory) of one of the table's identifiers;
// nullopt for any other.
std::optional<QLocale> LocaleOfLanguageIdentifier(quint16 identifier);

// The display name of an identifier: the language's own name for itself,
// first letter in capitals ("Ελληνικά", "Español"), at most 255 characters;
// empty for an identifier the table does not hold.
QString LanguageDisplayName(quint16 identifier);

} // namespace i18n
