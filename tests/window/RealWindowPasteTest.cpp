// Text pasted into the real Add and Edit boxes with real keys (Ctrl+B or
// Ctrl+E for the box, Ctrl+A and Ctrl+V in it, Return) on a real X server:
// the box keeps a pasted line break, showing it as a space, and a pasted NUL;
// the break is stored as "|", and the NUL is refused with a message and the
// box opens again with what was pasted.
#include "app/StartupTestSupport.h"
#include "window/frmMain.h"

#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/ModalAnswer.h"
#include "support/ScopedLanguage.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class RealWindowPasteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RealWindowSkipReason().empty())
            GTEST_SKIP() << RealWindowSkipReason();
        ASSERT_TRUE(dir.isValid());
        Write(dir.filePath(QStringLiteral("start.txt")), "first\r\nsecond\r\n");
        Write(dir.filePath(QStringLiteral("film.mkv")), "the fake player takes any file");
        form = std::make_unique<frmMain>(new FakePlayer);
        form->ApplyTexts();
        form->move(0, 0);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 60000));
        ASSERT_TRUE(form->OpenTextFilePath(dir.filePath(QStringLiteral("start.txt"))));
        ASSERT_TRUE(form->OpenVideoFilePath(dir.filePath(QStringLiteral("film.mkv"))));
        form->SetListIndex(0);
        Focus(form.get());
    }
    void TearDown() override { form.reset(); }

    static void Focus(QWidget* window)
    {
        const ToolRun run =
            XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window->winId())});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        ASSERT_TRUE(WaitFor([window] { return window->isActiveWindow(); }));
    }
    static void Keys(const QStringList& keys)
    {
        const ToolRun run = XDoTool(QStringList{QStringLiteral("key")} + keys);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
    // In the box that has just opened: everything in it replaced by the clipboard, the box's text then.
    static QString PasteInto(QInputDialog& box)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box, 60000));
        Focus(&box);
        auto* edit = box.findChild<QLineEdit*>();
        EXPECT_NE(edit, nullptr);
        const QString before = edit ? edit->text() : QString();
        Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v")});
        EXPECT_TRUE(WaitFor([&] { return edit && edit->text() != before; }, 10000)) << "nothing pasted";
        return edit ? edit->text() : QString();
    }

    ScopedLanguage english{0};
    QTemporaryDir dir;
    std::unique_ptr<frmMain> form;
};

TEST_F(RealWindowPasteTest, APastedLineBreakIsStoredAsTheCaptionsLineBreak)
{
    const QString pasted = QStringLiteral("Where are you\ngoing?");
    QGuiApplication::clipboard()->setText(pasted);
    QString inBox;
    ModalAnswer<QInputDialog> answer([&](QInputDialog& box) {
        inBox = PasteInto(box);
        Keys({QStringLiteral("Return")});
        EXPECT_TRUE(WaitFor([&] { return !box.isVisible(); }));
    });
    Keys({QStringLiteral("ctrl+b")}); // Add, at the bottom
    ASSERT_TRUE(WaitFor([&] { return answer.Shown() == 1 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(inBox, pasted) << "the box keeps the break";
    ASSERT_EQ(form->Captions()->count(), 3);
    EXPECT_EQ(form->Captions()->line(2), QByteArray("{}{}Where are you|going?"));
}

TEST_F(RealWindowPasteTest, APastedNulIsRefusedAndTheBoxOpensAgainWithIt)
{
    const QString pasted = QStringLiteral("bad") + QChar(0) + QStringLiteral("text");
    QGuiApplication::clipboard()->setText(pasted);
    QStringList inBoxes, messages;
    ModalAnswer<QInputDialog> boxes([&](QInputDialog& box) {
        if (inBoxes.isEmpty()) {
            inBoxes << PasteInto(box);
            Keys({QStringLiteral("Return")});
        } else {
            // Opened again: with what was pasted; given up.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&box, 60000));
            inBoxes << box.textValue();
            Focus(&box);
            Keys({QStringLiteral("Escape")});
        }
        EXPECT_TRUE(WaitFor([&] { return !box.isVisible(); }));
    });
    ModalAnswer<QMessageBox> message([&](QMessageBox& box) {
        messages << box.text();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box, 60000));
        Focus(&box);
        Keys({QStringLiteral("Return")});
        EXPECT_TRUE(WaitFor([&] { return !box.isVisible(); }));
    });
    Keys({QStringLiteral("ctrl+e")}); // Edit the selected caption
    ASSERT_TRUE(WaitFor([&] { return boxes.Shown() == 2 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(inBoxes, (QStringList{pasted, pasted}));
    ASSERT_EQ(messages.size(), 1);
    // The box shows the message's CR LF breaks as LF.
    EXPECT_EQ(messages[0], i18n::OwnText(i18n::OwnKey::CaptionHasControlCharacter)
                               .arg(QStringLiteral("0000"))
                               .arg(4)
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(form->Captions()->lines(), (QList<QByteArray>{"{}{}first", "{}{}second"}));
}

} // namespace
