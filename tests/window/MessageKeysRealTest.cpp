// The program's questions answered by their buttons' access keys on a real X
// server: real key presses (xdotool) on the real message boxes of the remove,
// save and unsaved-changes questions, in three languages. The file dialogs
// before them are answered by a script.
#include "app/StartupTestSupport.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/ModalAnswer.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPrompter.h"
#include "window/frmMain.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Scripted file dialogs; the message boxes are the real ones unless a step
// turns them off to get past a question it does not test.
class RealMessages : public ScriptedPrompter {
public:
    // While true, a question opens a real box that waits for a key; Scripted() sets it to false
    // for the length of one step.
    bool realBoxes = true;

    QMessageBox::StandardButton Message(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons) override
    {
        if (!realBoxes)
            return ScriptedPrompter::Message(owner, icon, title, text, buttons);
        // The real prompter does not go through the scripted base class, so the question is noted
        // here, before the box blocks. The test later reads the buttons from this record. The
        // empty string is the preset, which only an input box has.
        asked.append({QStringLiteral("message"), title, text, QString(), icon, buttons});
        return mReal.Message(owner, icon, title, text, buttons);
    }
    // Answers the next question with `button`, without a box.
    void Scripted(QMessageBox::StandardButton button, const std::function<void()>& step)
    {
        // The step must ask its question before it returns, because real boxes are back on right
        // after it.
        realBoxes = false;
        AnswerButton(button);
        step();
        realBoxes = true;
    }

private:
    modDialog::WidgetPrompter mReal;
};

class MessageKeysRealTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here also skips the test body and leaves the form null, which the reset in
        // TearDown accepts.
        if (!RealWindowSkipReason().empty())
            GTEST_SKIP() << RealWindowSkipReason();
        ASSERT_TRUE(dir.isValid());
        textPath = dir.filePath(QStringLiteral("captions.txt"));
        videoPath = dir.filePath(QStringLiteral("film.avi"));
        // One timed caption and two with empty times: the untimed ones make saving ask its
        // question, and removing one of the three leaves two.
        ASSERT_NO_FATAL_FAILURE(Write(textPath, "{10}{20}One\r\n{}{}Two\r\n{}{}Three\r\n"));
        // The fake player takes this file although it holds only a word, so no real video is
        // needed.
        ASSERT_NO_FATAL_FAILURE(Write(videoPath, "video"));
        form = std::make_unique<frmMain>(new FakePlayer);
        form->move(0, 0);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 60000));
    }
    // The form goes first, while the prompter and the temporary folder it works with still exist.
    void TearDown() override { form.reset(); }

    void OpenBoth()
    {
        ASSERT_TRUE(form->OpenTextFilePath(textPath));
        ASSERT_TRUE(form->OpenVideoFilePath(videoPath));
        // Triggering a disabled action does nothing, so a disabled command would otherwise show up
        // only later, as a question that never came.
        ASSERT_TRUE(form->Controls().mnuRemove->isEnabled());
    }
    // Runs `command`, which asks a question, and presses `key` on the box;
    // false when the key left the box open (it is then closed by Escape's answer).
    bool Answer(const std::function<void()>& command, const QString& key)
    {
        bool answered = false;
        // Set up before the command runs, since the command does not return until its box is
        // closed; the lambda works on the box in the meantime. A failed ASSERT in it leaves only
        // the lambda, with `answered` still false.
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, 60000));
            const ToolRun focus =
                XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(box.winId())});
            ASSERT_EQ(focus.exitCode, 0) << focus.output.toStdString();
            // Qt has to see the box as active too, not just the X server, before the key is sent.
            ASSERT_TRUE(WaitFor([&] { return box.isActiveWindow(); }));
            const ToolRun press = XDoTool({QStringLiteral("key"), key});
            ASSERT_EQ(press.exitCode, 0) << press.output.toStdString();
            // A key that is no access key leaves the box visible, so the wait ends after five
            // seconds with false, and the box is rejected to let the command return.
            answered = WaitFor([&] { return !box.isVisible(); }, 5000);
            if (!answered)
                box.reject();
        });
        command();
        // Fails when the command asked nothing, and also when it asked more than once.
        EXPECT_EQ(answer.Shown(), 1);
        return answered;
    }

    RealMessages prompts;
    QTemporaryDir dir;
    QString textPath, videoPath;
    std::unique_ptr<frmMain> form;
};

