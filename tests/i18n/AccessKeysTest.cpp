// Access keys for the buttons of a box: one letter each, none shared, the
// earlier captions choosing first; and the boxes the program shows, in every
// language of the string table, each button with a key of its own.
#include "i18n/AccessKeys.h"

#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using i18n::WithAccessKeys;

TEST(AccessKeys, EachCaptionGetsALetterNoOtherHas)
{
    const struct {
        const char* name;
        QStringList captions;
        QStringList keyed;
    } cases[] = {
        {"first letters", {"Yes", "No"}, {"&Yes", "&No"}},
        {"three buttons", {"Save", "Discard", "Cancel"}, {"&Save", "&Discard", "&Cancel"}},
        {"a letter taken goes to the next", {"Save", "Skip", "Sos"}, {"&Save", "S&kip", "S&os"}},
        {"whatever the case", {"Open", "other"}, {"&Open", "o&ther"}},
        {"an accented letter is passed over", {"Ναι", "Όχι"}, {"&Ναι", "Ό&χι"}},
        {"Greek, three buttons", {"Αποθήκευση", "Απόρριψη", "Άκυρο"}, {"&Αποθήκευση", "Α&πόρριψη", "Ά&κυρο"}},
        {"Spanish", {"Sí", "No"}, {"&Sí", "&No"}},
        {"Dutch", {"Opslaan", "Niet opslaan", "Annuleren"}, {"&Opslaan", "&Niet opslaan", "&Annuleren"}},
        {"a key already marked is kept", {"&Yes", "Yes to &All", "&No"}, {"&Yes", "Yes to &All", "&No"}},
        {"a marked key another took moves", {"&Abort", "&All"}, {"&Abort", "A&ll"}},
        {"an accented mark moves", {"&Ákyro"}, {"Á&kyro"}},
        {"&& is an ampersand", {"Save && close", "&&"}, {"&Save && close", "&&"}},
        {"nothing left to choose", {"A", "a", "B"}, {"&A", "a", "&B"}},
        {"blanks and signs are no keys", {"- 1", "..."}, {"- &1", "..."}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithAccessKeys(c.captions), c.keyed);
    }
}

// The character after the one "&" of `caption`, case-folded; empty when it marks none.
QString KeyOf(const QString& caption)
{
    QString key;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        EXPECT_TRUE(key.isEmpty()) << caption.toStdString() << " marks two keys";
        key = QString(caption[i + 1]).toCaseFolded();
    }
    return key;
}

TEST(AccessKeys, EveryBoxOfTheProgramHasAKeyForEachButtonInEveryLanguage)
{
    using i18n::OwnKey;
    // The buttons in the order the message box gives them their keys: the
    // answers that go ahead first.
    const auto Ok = [](int l) { return *i18n::LoadString(l * 1000 + 66); };
    const auto Cancel = [](int l) { return *i18n::LoadString(l * 1000 + 67); };
    const auto Yes = [](int l) { return *i18n::LoadString(l * 1000 + 68); };
    const auto No = [](int l) { return *i18n::LoadString(l * 1000 + 69); };
    const auto Save = [](int l) { return i18n::OwnText(OwnKey::SaveButton, l); };
    const auto Restore = [](int l) { return i18n::OwnText(OwnKey::RestoreButton, l); };
    const auto Discard = [](int l) { return i18n::OwnText(OwnKey::DiscardButton, l); };
    for (int language = 0; language < i18n::LanguageCount(); ++language) {
        const QList<QStringList> boxes = {
            {Ok(language)},
            {Yes(language), No(language)},
            {Ok(language), Cancel(language)},
            {Save(language), Discard(language), Cancel(language)},
            {Restore(language), Discard(language)},
        };
        for (const QStringList& box : boxes) {
            SCOPED_TRACE(testing::Message() << "language " << language << ": " << box.join(QLatin1Char('/')).toStdString());
            const QStringList keyed = WithAccessKeys(box);
            ASSERT_EQ(keyed.size(), box.size());
            QSet<QString> keys;
            for (qsizetype i = 0; i < keyed.size(); ++i) {
                const QString key = KeyOf(keyed[i]);
                EXPECT_FALSE(key.isEmpty()) << keyed[i].toStdString();
                EXPECT_FALSE(keys.contains(key)) << keyed[i].toStdString();
                keys.insert(key);
                EXPECT_EQ(QString(keyed[i]).remove(QLatin1Char('&')), box[i]); // only the mark is added
            }
        }
    }
}

} // namespace
