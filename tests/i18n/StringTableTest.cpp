// The built-in string table and the loading of a language's texts.
#include "i18n/StringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, EveryEnglishKeyHasAText)
{
    for (int key = 0; key <= 93; ++key) {
        const std::optional<QString> text = i18n::LoadString(key);
        ASSERT_TRUE(text.has_value()) << key;
        EXPECT_FALSE(text->isEmpty()) << key;
        EXPECT_EQ(*text, text->trimmed()) << key; // blanks around are added by the window
    }
}

TEST(StringTable, EnglishTextsAreExact)
{
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {0, "&File"},
        {16, "Language and Encoding"},
        {20, "About Cuewright..."},
        {21, "Status"},
        {43, ".Welcome."},
        {53, "The FPS specification here is used only for the automatic caption timing feature. It is used to "
             "convert the millisecond values into frames. If you don't know the source video FPS, leave it in 25."},
        {66, "OK"},
        {72, "This feature works better if the current captions don't have timing. You can remove timing from the "
             "Settings menu"},
        {80, "The file you are saving has some captions withouth timing, therefore it won't be accepted as a valid "
             "subtitle file."},
        {84, "Program author"},
        {90, "Please visit www.cuewright.org for updates and support."},
        {93, "To donate, please send check or international money order to:"},
        {500, "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(i18n::LoadString(c.id), QString::fromLatin1(c.text));
    }
    EXPECT_TRUE(i18n::LoadString(56)->contains(QStringLiteral("{}{}")));
    EXPECT_TRUE(i18n::LoadString(59)->contains(QStringLiteral(" | ")));
}

TEST(StringTable, IdsOutsideTheTableHaveNoText)
{
    // Keys past 93, names past the eleventh language, ids of no language.
    for (int id : {-1, -1000, 94, 100, 499, 511, 999, 1094, 1500, 32767})
        EXPECT_EQ(i18n::LoadString(id), std::nullopt) << id;
}

TEST(StringTable, LanguageNamesRunWithoutGapsFrom500)
{
    // Every name has its 94 texts: the language list is built from this run.
    int id = 500;
    for (; i18n::LoadString(id); ++id) {
        const int language = id - 500;
        for (int key = 0; key <= 93; ++key)
            EXPECT_TRUE(i18n::LoadString(language * 1000 + key).has_value()) << language << '/' << key;
    }
    EXPECT_GE(id, 501);
}

// Each case starts from an array in a known state and puts it back empty.
class InterfaceTexts : public ::testing::Test {
protected:
    void SetUp() override { modMain::gInterfaceText.fill(QString()); }
    void TearDown() override { modMain::gInterfaceText.fill(QString()); }
};

TEST_F(InterfaceTexts, EnglishFillsKeys0To93AndLeavesTheRestEmpty)
{
    EXPECT_TRUE(modMain::LoadInterfaceTexts(0));
    for (int key = 0; key <= 93; ++key)
        EXPECT_EQ(modMain::gInterfaceText[key], *i18n::LoadString(key)) << key;
    for (int key = 94; key <= 100; ++key)
        EXPECT_TRUE(modMain::gInterfaceText[key].isEmpty()) << key;
}

TEST_F(InterfaceTexts, AMissingLanguageKeepsTheOldTextsAndReportsIt)
{
    ASSERT_TRUE(modMain::LoadInterfaceTexts(0));
    modMain::gInterfaceText[94] = QStringLiteral("untouched");
    // No language selected (-1), a language not in the table, and one whose
    // ids leave the 16-bit range.
    for (int language : {-1, 31, 40, 100000}) {
        SCOPED_TRACE(language);
        EXPECT_FALSE(modMain::LoadInterfaceTexts(language));
        EXPECT_EQ(modMain::gInterfaceText[0], QStringLiteral("&File"));
        EXPECT_EQ(modMain::gInterfaceText[93], *i18n::LoadString(93));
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
