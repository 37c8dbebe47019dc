// The Help menu and the logo of the main window, with a fake player on the
// offscreen platform: what each command shows or hands to the desktop. The
// desktop is replaced by a recorder, so nothing really opens.
#include "window/frmMain.h"

#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/ModalAnswer.h"
#include "support/RecordingOpener.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPrompter.h"
#include "dialogs/frmAbout.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kWebsite = QStringLiteral("https://cuewright.example/");

class HelpCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { form = std::make_unique<frmMain>(new FakePlayer); }

    ScopedLanguage english{0};
    ScriptedPrompter prompter;
    RecordingOpener desktop;
    std::unique_ptr<frmMain> form;
};

TEST_F(HelpCommandsTest, ViewReadmeOpensTheReadmeBesideTheProgram)
{
    QTemporaryDir program;
    const QString readme = program.filePath(QStringLiteral("Readme.txt"));
    QFile file(readme);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Cuewright\n");
    file.close();

    form->ViewReadme(program.path());
    EXPECT_TRUE(prompter.asked.isEmpty());
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(readme));
}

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
        EXPECT_EQ(message.text, *i18n::LoadString(language * 1000 + 61));
        if (language == 0)
            EXPECT_EQ(message.text, QStringLiteral("The file Readme.txt was not found in the program's folder. "
                                                   "Please unzip that file from the Cuewright's ZIP file."));
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(HelpCommandsTest, ShortcutKeysAreTheSameEnglishTextInEveryLanguage)
{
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
    EXPECT_EQ(form->Controls().picLogo->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(form->Controls().picLogo, Qt::RightButton);
    EXPECT_EQ(desktop.opened.size(), 1); // only the left button clicks
    QTest::mouseClick(form->Controls().picLogo, Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[1].toString(), kWebsite);
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(HelpCommandsTest, AboutOpensANewModalBoxEachTimeAndDiscardsIt)
{
    QList<QPointer<frmAbout>> boxes;
    QList<QString> memoryLines;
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
    ASSERT_EQ(answer.Shown(), 2);
    EXPECT_TRUE(boxes[1].isNull());
    EXPECT_TRUE(form->findChildren<frmAbout*>().isEmpty());
    for (const QString& line : memoryLines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Physical memory free: "))) << line.toStdString();
}

} // namespace
