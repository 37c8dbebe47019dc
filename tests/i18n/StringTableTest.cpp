// The built-in string table in its five languages and the loading of a
// language's texts.
#include "i18n/StringTable.h"

#include "app/Addresses.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr int kKeys = 94;

struct Language {
    int index;
    const char* name;
};
const Language kLanguages[] = {{0, "English"}, {1, "Spanish"}, {2, "Dutch"}, {3, "Greek"}, {4, "Italian"}};
const Language kTranslations[] = {{1, "Spanish"}, {2, "Dutch"}, {3, "Greek"}, {4, "Italian"}};

QString Text(int language, int key)
{
    return i18n::LoadString(language * 1000 + key).value_or(QString());
}

QString English(int key) { return Text(0, key); }

// The access key letters of a caption: the character after each single "&".
QString AccessKeys(const QString& text)
{
    QString keys;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        keys += text[i + 1].toCaseFolded();
    }
    return keys;
}

// The numbers written in a text, in order.
QStringList Numbers(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QStringList found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

TEST(StringTable, EveryLanguageHasItsNameAndAllKeys)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        EXPECT_EQ(i18n::LoadString(500 + language.index), QString::fromLatin1(language.name));
        for (int key = 0; key < kKeys; ++key) {
            const std::optional<QString> text = i18n::LoadString(language.index * 1000 + key);
            ASSERT_TRUE(text.has_value()) << key;
            EXPECT_FALSE(text->isEmpty()) << key;
            EXPECT_EQ(*text, text->trimmed()) << key; // blanks around are added by the window
            EXPECT_FALSE(text->contains(QLatin1String("%1"))) << key; // placeholders are filled on loading
        }
    }
}

TEST(StringTable, IdsOutsideTheTableHaveNoText)
{
    // Names past the fifth language up to the eleventh that is ever read, and
    // ids of no language at all.
    for (int id : {-1, -1000, 505, 506, 510, 511, 999, 5000, 5093, 10000, 32767})
        EXPECT_EQ(i18n::LoadString(id), std::nullopt) << id;
    // Keys past 93 in every language (language 0's 500-504 are the names).
    for (const Language& language : kLanguages) {
        for (int key = kKeys; key < 1000; ++key) {
            const int id = language.index * 1000 + key;
            if (id >= 500 && id <= 504)
                continue;
            EXPECT_EQ(i18n::LoadString(id), std::nullopt) << id;
        }
    }
    // Nothing else hides anywhere in the 16-bit range: 5 x 94 texts and 5 names.
    int entries = 0;
    for (int id = 0; id <= 32767; ++id)
        entries += i18n::LoadString(id).has_value();
    EXPECT_EQ(entries, 475);
}

TEST(StringTable, LanguageNamesRunWithoutGapsFrom500)
{
    // The language list is built from this run: every name has its texts.
    int id = 500;
    for (; i18n::LoadString(id); ++id) {
        const int language = id - 500;
        for (int key = 0; key < kKeys; ++key)
            EXPECT_TRUE(i18n::LoadString(language * 1000 + key).has_value()) << language << '/' << key;
    }
    EXPECT_EQ(id, 505);
}

