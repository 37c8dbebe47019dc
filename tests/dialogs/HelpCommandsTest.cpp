// The Help menu and the logo of the main window, with a fake player on the
// offscreen platform: what each command shows or hands to the desktop, and
// what a link does when no program takes its address. The desktop is
// replaced by a recorder, so nothing really opens.
#include "window/frmMain.h"

#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/LocaleVariables.h"
#include "support/ModalAnswer.h"
#include "support/RecordingOpener.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPrompter.h"
#include "dialogs/LanguageDialog.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmLanguage.h"
#include <QComboBox>
#include "dialogs/frmReadme.h"
#include "i18n/LanguageState.h"
#include "i18n/OwnTexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks what the Help menu's commands, the logo and the program's links lead to, without a real
// desktop or a person to answer. Each test acts on a frmMain built afresh, and then reads two
// lists: the messages held by the prompter and the addresses held by the recorder. Actions are
// triggered in-process, so a command has run to its end when the call returns and the lists can be
// read at once. Where a test loops over languages or links it empties the lists first, so index 0
// belongs to the current turn. The language index and the language dialog belong to modMain and
// outlive a test, which is why tests that use them reset them at the end.
const QString kWebsite = QStringLiteral("https://cuewright.example/");

class HelpCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { form = std::make_unique<frmMain>(new FakePlayer); }

    // Declared before the form, these three are in place when SetUp builds it and, as members are
    // destroyed in reverse order, still there while it is torn down.
    ScopedLanguage english{0};
    ScriptedPrompter prompter;
    RecordingOpener desktop;
    std::unique_ptr<frmMain> form;
};

// The readme shows in the program's own window, whatever the desktop could
// open: read-only, its text as the file holds it (UTF-8), one window however
// often it is asked for. Nothing goes to the desktop.
TEST_F(HelpCommandsTest, ViewReadmeShowsTheReadmeBesideTheProgramInTheProgramsOwnWindow)
{
    QTemporaryDir program;
    const QString readme = program.filePath(QStringLiteral("Readme.txt"));
    const QString text = QStringLiteral("Cuewright\n=========\n\nΥπότιτλοι, subtítulos.\n");
    QFile file(readme);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();

    // The folder is passed in, so the test can use a temporary one; the menu command, tested
    // further down, looks in the test program's own folder.
    form->ViewReadme(program.path());
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty()) << "the readme went to the desktop";
    const QList<frmReadme*> windows = form->findChildren<frmReadme*>();
    ASSERT_EQ(windows.size(), 1);
    frmReadme* window = windows[0];
    EXPECT_TRUE(window->isVisible());
    // The readme is found among the form's children and yet is a window: the form owns it, but it
    // is not drawn inside the form.
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Readme.txt - Cuewright"));
    EXPECT_EQ(window->txtReadme->toPlainText().toStdString(), text.toStdString());
    EXPECT_TRUE(window->txtReadme->isReadOnly());

    // Closing must only hide the window. The second request has to bring back the same object,
    // shown by the count staying at one and the old pointer turning visible again.
    window->close();
    form->ViewReadme(program.path());
    EXPECT_EQ(form->findChildren<frmReadme*>().size(), 1);
    EXPECT_TRUE(window->isVisible());
}

