// The working character set through the translation: the captions keep the
// set the user chose when the Language and Encoding dialog applies a
// language, at its first opening after a start and on a change of language,
// while the first start still takes the system's set. Offscreen, with the
// main window on a fake player.
#include "app/Settings.h"
#include "captions/CaptionListModel.h"
#include "dialogs/LanguageDialog.h"
#include "dialogs/frmLanguage.h"
#include "i18n/Charsets.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"
#include "support/LanguageDialogAnswer.h"
#include "support/LocaleVariables.h"
#include "support/ScriptedPrompter.h"
#include "window/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace {

void ClearSettings()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"));
    s.clear();
    s.sync();
}

class WorkingCharsetTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        form.reset();
        Reset();
    }
    // As before a new run of the program.
    void Reset()
    {
        form.reset();
        modMain::UnloadLanguageDialog();
        ClearSettings();
        modMain::gLanguage = QStringLiteral("---");
        modMain::gSubtitleCharset = modMain::gInterfaceCharset = 0;
        modMain::gLanguageNames.fill(QString());
        modMain::LoadInterfaceTexts(0);
    }
    // A start of the program; the first start's dialog is answered by `step`.
    void Start(const LanguageDialogAnswer::Step& step = {})
    {
        form = std::make_unique<frmMain>(new FakePlayer);
        LanguageDialogAnswer answer(step);
        form->Load();
        form->Captions()->setLines({"{}{}\xE1\xE2\xE3"}); // "áâã" in windows-1252, "αβγ" in 1253, "бвг" in 1251
    }
    // Opens the dialog from the Settings menu, runs `step` in it, and OK.
    void OpenDialog(const LanguageDialogAnswer::Step& step)
    {
        LanguageDialogAnswer answer(step);
        form->Controls().mnuEncoding->trigger();
        ASSERT_EQ(answer.Shown(), 1);
    }
    QString Shown() const { return form->Captions()->data(form->Captions()->index(0), Qt::DisplayRole).toString(); }
    // Waits until the poll has applied the language at `position`.
    static bool Applied(frmLanguage& d, int position)
    {
        return WaitFor([&] {
            return d.mAppliedLanguage == modMain::gLanguageNames[position] && d.comLanguage->currentIndex() == position;
        });
    }

    LocaleVariables locale;
    ScriptedPrompter prompts;
    std::unique_ptr<frmMain> form;
};

// A saved set that differs from the locale's: the first opening applies the
// saved language once more, OK stores what the list shows, and a change of
// language in a later opening keeps it too.
TEST_F(WorkingCharsetTest, TheSavedSetSurvivesReopeningTheDialogAndAChangeOfLanguage)
{
    const struct {
        const char* name;
        const char* locale;
        const char* saved;
        int position;
        const char* box; // the number box of the user-defined entry, or nullptr
        const char* shown;
        int otherLanguage;
    } cases[] = {
        {"Greek on an English locale", "en_US.UTF-8", "161", 5, nullptr, "{}{}αβγ", 1},
        {"Western on a Greek locale", "el_GR.UTF-8", "0", 18, nullptr, "{}{}áâã", 3},
        {"Cyrillic on a Greek locale", "el_GR.UTF-8", "204", 11, nullptr, "{}{}бвг", 4},
        {"a number of its own", "en_US.UTF-8", "100", 19, "100", "{}{}áâã", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        locale.Set(c.locale, nullptr, nullptr);
        if (!i18n::LoadString(500 + c.otherLanguage))
            continue;
        settings::Save(QStringLiteral("Language"), QStringLiteral("ENGLISH"));
        settings::Save(QStringLiteral("Charset"), QLatin1String(c.saved));
        Start();
        ASSERT_EQ(Shown(), QString::fromUtf8(c.shown));

        const auto keeps = [&](frmLanguage& d) {
            EXPECT_EQ(d.comCharset->currentIndex(), c.position);
            if (c.box)
                EXPECT_EQ(d.txtCharset->text(), QLatin1String(c.box));
            EXPECT_EQ(modMain::gSubtitleCharset, QString::fromLatin1(c.saved).toInt());
            EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));
        };
        // OK without touching anything.
        OpenDialog([&](frmLanguage& d) {
            ASSERT_TRUE(Applied(d, 0)); // the first opening applies the language again
            keeps(d);
        });
        EXPECT_EQ(settings::Read(QStringLiteral("Charset")), QLatin1String(c.saved));
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));

        // Another language.
        OpenDialog([&](frmLanguage& d) {
            d.comLanguage->setCurrentIndex(c.otherLanguage);
            ASSERT_TRUE(Applied(d, c.otherLanguage));
            keeps(d);
        });
        EXPECT_EQ(settings::Read(QStringLiteral("Charset")), QLatin1String(c.saved));
        EXPECT_EQ(settings::Read(QStringLiteral("Language")), modMain::gLanguageNames[c.otherLanguage]);
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(prompts.asked.isEmpty());
    }
}

// Without a choice of the user's, the captions take the system's set: at the
// first start, and at a later start that finds no stored set; Auto-detect
// takes it again after another choice.
TEST_F(WorkingCharsetTest, WithoutAChoiceTheSystemsSetIsTaken)
{
    const struct {
        const char* locale;
        qint16 charset;
        int position;
        const char* shown;
    } cases[] = {
        {"en_US.UTF-8", 0, 18, "{}{}áâã"},
        {"el_GR.UTF-8", 161, 5, "{}{}αβγ"},
        {"ru_RU.UTF-8", 204, 11, "{}{}бвг"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Reset();
        locale.Set(c.locale, nullptr, nullptr);
        Start([&](frmLanguage& d) { EXPECT_EQ(d.comCharset->currentIndex(), c.position); });
        EXPECT_EQ(modMain::gSubtitleCharset, c.charset);
        EXPECT_EQ(settings::Read(QStringLiteral("Charset")), QString::number(c.charset));
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));

        // A later start without a stored set.
        Reset();
        settings::Save(QStringLiteral("Language"), QStringLiteral("ENGLISH"));
        Start();
        EXPECT_EQ(modMain::gSubtitleCharset, c.charset);
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));

        // Auto-detect after another choice.
        OpenDialog([&](frmLanguage& d) {
            ASSERT_TRUE(Applied(d, 0));
            d.comCharset->setCurrentIndex(2);
            ASSERT_TRUE(WaitFor([] { return modMain::gSubtitleCharset == i18n::CharsetOfPosition(2); }));
            d.cmdReset->click();
            EXPECT_EQ(modMain::gSubtitleCharset, c.charset);
            EXPECT_EQ(d.comCharset->currentIndex(), c.position);
        });
        EXPECT_EQ(settings::Read(QStringLiteral("Charset")), QString::number(c.charset));
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown));
    }
}

} // namespace