TEST(StringTable, GivenTextsAreExact)
{
    const struct {
        int id;
        const char* text; // UTF-8
    } cases[] = {
        {0, "&File"},
        {16, "Language and Encoding"},
        {20, "About Cuewright..."},
        {21, "Status"},
        {22, "Welcome to Cuewright."},
        {43, ".Welcome."},
        {53, "The FPS specification here is used only for the automatic caption timing feature. It is used to "
             "convert the millisecond values into frames. If you don't know the source video FPS, leave it in 25."},
        {66, "OK"},
        {72, "This feature works better if the current captions don't have timing. You can remove timing from the "
             "Settings menu"},
        {77, "Actions"},
        {80, "The file you are saving has some captions without timing, therefore it won't be accepted as a valid "
             "subtitle file."},
        {84, "Program author"},
        {93, "To donate, please send check or international money order to:"},
        // The telling rows of the other languages.
        {1000, "&Archivo"},
        {2000, "&Bestand"},
        {3000, "&Αρχείο"},
        {4000, "&File"},
        {1016, "Lenguaje y Codificación"},
        {2016, "Taal en Encodering"},
        {3016, "Γλώσσα και Κωδικοποίηση"},
        {4016, "Lingua e codifica"},
        {1039, "Aplicar"},
        {2039, "Toepassen"},
        {3039, "Εφαρμογή"},
        {4039, "Applica"},
        {1040, "Inico"},
        {2040, "Start"},
        {3040, "Εκκίνηση"},
        {4040, "Avvio"},
        {1043, ".Bienvenido."},
        {2043, ".Welkom."},
        {3043, ".Καλωσήρθατε."},
        {4043, ".Benvenuti."},
        {1066, "Aceptar"},
        {2066, "OK"},
        {3066, "OK"},
        {4066, "OK"},
        {1020, "Acerca de Cuewright..."},
        {4020, "About Cuewright..."},
        // The credit names no person.
        {1084, "Autor del programa"},
        {2084, "Cuewright-vertalers"},
        {3084, "Μεταφραστές του Cuewright"},
        {4084, "Traduttori di Cuewright"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(i18n::LoadString(c.id), QString::fromUtf8(c.text));
    }
    // Greek 85 to 93 are the English texts.
    for (int key = 85; key <= 93; ++key)
        EXPECT_EQ(Text(3, key), English(key)) << key;
}

TEST(StringTable, TheWebsiteTextNamesTheDomainInEveryLanguage)
{
    const QString domain = QString::fromLatin1(addresses::kWebsiteDomain);
    ASSERT_TRUE(QString::fromLatin1(addresses::kWebsite).contains(domain));
    EXPECT_EQ(English(90), QStringLiteral("Please visit %1 for updates and support.").arg(domain));
    for (const Language& language : kLanguages)
        EXPECT_TRUE(Text(language.index, 90).contains(domain)) << language.name;
}

// What a translation must carry over from the English text as it stands: the
// product name, the markers that the caption lines use, the readme's file
// name, the numbers, and "..." on exactly the captions that open a dialog.
TEST(StringTable, TranslationsKeepNamesMarkersNumbersAndEllipses)
{
    const QString kept[] = {QStringLiteral("Cuewright"), QStringLiteral("|"), QStringLiteral("{}{}"),
                            QStringLiteral("Readme.txt")};
    for (const Language& language : kTranslations) {
        for (int key = 0; key < kKeys; ++key) {
            SCOPED_TRACE(testing::Message() << language.name << " key " << key);
            const QString english = English(key);
            const QString text = Text(language.index, key);
            for (const QString& token : kept) {
                if (english.contains(token))
                    EXPECT_TRUE(text.contains(token)) << token.toStdString() << " in " << text.toStdString();
            }
            EXPECT_EQ(text.endsWith(QLatin1String("...")), english.endsWith(QLatin1String("...")))
                << text.toStdString();
            EXPECT_EQ(Numbers(text), Numbers(english)) << text.toStdString();
        }
    }
}

// Access keys: as many "&" marks as the English caption has (the menu bar's
// File, Settings and Help; nothing else), and no two alike among the
// captions of one menu, as the main window builds its menus.
TEST(StringTable, AccessKeysFollowEnglishAndDoNotClashWithinAMenu)
{
    const struct {
        const char* menu;
        std::vector<int> keys;
    } menus[] = {
        {"menu bar", {0, 77, 6, 17}},
        {"File", {1, 2, 3, 4, 5}},
        {"Actions", {9, 12, 13, 14}},
        {"Add caption to list", {10, 11}},
        {"Settings", {85, 7, 15, 16}},
        {"Double click on caption response", {86, 87}},
        {"Source video FPS", {8}},
        {"Help", {18, 19, 20}},
    };
    for (const Language& language : kLanguages) {
        for (int key = 0; key < kKeys; ++key)
            EXPECT_EQ(AccessKeys(Text(language.index, key)).size(), AccessKeys(English(key)).size())
                << language.name << " key " << key << ": " << Text(language.index, key).toStdString();
        for (const auto& menu : menus) {
            SCOPED_TRACE(testing::Message() << language.name << ", " << menu.menu);
            std::map<QChar, int> seen;
            for (int key : menu.keys) {
                for (QChar letter : AccessKeys(Text(language.index, key))) {
                    EXPECT_TRUE(letter.isLetterOrNumber()) << key;
                    const auto [it, fresh] = seen.emplace(letter, key);
                    EXPECT_TRUE(fresh) << "keys " << it->second << " and " << key << " share "
                                       << QString(letter).toStdString();
                }
            }
        }
    }
}

// A text the same as the English one is a text left untranslated, except
// these, which are given so or are the same word in that language.
TEST(StringTable, TranslationsDifferFromEnglishExceptWhereTheWordIsTheSame)
{
    const std::map<int, std::set<int>> sameAsEnglish = {
        {1, {69}},                                     // "No"
        {2, {17, 21, 40, 66}},                         // "&Help", "Status", "Start", "OK"
        {3, {66, 85, 86, 87, 88, 89, 90, 91, 92, 93}}, // "OK", and the About box's texts are English
        {4, {0, 20, 66, 69}},                          // "&File", "About Cuewright...", "OK", "No"
    };
    for (const Language& language : kTranslations) {
        const std::set<int>& allowed = sameAsEnglish.at(language.index);
        for (int key = 0; key < kKeys; ++key) {
            if (allowed.count(key))
                EXPECT_EQ(Text(language.index, key), English(key)) << language.name << " key " << key;
            else
                EXPECT_NE(Text(language.index, key), English(key)) << language.name << " key " << key;
        }
    }
}

TEST(StringTable, GreekTextsAreWrittenInGreek)
{
    // Catches another language's texts pasted in: every Greek text that is
    // not "OK" or one of the English About box texts has Greek letters.
    for (int key = 0; key <= 84; ++key) {
        if (key == 66)
            continue;
        const QString text = Text(3, key);
        const bool greek = std::any_of(text.begin(), text.end(),
                                       [](QChar c) { return c.script() == QChar::Script_Greek; });
        EXPECT_TRUE(greek) << key << ": " << text.toStdString();
    }
}

// Each case starts from an array in a known state and puts it back empty.
class InterfaceTexts : public ::testing::Test {
protected:
    void SetUp() override { modMain::gInterfaceText.fill(QString()); }
    void TearDown() override
    {
        modMain::gInterfaceText.fill(QString());
        modMain::LoadInterfaceTexts(0);
        modMain::gInterfaceText.fill(QString());
    }
};

TEST_F(InterfaceTexts, EachLanguageFillsKeys0To93AndLeavesTheRestEmpty)
{
    for (const Language& language : {kLanguages[1], kLanguages[3], kLanguages[0], kLanguages[4], kLanguages[2]}) {
        SCOPED_TRACE(language.name);
        EXPECT_TRUE(modMain::LoadInterfaceTexts(language.index));
        for (int key = 0; key < kKeys; ++key)
            EXPECT_EQ(modMain::gInterfaceText[key], Text(language.index, key)) << key;
        for (int key = 94; key <= 100; ++key)
            EXPECT_TRUE(modMain::gInterfaceText[key].isEmpty()) << key;
    }
}

TEST_F(InterfaceTexts, AMissingLanguageKeepsTheOldTextsAndReportsIt)
{
    ASSERT_TRUE(modMain::LoadInterfaceTexts(1));
    modMain::gInterfaceText[94] = QStringLiteral("untouched");
    // No language selected (-1), languages not in the table, and one whose
    // ids leave the 16-bit range.
    for (int language : {-1, 5, 31, 40, 100000}) {
        SCOPED_TRACE(language);
        EXPECT_FALSE(modMain::LoadInterfaceTexts(language));
        EXPECT_EQ(modMain::gInterfaceText[0], QStringLiteral("&Archivo"));
        EXPECT_EQ(modMain::gInterfaceText[93], Text(1, 93));
        EXPECT_EQ(modMain::gInterfaceText[94], QStringLiteral("untouched"));
    }
}

TEST_F(InterfaceTexts, BeforeAnyLanguageAMissingOneLeavesTheTextsEmpty)
{
    EXPECT_FALSE(modMain::LoadInterfaceTexts(-1));
    for (const QString& text : modMain::gInterfaceText)
        EXPECT_TRUE(text.isEmpty());
}

} // namespace
