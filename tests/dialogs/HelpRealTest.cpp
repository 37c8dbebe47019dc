// The Help menu, the logo and the About box on a real X server, driven with
// real pointer clicks and keys (xdotool): each Help command chosen from the
// menu, the logo clicked, the About box closed by Enter and by Escape, and
// its author link clicked. Messages are answered by a script and the desktop
// is replaced by a recorder.
#include "app/StartupTestSupport.h"
#include "window/frmMain.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmReadme.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/ModalAnswer.h"
#include "support/RecordingOpener.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the Help commands, the readme search and the About box through a real X server, so that
// focus, menu geometry and key routing are covered as well as the handlers. SetUp shows the main
// window and gives it the focus; the helpers then run xdotool, which sends input from outside the
// process. Input therefore arrives some time after a helper returns, and tests wait with WaitFor
// for its effect before they read the prompter's or the recorder's list or send the next input. A
// modal box is handled by a ModalAnswer set up beforehand, whose step runs while the box is open
// and has to get it closed.
class HelpRealTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a usable display the test is skipped before a window is made. TearDown still
        // runs then, and resetting the empty pointer does nothing.
        if (!RealWindowSkipReason().empty())
            GTEST_SKIP() << RealWindowSkipReason();
        form = std::make_unique<frmMain>(new FakePlayer);
        form->resize(1000, form->height()); // wide enough to show the logo
        // Clicks use screen coordinates, so the window is put at a known corner.
        form->move(0, 0);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 60000));
        Focus(form.get());
    }
    void TearDown() override { form.reset(); }

    // Keys from xdotool go to whichever window has the X focus, so this must come before Key.
    // --sync waits for the X server, and the WaitFor after it for Qt to have noticed the change.
    // The helpers return void because ASSERT macros need that; a failed one leaves the helper
    // only, not the test calling it.
    static void Focus(QWidget* window)
    {
        const ToolRun run =
            XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window->winId())});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        ASSERT_TRUE(WaitFor([window] { return window->isActiveWindow(); }));
    }
    // Takes a point in screen coordinates, so callers map it from the widget first. Button 1 is
    // the left one.
    static void ClickAt(QPoint global)
    {
        const ToolRun run = XDoTool({QStringLiteral("mousemove"), QString::number(global.x()),
                                     QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
    static void Key(const QString& key)
    {
        const ToolRun run = XDoTool({QStringLiteral("key"), key});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
    // Opens the Help menu with a click on the menu bar and clicks `item` in it.
    void ChooseFromHelp(QAction* item)
    {
        QMenuBar* bar = form->menuBar();
        ClickAt(bar->mapToGlobal(bar->actionGeometry(form->Controls().mnuHelp->menuAction()).center()));
        // The item's place on the screen is known only once the menu has popped up, so the second
        // click must wait for it.
        ASSERT_TRUE(WaitFor([&] { return form->Controls().mnuHelp->isVisible(); }));
        ClickAt(form->Controls().mnuHelp->mapToGlobal(form->Controls().mnuHelp->actionGeometry(item).center()));
    }

    ScopedLanguage english{0};
    ScriptedPrompter prompter;
    RecordingOpener desktop;
    std::unique_ptr<frmMain> form;
};

TEST_F(HelpRealTest, EachHelpCommandFromTheMenu)
{
    // The test program's folder has no readme.
    ChooseFromHelp(form->Controls().mnuReadme);
    ASSERT_TRUE(WaitFor([&] { return prompter.asked.size() == 1; }));
    EXPECT_EQ(prompter.asked[0].text, modMain::gInterfaceText[61]);
    EXPECT_EQ(prompter.asked[0].icon, QMessageBox::Critical);

    ChooseFromHelp(form->Controls().mnuShortcutKeys);
    ASSERT_TRUE(WaitFor([&] { return prompter.asked.size() == 2; }));
    EXPECT_TRUE(prompter.asked[1].text.startsWith(QStringLiteral("The following keyboard shortcuts are valid\r\n")));
    EXPECT_EQ(prompter.asked[1].icon, QMessageBox::Information);

    ChooseFromHelp(form->Controls().mnuWebsite);
    ASSERT_TRUE(WaitFor([&] { return desktop.opened.size() == 1; }));
    EXPECT_EQ(desktop.opened[0].toString(), QStringLiteral("https://cuewright.example/"));

    // The About box: the click that opens it returns only when it closes.
    bool modal = false;
    ModalAnswer<frmAbout> answer([&](frmAbout& box) {
        // Kept in a variable and checked after the box has gone, along with the other results.
        modal = QApplication::activeModalWidget() == &box;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, 60000));
        Focus(&box);
        Key(QStringLiteral("Return"));
        EXPECT_TRUE(WaitFor([&] { return !box.isVisible(); }));
    });
    ChooseFromHelp(form->Controls().mnuAbout);
    // The second condition waits for the box to be closed, not merely shown, as the next check
    // expects no frmAbout left under the form.
    ASSERT_TRUE(WaitFor([&] { return answer.Shown() == 1 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(form->findChildren<frmAbout*>().isEmpty());
    // Unchanged totals: the About box added no message and opened no address.
    EXPECT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(desktop.opened.size(), 1);
}

// The readme window under real keys: Ctrl+F opens the search, typing finds
// as it goes, Enter finds the next match and Shift+Enter the one before, from
// the other end once past the last; a word that is nowhere is said to be so.
// Escape closes the search, then the window.
TEST_F(HelpRealTest, TheReadmeWindowSearchesWithCtrlF)
{
    QTemporaryDir program;
    QFile file(program.filePath(QStringLiteral("Readme.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The matches start at 0, 20 and 47. The first line is 17 characters and a break, so the
    // second starts at 18 and its "caption" two further on; the third starts at 38, with
    // "CAPTIONS" nine further on. The three spellings show that case is ignored.
    file.write("Captions by hand.\nA caption per line.\nSave the CAPTIONS.\n");
    file.close();
    form->ViewReadme(program.path());
    frmReadme* window = form->findChild<frmReadme*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 60000));
    Focus(window);
    EXPECT_FALSE(window->fraFind->isVisible());

    // Reads the cursor anew at each call and gives where the match starts and its text as written
    // in the file, which tells apart matches that differ only in case.
    const auto selection = [&] {
        const QTextCursor c = window->txtReadme->textCursor();
        return std::make_pair(c.selectionStart(), c.selectedText().toStdString());
    };
    Key(QStringLiteral("ctrl+f"));
    ASSERT_TRUE(WaitFor([&] { return window->txtFind->hasFocus(); })) << "Ctrl+F did not open the search";
    const ToolRun typed = XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                   QStringLiteral("caption")});
    ASSERT_EQ(typed.exitCode, 0);
    ASSERT_TRUE(WaitFor([&] { return window->txtFind->text() == QLatin1String("caption"); }));
    // Still the first match after seven letters: typing more lengthens the match in place and does
    // not move on to the next one.
    EXPECT_EQ(selection(), std::make_pair(0, std::string("Caption")));

    struct Step {
        const char* key;
        int at;
        const char* found;
    } const steps[] = {
        {"Return", 20, "caption"},
        {"Return", 47, "CAPTION"},
        {"Return", 0, "Caption"}, // round from the start
        {"shift+Return", 47, "CAPTION"},
        {"shift+Return", 20, "caption"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        // Every step lands somewhere other than the step before (0, 20, 47, 0, 47, 20), so a
        // changed start is a reliable sign that the key has been handled. Two steps in a row at
        // one place would time out here.
        const int before = selection().first;
        Key(QLatin1String(step.key));
        ASSERT_TRUE(WaitFor([&] { return selection().first != before; }, 5000));
        EXPECT_EQ(selection(), std::make_pair(step.at, std::string(step.found)));
        EXPECT_FALSE(window->lblNotFound->isVisible());
        EXPECT_TRUE(window->isVisible()) << "Enter closed the window";
    }

    // The focus is still in the search box, so this makes the word "captionx", which the text
    // lacks. Taking the letter away again must also take the notice away.
    Key(QStringLiteral("x"));
    ASSERT_TRUE(WaitFor([&] { return window->lblNotFound->isVisible(); }, 5000)) << "\"captionx\" was found";
    Key(QStringLiteral("BackSpace"));
    ASSERT_TRUE(WaitFor([&] { return !window->lblNotFound->isVisible(); }, 5000));

    Key(QStringLiteral("Escape"));
    ASSERT_TRUE(WaitFor([&] { return !window->fraFind->isVisible(); }));
    EXPECT_TRUE(window->isVisible());
    // With the search closed the focus must be back in the text, and the next Escape then closes
    // the window itself.
    EXPECT_TRUE(window->txtReadme->hasFocus());
    Key(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitFor([&] { return !window->isVisible(); }));
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(HelpRealTest, EnterAndEscapeCloseTheAboutBox)
{
    // Return and KP_Enter are separate keys to Qt, so the one on the number pad is tried on its
    // own.
    for (const QString& key : {QStringLiteral("Return"), QStringLiteral("Escape"), QStringLiteral("KP_Enter")}) {
        bool closed = false;
        ModalAnswer<frmAbout> answer([&](frmAbout& box) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, 60000));
            Focus(&box);
            Key(key);
            closed = WaitFor([&] { return !box.isVisible(); });
            // If the key did nothing, the box is closed here, so that ShowAbout returns and the
            // test fails instead of hanging.
            if (!closed)
                box.reject();
        });
        form->ShowAbout();
        EXPECT_EQ(answer.Shown(), 1) << key.toStdString();
        EXPECT_TRUE(closed) << key.toStdString();
    }
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(HelpRealTest, AClickOnTheLogoOpensTheWebsite)
{
    // The logo shows only in a wide enough window, which SetUp provides.
    ASSERT_TRUE(WaitFor([&] { return form->Controls().picLogo->isVisible(); }));
    ClickAt(form->Controls().picLogo->mapToGlobal(form->Controls().picLogo->rect().center()));
    ASSERT_TRUE(WaitFor([&] { return desktop.opened.size() == 1; }));
    EXPECT_EQ(desktop.opened[0].toString(), QStringLiteral("https://cuewright.example/"));
}

TEST_F(HelpRealTest, TheAboutBoxLinksUnderARealClick)
{
    ModalAnswer<frmAbout> answer([&](frmAbout& box) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, 60000));
        Focus(&box);
        ClickAt(box.lblAuthor->mapToGlobal(box.lblAuthor->rect().center()));
        // Waiting after each click fixes the order of the list: the mail address first, the
        // website second.
        ASSERT_TRUE(WaitFor([&] { return desktop.opened.size() == 1; }));
        // Aims at the start of the label's first line, four pixels in and half a line down, rather
        // than at the middle of the label.
        ClickAt(box.lblWebsite->mapToGlobal(QPoint(4, box.lblWebsite->fontMetrics().height() / 2)));
        ASSERT_TRUE(WaitFor([&] { return desktop.opened.size() == 2; }));
        ClickAt(box.lblDonate2->mapToGlobal(box.lblDonate2->rect().center()));
        // Two messages by now: the mail notice from the author link and the one from this click.
        ASSERT_TRUE(WaitFor([&] { return prompter.asked.size() == 2; }));
        box.cmdOK->click();
    });
    form->ShowAbout();
    ASSERT_EQ(answer.Shown(), 1);
    EXPECT_EQ(prompter.asked[0].title, QStringLiteral("Email Notice"));
    EXPECT_EQ(desktop.opened[0].toString(), QStringLiteral("mailto:mail@cuewright.example?subject=Cuewright:"));
    EXPECT_EQ(desktop.opened[1].toString(), QStringLiteral("https://cuewright.example/"));
    EXPECT_TRUE(prompter.asked[1].text.startsWith(modMain::gInterfaceText[93] + QStringLiteral("\r\n\r\n")));
}

} // namespace
