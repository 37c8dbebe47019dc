// The Language and Encoding dialog on a real X server, with real keys and a
// real pointer (xdotool): the number box's filter and limit, Tab and Delete,
// Enter and Escape, and the links' hover colours.
#include "app/Settings.h"
#include "app/StartupTestSupport.h"
#include "window/frmMain.h"
#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "dialogs/frmLanguage.h"
#include "support/FakePlayer.h"
#include "support/LanguageDialogAnswer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LanguageDialogRealTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, but TearDown still runs; it then
        // resets a form that was never created, which does nothing.
        if (!RealWindowSkipReason().empty())
            GTEST_SKIP() << RealWindowSkipReason();
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel")).clear();
        // A dialog left from an earlier test would already have a language in mAppliedLanguage,
        // and OpenDialog could not tell its first tick by it.
        modMain::UnloadLanguageDialog();
        // With a language saved, Load() does not ask for one. The first start's modal dialog would
        // hold up SetUp, as nothing here answers it.
        settings::Save(QStringLiteral("Language"), QStringLiteral("ENGLISH"));
        form = std::make_unique<frmMain>(new FakePlayer);
        form->Load();
    }
    void TearDown() override
    {
        modMain::UnloadLanguageDialog();
        form.reset();
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel")).clear();
    }

    // Opens the dialog from the menu and runs `step` in it once it has the
    // keyboard; OK closes it unless the keys did.
    void OpenDialog(const std::function<void(frmLanguage&)>& step)
    {
        // Has to exist before the menu item is triggered, because trigger() returns only once the
        // dialog is closed. An assertion that fails inside leaves the lambda, and `step` is then
        // not run.
        LanguageDialogAnswer answer([&](frmLanguage& d) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 60000));
            const ToolRun focus =
                XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(d.winId())});
            ASSERT_EQ(focus.exitCode, 0) << focus.output.toStdString();
            // xdotool sends its keys to whichever window has the X focus, so no key may be sent
            // before Qt also sees the dialog as active.
            ASSERT_TRUE(WaitFor([&] { return d.isActiveWindow(); }));
            ASSERT_TRUE(WaitFor([&] { return !d.mAppliedLanguage.isEmpty(); })); // the first tick is past
            step(d);
        });
        form->Controls().mnuEncoding->trigger();
        // By now the dialog has closed, so this also catches a menu item that opened nothing and
        // left `step` unrun.
        EXPECT_EQ(answer.Shown(), 1);
    }
    // The keys of one call are pressed in the order given. They reach the program through the X
    // server after xdotool has ended, so the pause comes before the caller looks at the result.
    static void Keys(const QStringList& keys)
    {
        const ToolRun run = XDoTool(QStringList{QStringLiteral("key")} + keys);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        Settle(100);
    }
    static void Type(const QString& text)
    {
        const ToolRun run = XDoTool({QStringLiteral("type"), text});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        Settle(100);
    }
    // xdotool takes screen positions, so the widget's own point is converted first. There is no
    // pause here; callers wait for the colour they expect.
    static void PointAt(const QWidget* w, QPoint local)
    {
        const QPoint at = w->mapToGlobal(local);
        const ToolRun run = XDoTool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
    // Asks for both signs at once, as Plain() does. A link that is red but not underlined
    // satisfies neither, so the two are not simply opposites.
    static bool Hovered(const QLabel* link)
    {
        return link->palette().color(QPalette::WindowText) == QColor(Qt::red) && link->font().underline();
    }
    static bool Plain(const QLabel* link)
    {
        return link->palette().color(QPalette::WindowText) == QColor(Qt::blue) && !link->font().underline();
    }

    std::unique_ptr<frmMain> form;
};

TEST_F(LanguageDialogRealTest, EscapeDoesNothingAndEnterAtFirstSightPressesOk)
{
    // Kept outside the step so that it can be checked after the dialog has closed; the initial
    // false also fails the test if the step never ran.
    bool stayed = false;
    OpenDialog([&](frmLanguage& d) {
        Keys({QStringLiteral("Escape")});
        // Gives an Escape that wrongly closed the dialog time to take effect before the look at
        // it.
        Settle(200);
        stayed = d.isVisible();
        Keys({QStringLiteral("Return")});
        EXPECT_TRUE(WaitFor([&] { return !d.isVisible(); }));
    });
    EXPECT_TRUE(stayed);
    // SetUp saved only the language, so this value was written by OK.
    EXPECT_EQ(settings::Read(QStringLiteral("Charset")), QStringLiteral("0"));
}

