// The language identifier table and the names the language list shows.
#include "i18n/LanguageNames.h"

#include <gtest/gtest.h>

namespace {

// Follows each language name through the table: name to identifier, identifier to locale,
// identifier to display name. The second test checks what comes back for names and identifiers the
// table does not have: 0, no locale and an empty name.
TEST(LanguageNames, EveryNameHasItsIdentifierAndADisplayName)
{
    const struct {
        const char* name;
        quint16 identifier;
        const char* locale;
        const char* display;
    } cases[] = {
        {"CHINESE", 0x0C04, "zh_HK", "繁體中文"},       {"CZECH", 0x0405, "cs_CZ", "Čeština"},
        {"DANISH", 0x0406, "da_DK", "Dansk"},           {"DUTCH", 0x0413, "nl_NL", "Nederlands"},
        {"ENGLISH", 0x0809, "en_GB", "British English"}, {"FINNISH", 0x040B, "fi_FI", "Suomi"},
        {"FRENCH", 0x040C, "fr_FR", "Français"},        {"GERMAN", 0x0407, "de_DE", "Deutsch"},
        {"GREEK", 0x0408, "el_GR", "Ελληνικά"},         {"HEBREW", 0x040D, "he_IL", "עברית"},
        {"ITALIAN", 0x0410, "it_IT", "Italiano"},       {"JAPANESE", 0x0411, "ja_JP", "日本語"},
        {"KOREAN", 0x0412, "ko_KR", "한국어"},            {"NORWEGIAN", 0x0414, "nb_NO", "Norsk bokmål"},
        {"POLISH", 0x0415, "pl_PL", "Polski"},          {"PORTUGUESE", 0x0816, "pt_PT", "Português europeu"},
        {"RUSSIAN", 0x0419, "ru_RU", "Русский"},        {"SLOVAK", 0x041B, "sk_SK", "Slovenčina"},
        {"SPANISH", 0x2C0A, "es_AR", "Español"},        {"SWEDISH", 0x041D, "sv_SE", "Svenska"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(i18n::LanguageIdentifier(QLatin1String(c.name)), c.identifier);
        const auto locale = i18n::LocaleOfLanguageIdentifier(c.identifier);
        // The next check dereferences the locale, so a missing one ends the test here and the rows
        // after it are not tried.
        ASSERT_TRUE(locale.has_value());
        // The name holds language and region, so a right language with the wrong region fails:
        // SPANISH must give es_AR, not es_ES.
        EXPECT_EQ(locale->name(), QLatin1String(c.locale));
        EXPECT_EQ(i18n::LanguageDisplayName(c.identifier), QString::fromUtf8(c.display));
    }
}

TEST(LanguageNames, OtherNamesAndIdentifiersAreNotInTheTable)
{
    // The lookup is of upper-cased names, exactly.
    for (const char* name : {"KLINGON", "greek", "Greek", " GREEK", "ENGLISH (US)", ""})
        EXPECT_EQ(i18n::LanguageIdentifier(QString::fromUtf8(name)), 0) << name;
    // 0 is what an unknown name gives, so it must lead to no locale and no display name. 0x0409
    // differs from ENGLISH's 0x0809 only in its upper byte, which shows that the whole number has
    // to match.
    for (quint16 identifier : {0x0000, 0x0409, 0x0C0A, 0xFFFF}) {
        EXPECT_FALSE(i18n::LocaleOfLanguageIdentifier(identifier).has_value()) << identifier;
        EXPECT_TRUE(i18n::LanguageDisplayName(identifier).isEmpty()) << identifier;
    }
}

} // namespace