TEST_F(MessageKeysRealTest, TheQuestionsAnswerToTheirButtonsLetters)
{
    enum class Question { Remove, SaveUntimed, UnsavedChanges };
    const struct {
        const char* name;
        int language;
        Question question;
        // An X key name as xdotool takes it, with modifiers joined by a plus. The Greek access
        // keys are not first letters: Όχι answers to its second letter, chi, and Απόρριψη to its
        // second, pi.
        const char* key;
        QMessageBox::StandardButtons buttons;
        // What the answer did: the captions left, or the lines saved.
        int captionsLeft;
        // Empty when the case saves nothing, and the file is then not compared. After the frame
        // rate line, Yes writes all three captions, while No writes only the timed {10}{20}One.
        QByteArray saved;
    } cases[] = {
        {"remove, OK", 0, Question::Remove, "o", QMessageBox::Ok | QMessageBox::Cancel, 2, {}},
        {"remove, Cancel", 0, Question::Remove, "c", QMessageBox::Ok | QMessageBox::Cancel, 3, {}},
        {"untimed, Yes", 0, Question::SaveUntimed, "y", QMessageBox::Yes | QMessageBox::No, 3,
         "{1}{1}25.000\r\n{10}{20}One\r\n{}{}Two\r\n{}{}Three\r\n"},
        {"untimed, No", 0, Question::SaveUntimed, "n", QMessageBox::Yes | QMessageBox::No, 3,
         "{1}{1}25.000\r\n{10}{20}One\r\n"},
        {"untimed, Alt and No", 0, Question::SaveUntimed, "alt+n", QMessageBox::Yes | QMessageBox::No, 3,
         "{1}{1}25.000\r\n{10}{20}One\r\n"},
        {"unsaved changes, Discard", 0, Question::UnsavedChanges, "d",
         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, 0, {}},
        {"unsaved changes, Cancel", 0, Question::UnsavedChanges, "c",
         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, 2, {}},
        {"Spanish remove, Aceptar", 1, Question::Remove, "a", QMessageBox::Ok | QMessageBox::Cancel, 2, {}},
        {"Spanish untimed, Sí", 1, Question::SaveUntimed, "s", QMessageBox::Yes | QMessageBox::No, 3,
         "{1}{1}25.000\r\n{10}{20}One\r\n{}{}Two\r\n{}{}Three\r\n"},
        {"Spanish unsaved changes, Descartar", 1, Question::UnsavedChanges, "d",
         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, 0, {}},
        {"Greek untimed, Όχι", 3, Question::SaveUntimed, "Greek_chi", QMessageBox::Yes | QMessageBox::No, 3,
         "{1}{1}25.000\r\n{10}{20}One\r\n"},
        {"Greek unsaved changes, Απόρριψη", 3, Question::UnsavedChanges, "Greek_pi",
         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedLanguage language(c.language);
        // The form outlives the cases, so its texts are set again for each language.
        form->ApplyTexts();
        ASSERT_NO_FATAL_FAILURE(OpenBoth());
        prompts.asked.clear();
        const QString savePath = dir.filePath(QStringLiteral("saved.sub"));
        // Every saving case uses the same path; a file left by an earlier case could otherwise
        // pass as this one's result.
        QFile::remove(savePath);
        bool answered = false;
        switch (c.question) {
        case Question::Remove:
            form->SetListIndex(1);
            answered = Answer([&] { form->Controls().mnuRemove->trigger(); }, QLatin1String(c.key));
            break;
        case Question::SaveUntimed:
            // Queued before the command, for the file dialog that precedes the question about
            // untimed captions.
            prompts.AnswerText(savePath);
            answered = Answer([&] { form->Controls().mnuSave->trigger(); }, QLatin1String(c.key));
            break;
        case Question::UnsavedChanges:
            form->SetListIndex(1);
            // Removing a caption without a real box gives the document an unsaved change, so
            // closing has something to ask about. Three captions become two: Cancel keeps those
            // two, Discard ends with none.
            prompts.Scripted(QMessageBox::Ok, [&] { form->Controls().mnuRemove->trigger(); });
            ASSERT_EQ(form->Captions()->count(), 2);
            // Drops the removal's own question, so that the checks below can find only the one
            // asked on closing.
            prompts.asked.clear();
            answered = Answer([&] { form->Controls().mnuClose->trigger(); }, QLatin1String(c.key));
            break;
        }
        EXPECT_TRUE(answered) << "the key left the box open";
        // Must stop the test when it fails, because last() on the next line needs a list that is
        // not empty.
        ASSERT_FALSE(prompts.AskedOf(QStringLiteral("message")).isEmpty());
        EXPECT_EQ(prompts.AskedOf(QStringLiteral("message")).last().buttons, c.buttons);
        EXPECT_EQ(form->Captions()->count(), c.captionsLeft);
        if (!c.saved.isEmpty())
            EXPECT_EQ(ReadAll(savePath), c.saved);
        // Nothing unsaved is left to ask about before the next case opens the files again.
        if (form->Document().IsModified())
            prompts.Scripted(QMessageBox::Discard, [&] { form->CloseAll(); });
    }
}

} // namespace