TEST_F(LanguageDialogRealTest, TheNumberBoxTakesDigitsUpTo255AndLetsTheEditingKeysThrough)
{
    OpenDialog([&](frmLanguage& d) {
        // The box shows only with this last entry, and a hidden box could not take the keyboard
        // focus that the typing below needs.
        d.comCharset->setCurrentIndex(19); // "User defined"
        ASSERT_TRUE(WaitFor([&] { return d.txtCharset->isVisible(); }));
        d.txtCharset->clear();
        d.txtCharset->setFocus();
        ASSERT_TRUE(WaitFor([&] { return d.txtCharset->hasFocus(); }));

        Type(QStringLiteral("1x2-."));
        // Of "1x2-." only the digits get through, leaving "12".
        EXPECT_EQ(d.txtCharset->text(), QStringLiteral("12"));
        Keys({QStringLiteral("BackSpace")});
        EXPECT_EQ(d.txtCharset->text(), QStringLiteral("1"));
        Type(QStringLiteral("300"));
        // Typed behind the remaining "1", the digits make 13, 130 and then 1300, which is lowered
        // to 255.
        EXPECT_EQ(d.txtCharset->text(), QStringLiteral("255"));
        // Delete carries a character on X11 and still deletes.
        Keys({QStringLiteral("Left"), QStringLiteral("Delete")});
        // Left puts the cursor before the last 5 of "255" and Delete removes that digit.
        EXPECT_EQ(d.txtCharset->text(), QStringLiteral("25"));
        // The working set follows the box on the dialog's next tick, not with the key, so it has
        // to be waited for.
        EXPECT_TRUE(WaitFor([] { return modMain::gSubtitleCharset == 25; }));
        // Tab (which carries "\t") moves the focus on and back.
        Keys({QStringLiteral("Tab")});
        EXPECT_FALSE(d.txtCharset->hasFocus());
        Keys({QStringLiteral("shift+Tab")});
        EXPECT_TRUE(d.txtCharset->hasFocus());
        EXPECT_EQ(d.txtCharset->text(), QStringLiteral("25"));
        // Enter in the box presses OK.
        Keys({QStringLiteral("Return")});
        EXPECT_TRUE(WaitFor([&] { return !d.isVisible(); }));
    });
    EXPECT_EQ(settings::Read(QStringLiteral("Charset")), QStringLiteral("25"));
}

TEST_F(LanguageDialogRealTest, TheLinksTurnRedUnderThePointerAndBlueOverTheBackground)
{
    OpenDialog([&](frmLanguage& d) {
        EXPECT_TRUE(Plain(d.lblMore));
        EXPECT_TRUE(Plain(d.lblWhatsThis));
        PointAt(d.lblMore, d.lblMore->rect().center());
        EXPECT_TRUE(WaitFor([&] { return Hovered(d.lblMore); }, 10000));
        EXPECT_TRUE(Plain(d.lblWhatsThis));

        // A place of the dialog's own, between the icon column and the bottom rule.
        QPoint background;
        // Tries every second pixel from (1, 1) until it meets a point that no child covers. The
        // point (0, 0) is never tried, so a null `background` can stand for "nothing found yet".
        for (int y = 1; y < d.height() && background.isNull(); y += 2)
            for (int x = 1; x < d.width() && background.isNull(); x += 2)
                if (!d.childAt(x, y))
                    background = QPoint(x, y);
        ASSERT_FALSE(background.isNull());
        // Puts the pointer on the other link first, so that there is a hover for the move to the
        // background to undo.
        PointAt(d.lblWhatsThis, d.lblWhatsThis->rect().center());
        EXPECT_TRUE(WaitFor([&] { return Hovered(d.lblWhatsThis); }, 10000));
        PointAt(&d, background);
        EXPECT_TRUE(WaitFor([&] { return Plain(d.lblMore) && Plain(d.lblWhatsThis); }, 10000));
    });
}

} // namespace