// The readme window's texts follow the interface language, and its text
// carries the interface font's character set as the main window's controls do.
TEST_F(HelpCommandsTest, TheReadmeWindowFollowsTheInterfaceLanguage)
{
    QTemporaryDir program;
    QFile file(program.filePath(QStringLiteral("Readme.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Cuewright\n");
    file.close();
    form->ViewReadme(program.path());
    frmReadme* window = form->findChild<frmReadme*>();
    ASSERT_NE(window, nullptr);
    // The language chosen in the Language and Encoding dialog, under a locale
    // whose code page gives the interface font its character set.
    LocaleVariables locale;
    // The pairs keep language and locale apart: the last one has English (0) under a Russian
    // locale and still expects 204, so the character set must come from the locale and not from
    // the chosen language. English also comes last so that the literal check after the loop can
    // expect "Find:".
    const struct {
        int language;
        const char* locale;
        int charset;
    } cases[] = {{3, "el_GR.UTF-8", 161}, {1, "es_ES.UTF-8", 0}, {0, "ru_RU.UTF-8", 204}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        locale.Set(nullptr, nullptr, c.locale);
        // Picking the entry in the dialog's list sets the choice; ApplyTranslation then has to
        // carry it to the readme window that is already open.
        modMain::LanguageDialog().comLanguage->setCurrentIndex(c.language);
        modMain::ApplyTranslation(form.get());
        EXPECT_EQ(window->lblFind->text(), i18n::OwnText(i18n::OwnKey::FindLabel, c.language));
        EXPECT_EQ(window->cmdNext->text(), i18n::OwnText(i18n::OwnKey::FindNext, c.language));
        EXPECT_EQ(window->cmdPrevious->text(), i18n::OwnText(i18n::OwnKey::FindPrevious, c.language));
        EXPECT_EQ(window->lblNotFound->text(), i18n::OwnText(i18n::OwnKey::FindNotFound, c.language));
        EXPECT_EQ(window->txtReadme->property("fontCharset").toInt(), c.charset);
        // Comparing with a label of the main window catches the case where the readme text gets a
        // plausible character set of its own but drifts from the other controls.
        EXPECT_EQ(window->txtReadme->property("fontCharset"), form->Controls().lblTextFile->property("fontCharset"));
        EXPECT_EQ(window->txtReadme->font().family(), form->Controls().lblTextFile->font().family());
    }
    // The loop compares the labels with the same table the program reads, so one literal is needed
    // to pin the actual wording.
    EXPECT_EQ(window->lblFind->text(), QStringLiteral("Find:"));
    modMain::SetLanguageIndex(0);
    modMain::UnloadLanguageDialog();
}

// Uses the menu action rather than ViewReadme, so the default folder is covered too. The
// precondition is asserted first, because a stray Readme.txt there would open a window instead of
// giving a message.
TEST_F(HelpCommandsTest, AMissingReadmeIsReportedAndNothingOpens)
{
    // The test program's folder has no readme.
    ASSERT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Readme.txt")));
    for (const int language : {0, 1}) {
        ScopedLanguage shown(language);
        prompter.asked.clear();
        form->Controls().mnuReadme->trigger();
        ASSERT_EQ(prompter.asked.size(), 1);
        const auto& message = prompter.asked[0];
        EXPECT_EQ(message.kind, QStringLiteral("message"));
        EXPECT_EQ(message.title, QStringLiteral("Cuewright"));
        EXPECT_EQ(message.icon, QMessageBox::Critical);
        EXPECT_EQ(message.buttons, QMessageBox::Ok);
        // Each language's strings sit 1000 apart: the message is number 61 in English (0 * 1000 +
        // 61) and 1061 in language 1.
        EXPECT_EQ(message.text, *i18n::LoadString(language * 1000 + 61));
        if (language == 0)
            EXPECT_EQ(message.text, QStringLiteral("The file Readme.txt was not found in the program's folder. "
                                                   "Please unzip that file from the Cuewright's ZIP file."));
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(HelpCommandsTest, ShortcutKeysAreTheSameEnglishTextInEveryLanguage)
{
    // The line breaks are CR LF and are part of the comparison, so a text with bare line feeds
    // fails.
    const QString expected = QStringLiteral(
        "The following keyboard shortcuts are valid\r\nwhen using the Manual subtitling mode:\r\n\r\n"
        "Z -> Play\r\nX -> Pause\r\nC -> Stop\r\n\r\nB -> Begin\r\nN -> Next\r\nM -> End");
    for (const int language : {0, 1, 3}) {
        ScopedLanguage shown(language);
        prompter.asked.clear();
        form->Controls().mnuShortcutKeys->trigger();
        ASSERT_EQ(prompter.asked.size(), 1) << language;
        EXPECT_EQ(prompter.asked[0].text, expected) << language;
        EXPECT_EQ(prompter.asked[0].title, QStringLiteral("Cuewright"));
        EXPECT_EQ(prompter.asked[0].icon, QMessageBox::Information);
        EXPECT_EQ(prompter.asked[0].buttons, QMessageBox::Ok);
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(HelpCommandsTest, GoToWebsiteAndTheLogoOpenTheWebsite)
{
    form->Controls().mnuWebsite->trigger();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toString(), kWebsite);

    EXPECT_EQ(form->Controls().picLogo->toolTip(), kWebsite);
    // The tooltip and the hand cursor are what tell the user that the picture is a link.
    EXPECT_EQ(form->Controls().picLogo->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(form->Controls().picLogo, Qt::RightButton);
    EXPECT_EQ(desktop.opened.size(), 1); // only the left button clicks
    QTest::mouseClick(form->Controls().picLogo, Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[1].toString(), kWebsite);
    EXPECT_TRUE(prompter.asked.isEmpty());
}

// Every web and mail link: when no program takes its address, a message
// gives the address to copy (the mail address without "mailto:").
TEST_F(HelpCommandsTest, WhenNoProgramOpensALinkItsAddressIsGivenToCopy)
{
    // The box is never shown; its click handlers are called directly. Being a local, it is
    // destroyed before the form that is its parent, so it is not deleted twice.
    frmAbout about(form.get());
    const QString mail = QStringLiteral("mailto:mail@cuewright.example?subject=Cuewright:");
    struct Case {
        const char* link;
        std::function<void()> click;
        QString opened;
        QString shown;
    } cases[] = {
        {"Help, Go to Website", [&] { form->Controls().mnuWebsite->trigger(); }, kWebsite, kWebsite},
        {"the logo", [&] { QTest::mouseClick(form->Controls().picLogo, Qt::LeftButton); }, kWebsite, kWebsite},
        {"the About box's author", [&] { about.AuthorClicked(); }, mail, QStringLiteral("mail@cuewright.example")},
        {"the About box's website", [&] { about.WebsiteClicked(); }, kWebsite, kWebsite},
        {"the language dialog's link",
         [&] {
             frmLanguage& dialog = modMain::LanguageDialog();
             // A mouse release alone is enough to set off this link, and sendEvent delivers it
             // before returning, so the dialog needs no showing.
             QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), dialog.lblMore->mapToGlobal(QPointF(2, 2)),
                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(dialog.lblMore, &release);
         },
         kWebsite, kWebsite},
    };
    for (const bool taken : {true, false}) {
        // The recorder's answer stands for whether some program took the address. The five links
        // run once with each answer, ten runs in all.
        desktop.answer = taken;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.link) + (taken ? ", taken" : ", not taken"));
            desktop.opened.clear();
            prompter.asked.clear();
            c.click();
            ASSERT_EQ(desktop.opened.size(), 1);
            EXPECT_EQ(desktop.opened[0].toString(), c.opened);
            // Filtered by kind, because a click may raise other messages as well: the author link
            // also gives one titled "Email Notice", which must not count as an offered address.
            const QList<ScriptedPrompter::Asked> shown = prompter.AskedOf(QStringLiteral("address"));
            if (taken) {
                EXPECT_TRUE(shown.isEmpty());
                continue;
            }
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].preset, c.shown);
            EXPECT_EQ(shown[0].title, QStringLiteral("Cuewright"));
            EXPECT_EQ(shown[0].text, i18n::OwnText(i18n::OwnKey::AddressNotOpened));
        }
    }
    modMain::UnloadLanguageDialog();
}

