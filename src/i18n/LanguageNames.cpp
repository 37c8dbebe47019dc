/*
 * Ties upper-cased language names, numeric identifiers and Qt locales together in one constant
 * table and answers lookups by scanning it from the top. A name leads to an identifier, the
 * identifier to a locale and the locale to a display name, so the result of one function can be
 * fed to the next. A miss travels the same way: an unknown name gives 0, 0 gives no locale, and no
 * locale gives an empty display name. Nothing here changes after compilation, so the functions can
 * be called in any order.
 */
#include "i18n/LanguageNames.h"

#include <iterator>

namespace i18n {
namespace {

// One row of the table. The first row that matches wins in both searches, so names and identifiers
// must each stay unique; a second row with the same identifier would never be reached by
// LocaleOfLanguageIdentifier.
struct Language {
    // Compared as Latin-1 and case-sensitively, so it has to be written in capitals and in
    // characters that Latin-1 holds.
    const char* name;
    // Must not be 0, which LanguageIdentifier returns for a name it does not find.
    quint16 identifier;
    QLocale::Language language;
    // AnyScript leaves the choice of script to Qt. The Chinese row alone names one, because
    // Chinese is written in more than one Han script and the display name depends on which is
    // meant.
    QLocale::Script script;
    QLocale::Territory territory;
};

// The published LANGID values; the locale is the one each identifier names
// (0x0C04 is Chinese of Hong Kong, 0x2C0A Spanish of Argentina).
constexpr Language kLanguages[] = {
    {"CHINESE", 0x0C04, QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::HongKong},
    {"CZECH", 0x0405, QLocale::Czech, QLocale::AnyScript, QLocale::CzechRepublic},
    {"DANISH", 0x0406, QLocale::Danish, QLocale::AnyScript, QLocale::Denmark},
    {"DUTCH", 0x0413, QLocale::Dutch, QLocale::AnyScript, QLocale::Netherlands},
    {"ENGLISH", 0x0809, QLocale::English, QLocale::AnyScript, QLocale::UnitedKingdom},
    {"FINNISH", 0x040B, QLocale::Finnish, QLocale::AnyScript, QLocale::Finland},
    {"FRENCH", 0x040C, QLocale::French, QLocale::AnyScript, QLocale::France},
    {"GERMAN", 0x0407, QLocale::German, QLocale::AnyScript, QLocale::Germany},
    {"GREEK", 0x0408, QLocale::Greek, QLocale::AnyScript, QLocale::Greece},
    {"HEBREW", 0x040D, QLocale::Hebrew, QLocale::AnyScript, QLocale::Israel},
    {"ITALIAN", 0x0410, QLocale::Italian, QLocale::AnyScript, QLocale::Italy},
    {"JAPANESE", 0x0411, QLocale::Japanese, QLocale::AnyScript, QLocale::Japan},
    {"KOREAN", 0x0412, QLocale::Korean, QLocale::AnyScript, QLocale::SouthKorea},
    {"NORWEGIAN", 0x0414, QLocale::NorwegianBokmal, QLocale::AnyScript, QLocale::Norway},
    {"POLISH", 0x0415, QLocale::Polish, QLocale::AnyScript, QLocale::Poland},
    {"PORTUGUESE", 0x0816, QLocale::Portuguese, QLocale::AnyScript, QLocale::Portugal},
    {"RUSSIAN", 0x0419, QLocale::Russian, QLocale::AnyScript, QLocale::Russia},
    {"SLOVAK", 0x041B, QLocale::Slovak, QLocale::AnyScript, QLocale::Slovakia},
    {"SPANISH", 0x2C0A, QLocale::Spanish, QLocale::AnyScript, QLocale::Argentina},
    {"SWEDISH", 0x041D, QLocale::Swedish, QLocale::AnyScript, QLocale::Sweden},
};

// Counted in the UTF-16 units of QString, not in visible characters.
constexpr int kMaxDisplayName = 255; // what the old result buffer held

} // namespace

// The match is exact: "GREEK" gives 0x0408, while "Greek", "GREEK " with a trailing space and an
// empty string all give 0. The caller has to put the name in capitals first.
quint16 LanguageIdentifier(const QString& upperName)
{
    // QLatin1String lets QString compare itself with the table's bytes directly, without building
    // a temporary QString for each row.
    for (const Language& l : kLanguages)
        if (upperName == QLatin1String(l.name))
            return l.identifier;
    // No row has the identifier 0, so it cannot be mistaken for a language, and
    // LocaleOfLanguageIdentifier turns it into nullopt.
    return 0;
}

// The whole identifier has to match, its regional part included: 0x0809 gives English of the
// United Kingdom, but 0x0409 gives nullopt although it also names a form of English. There is no
// fallback to another region of the same language.
std::optional<QLocale> LocaleOfLanguageIdentifier(quint16 identifier)
{
    // The test against 0 does not depend on the row, and no row holds 0 today. It keeps 0 meaning
    // "no language" even if a row without an identifier were added.
    for (const Language& l : kLanguages)
        if (l.identifier == identifier && identifier != 0)
            return QLocale(l.language, l.script, l.territory);
    // An empty optional rather than a default QLocale, which would stand for a real language and
    // could not be told from a match.
    return std::nullopt;
}

// Takes the locale from the table, asks Qt for the language's own name, then capitalises and
// shortens it. The result depends on the identifier and Qt's locale data, not on the language
// chosen in the program.
QString LanguageDisplayName(quint16 identifier)
{
    // Going through the same lookup keeps the two functions agreed on which identifiers are known.
    const std::optional<QLocale> locale = LocaleOfLanguageIdentifier(identifier);
    // Has to come before the locale is used below, since an empty optional must not be
    // dereferenced.
    if (!locale)
        return QString();
    // The name in its own language reads right whatever the user's desktop
    // language is; CLDR writes most of them in lower case ("español").
    QString name = locale->nativeLanguageName();
    // Only the first UTF-16 unit is raised, the rest is kept as it came: "español" is split into
    // "e" and "spañol" and becomes "Español". The case rules are those of the named language, not
    // of the desktop's locale. Scripts without capitals, such as Hebrew or Japanese, come through
    // unchanged, and an empty name is left empty.
    if (!name.isEmpty())
        name = locale->toUpper(name.left(1)) + name.mid(1);
    // A shorter name is returned whole, since left() cuts only what goes past the limit.
    return name.left(kMaxDisplayName);
}

} // namespace i18n
