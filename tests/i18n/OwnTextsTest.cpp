// Cuewright's own messages beside the interface texts: complete in every
// language, fit for their callers' arguments, and read in the language that
// was loaded last.
#include "i18n/OwnTexts.h"

#include "i18n/StringTable.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

// The loops below run from 0 to just under this value, so a key placed before Count is tested
// without any change here.
constexpr int kKeyCount = int(OwnKey::Count);

OwnKey Key(int k) { return OwnKey(k); }

// The "%n" placeholders of a text, sorted: the callers fill exactly these.
QStringList Placeholders(const QString& text)
{
    // One digit is matched, so "%12" would be found as "%1".
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorting lets a translation put "%2" before "%1". Duplicates stay in the list, so a
    // placeholder used twice in English must be used twice in the translation.
    found.sort();
    return found;
}

TEST(OwnTexts, EveryLanguageOfTheTableHasEveryTextTranslated)
{
    // Without this stop, a count of 0 would skip both loops and pass with nothing checked.
    ASSERT_EQ(i18n::LanguageCount(), 5);
    for (int language = 0; language < i18n::LanguageCount(); ++language) {
        for (int k = 0; k < kKeyCount; ++k) {
            SCOPED_TRACE(testing::Message() << "language " << language << " key " << k);
            const QString english = OwnText(Key(k), 0);
            const QString text = OwnText(Key(k), language);
            EXPECT_FALSE(text.isEmpty());
            EXPECT_EQ(text, text.trimmed());
            // Index 0 is English itself, where both strings are the same text.
            if (language > 0)
                EXPECT_NE(text, english);
            // What the caller fills in and how the message is laid out stay as in English.
            EXPECT_EQ(Placeholders(text), Placeholders(english)) << text.toStdString();
            EXPECT_EQ(text.count(QLatin1String("\r\n")), english.count(QLatin1String("\r\n")));
            // Each "\r\n" holds one "\n", so equal counts mean that no "\n" stands without its
            // "\r".
            EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QLatin1String("\r\n"))); // no bare LF
            EXPECT_EQ(text.count(QLatin1Char('"')), english.count(QLatin1Char('"')));
            if (english.contains(QLatin1String("libmpv")))
                EXPECT_TRUE(text.contains(QLatin1String("libmpv")));
        }
    }
}

TEST(OwnTexts, TheEncodingAdviceNamesTheMenusOfItsLanguage)
{
    for (int language = 0; language < i18n::LanguageCount(); ++language) {
        SCOPED_TRACE(language);
        // Ids are language * 1000 + key: Dutch, index 2, reads 2006 and 2016. Both must exist,
        // since the optional is dereferenced unchecked. The access key mark goes because the
        // message quotes the plain menu name.
        const QString settings = i18n::LoadString(language * 1000 + 6)->remove(QLatin1Char('&'));
        const QString encoding = *i18n::LoadString(language * 1000 + 16);
        const QString text = OwnText(OwnKey::CaptionNotEncodable, language);
        EXPECT_TRUE(text.contains(settings + QStringLiteral(", ") + encoding)) << text.toStdString();
    }
}

TEST(OwnTexts, AnIndexWithoutTextsGivesEnglish)
{
    // One index below the range, the first past the five languages, and one further out.
    for (int language : {-1, 5, 31})
        EXPECT_EQ(OwnText(OwnKey::FileDoesNotExist, language), QStringLiteral("The file \"%1\" does not exist."));
}

class OwnTextsLanguage : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The loaded language is global and outlives the test. Loading English resets the index
        // but also fills the array, so the array is emptied afterwards.
        modMain::LoadInterfaceTexts(0);
        modMain::gInterfaceText.fill(QString());
    }
};

TEST_F(OwnTextsLanguage, FollowTheLanguageLoadedLast)
{
    EXPECT_EQ(modMain::LanguageIndex(), 0);
    EXPECT_EQ(OwnText(OwnKey::ReplaceFileQuestion), OwnText(OwnKey::ReplaceFileQuestion, 0));

    modMain::LoadInterfaceTexts(2);
    EXPECT_EQ(modMain::LanguageIndex(), 2);
    EXPECT_EQ(OwnText(OwnKey::ReplaceFileQuestion), QStringLiteral("%1 bestaat al.\r\nWilt u het vervangen?"));

    // A language without texts changes neither the interface texts nor these.
    for (int missing : {-1, 5, 100000}) {
        // A failed load must leave index 2 in force, not fall back to English.
        EXPECT_FALSE(modMain::LoadInterfaceTexts(missing));
        EXPECT_EQ(modMain::LanguageIndex(), 2);
        EXPECT_EQ(OwnText(OwnKey::ReplaceFileQuestion), OwnText(OwnKey::ReplaceFileQuestion, 2));
    }

    modMain::LoadInterfaceTexts(3);
    EXPECT_EQ(OwnText(OwnKey::FileDoesNotExist), QStringLiteral("Το αρχείο \"%1\" δεν υπάρχει."));
    // Returning to 0 after Greek shows that English can be loaded again, not just be the starting
    // state.
    modMain::LoadInterfaceTexts(0);
    EXPECT_EQ(OwnText(OwnKey::FileDoesNotExist), QStringLiteral("The file \"%1\" does not exist."));
}

} // namespace