TEST_F(HelpCommandsTest, AboutOpensANewModalBoxEachTimeAndDiscardsIt)
{
    // A QPointer turns null when its object is deleted, so it can be asked about a box that no
    // longer exists. The memory line is copied out as text for the same reason.
    QList<QPointer<frmAbout>> boxes;
    QList<QString> memoryLines;
    // Runs while the box is open, inside trigger(). The click on OK at the end is what lets
    // trigger() return; without it the test would hang.
    ModalAnswer<frmAbout> answer([&](frmAbout& box) {
        boxes.append(&box);
        memoryLines.append(box.lblMemo->text());
        EXPECT_TRUE(box.isModal());
        EXPECT_TRUE(box.tmrMemo->isActive());
        EXPECT_EQ(box.tmrMemo->interval(), 1000);
        EXPECT_EQ(box.parentWidget(), form.get()); // centred over the window, not a window of its own
        box.cmdOK->click();
    });
    form->Controls().mnuAbout->trigger();
    ASSERT_EQ(answer.Shown(), 1);
    EXPECT_TRUE(boxes[0].isNull()); // discarded once closed
    form->Controls().mnuAbout->trigger();
    // The same `answer` serves both openings and its count adds up, hence 2 here.
    ASSERT_EQ(answer.Shown(), 2);
    EXPECT_TRUE(boxes[1].isNull());
    EXPECT_TRUE(form->findChildren<frmAbout*>().isEmpty());
    for (const QString& line : memoryLines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Physical memory free: "))) << line.toStdString();
}

} // namespace
