// Unsaved changes and undo in the main window, with a fake player: each
// change of the list is one step that undoes and redoes with its selection,
// the title's modified mark follows the saved state, and Exit, Close all and
// opening another text file ask before unsaved changes would be lost.
#include "window/frmMain.h"
#include "timing/CaptioningSession.h"

#include "captions/CaptionHistory.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/ModalAnswer.h"
#include "support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QList<QByteArray> kStart{"{}{}One", "{10}{20}Two", "{}{}Three", "{30}{40}Four", "{}{}Five"};

class UndoWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modMain::LoadInterfaceTexts(0);
        ASSERT_TRUE(dir.isValid());
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->CalculateFrames(25);
        form->ApplyTexts();
        // Loaded as the menu command loads, so that the list starts a history of its own.
        Write(dir.filePath(QStringLiteral("start.sub")),
              "{1}{1}25.000\r\n{}{}One\r\n{10}{20}Two\r\nThree\r\n{30}{40}Four\r\nFive\r\n");
        prompts.AnswerText(dir.filePath(QStringLiteral("start.sub")));
        form->OpenTextFile();
        ASSERT_EQ(form->Captions()->lines(), kStart);
        videoFile.open();
        ASSERT_TRUE(player->SetMediaFile(videoFile.fileName()));
        form->EnableControls();
        form->SetListIndex(0);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void At(double frame) { player->setPosition(frame); }
    void Play() { player->setPlaybackState(FakePlayer::Playing); }
    void Pause() { player->setPlaybackState(FakePlayer::Paused); }
    QList<QByteArray> Lines() const { return form->Captions()->lines(); }
    bool Modified() const { return form->isWindowModified(); }
    int Steps() { return form->History()->Stack()->count(); }
    // A stamp from `from` to `to` on the selected caption, while playing without the limit.
    void Stamp(int from, int to)
    {
        form->Controls().chkTiming->setChecked(false);
        Play();
        At(from);
        form->ButtonDown();
        At(to);
        form->ButtonUp();
        Pause();
    }

    QTemporaryDir dir;
    ScriptedPrompter prompts;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    QTemporaryFile videoFile;
};

// The real message box names Save and Discard in the interface language, and
// (first here: a window that closed has asked the application to quit, and
// a later modal loop would return at once when the cases share a process)
// Cancel with the interface text, each with its access key; Undo and Redo
// follow the language too.
TEST_F(UndoWindowTest, TheQuestionAndTheMenuItemsSpeakTheInterfaceLanguage)
{
    modMain::LoadInterfaceTexts(1); // Spanish
    form->ApplyTexts();
    EXPECT_EQ(form->Controls().mnuUndo->text(), QStringLiteral("Deshacer"));
    EXPECT_EQ(form->Controls().mnuRedo->text(), QStringLiteral("Rehacer"));
    EXPECT_EQ(form->Controls().mnuUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(form->Controls().mnuRedo->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

    QStringList buttons;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        for (QAbstractButton* b : box.buttons())
            buttons << b->text();
        box.button(QMessageBox::Cancel)->click();
    });
    modDialog::WidgetPrompter real;
    const auto result = real.Message(form.get(), QMessageBox::Question, QStringLiteral("Cuewright"),
                                     i18n::OwnText(i18n::OwnKey::SaveChangesQuestion),
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QStringList expected{QStringLiteral("&Guardar"), QStringLiteral("&Descartar"), QLatin1Char('&') + modMain::gInterfaceText[67]};
    modMain::LoadInterfaceTexts(0);
    EXPECT_EQ(answer.Shown(), 1);
    EXPECT_EQ(result, QMessageBox::Cancel);
    buttons.sort();
    expected.sort();
    EXPECT_EQ(buttons, expected);
    EXPECT_NE(modMain::gInterfaceText[67], expected.filter(QStringLiteral("Cancel")).value(0, QStringLiteral("-")));
}

// Each change is one step: undone, the list is as before with the caption
// that changed selected, and the title is clean again; redone, it is as after,
// with the selection where the change itself left it (a stamp moves it on, an
// added caption is selected).
TEST_F(UndoWindowTest, EachChangeIsOneStepThatUndoesAndRedoes)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        QList<QByteArray> after;
        int row; // the caption selected after undo
        int redoRow; // the caption selected after the change, and after redo
    } cases[] = {
        {"a press and its release", [&] { Stamp(100, 160); },
         {"{100}{160}One", "{10}{20}Two", "{}{}Three", "{30}{40}Four", "{}{}Five"}, 0, 1},
        {"a release the limit holds back and its tick completes",
         [&] {
             form->Controls().chkTiming->setChecked(true);
             Play();
             At(1000);
             form->ButtonDown();
             At(1010);
             form->ButtonUp();
             ASSERT_TRUE(form->Session().mReleasePending);
             At(1021);
             form->LimitTick();
             Pause();
         },
         {"{1000}{1021}One", "{10}{20}Two", "{}{}Three", "{30}{40}Four", "{}{}Five"}, 0, 1},
        {"a press on a timed caption, released where it began", [&] {
             form->SetListIndex(1);
             At(70);
             form->ButtonDown();
             form->ButtonUp();
         },
         {"{}{}One", "{}{}Two", "{}{}Three", "{30}{40}Four", "{}{}Five"}, 1, 1},
        {"add below", [&] {
             form->SetListIndex(1);
             prompts.AnswerText(QStringLiteral("New"));
             form->Controls().mnuAddBelow->trigger();
         },
         {"{}{}One", "{10}{20}Two", "{}{}New", "{}{}Three", "{30}{40}Four", "{}{}Five"}, 2, 2},
        {"add at the bottom", [&] {
             prompts.AnswerText(QStringLiteral("Last"));
             form->Controls().mnuAddBottom->trigger();
         },
         {"{}{}One", "{10}{20}Two", "{}{}Three", "{30}{40}Four", "{}{}Five", "{}{}Last"}, 4, 5},
        {"edit", [&] {
             prompts.AnswerText(QStringLiteral("{10}{25}Two"));
             form->SetListIndex(1);
             form->Controls().mnuEdit->trigger();
         },
         {"{}{}One", "{10}{25}Two", "{}{}Three", "{30}{40}Four", "{}{}Five"}, 1, 1},
        {"remove", [&] {
             prompts.AnswerButton(QMessageBox::Ok);
             form->SetListIndex(3);
             form->Controls().mnuRemove->trigger();
         },
         {"{}{}One", "{10}{20}Two", "{}{}Three", "{}{}Five"}, 3, 3},
        {"remove all timing", [&] {
             prompts.AnswerButton(QMessageBox::Yes);
             form->Controls().mnuReset->trigger();
         },
         {"{}{}One", "{}{}Two", "{}{}Three", "{}{}Four", "{}{}Five"}, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Lines(), kStart);
        ASSERT_FALSE(Modified());
        form->SetListIndex(0);
        c.change();
        ASSERT_EQ(Lines(), c.after);
        if (c.redoRow >= 0)
            EXPECT_EQ(form->ListIndex(), c.redoRow);
        EXPECT_EQ(Steps(), 1);
        EXPECT_TRUE(Modified());
        EXPECT_TRUE(form->Controls().mnuUndo->isEnabled());
        EXPECT_FALSE(form->Controls().mnuRedo->isEnabled());

        form->SetListIndex(4);
        form->Controls().mnuUndo->trigger();
        EXPECT_EQ(Lines(), kStart);
        EXPECT_EQ(form->ListIndex(), c.row);
        EXPECT_FALSE(Modified());
        EXPECT_FALSE(form->Controls().mnuUndo->isEnabled());
        EXPECT_TRUE(form->Controls().mnuRedo->isEnabled());

        form->SetListIndex(4);
        form->Controls().mnuRedo->trigger();
        EXPECT_EQ(Lines(), c.after);
        EXPECT_EQ(form->ListIndex(), c.redoRow >= 0 ? c.redoRow : c.row);
        EXPECT_TRUE(Modified());

        form->Controls().mnuUndo->trigger(); // back to the start for the next case
        form->History()->Clear();
    }
}

// What leaves the list as it was is no step and marks nothing: a press and
// release on an untimed caption while paused, answers No and Cancel, an
// edit to the same text.
TEST_F(UndoWindowTest, WhatChangesNothingIsNoStep)
{
    At(100);
    form->ButtonDown();
    form->ButtonUp();
    prompts.AnswerButton(QMessageBox::No);
    form->Controls().mnuReset->trigger();
    prompts.AnswerButton(QMessageBox::Cancel);
    form->Controls().mnuRemove->trigger();
    prompts.AnswerText(QString());
    form->Controls().mnuAddBottom->trigger();
    form->SetListIndex(1);
    prompts.AnswerText(QStringLiteral("{10}{20}Two"));
    form->Controls().mnuEdit->trigger();
    EXPECT_EQ(Lines(), kStart);
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(form->Controls().mnuUndo->isEnabled());
}

// In Manual mode each caption is one step, from the press that starts it
// (Start or Next) to the one that ends it (Next or End). Undone, a caption is
// as it was before it started, never a start without an end, and no caption
// is open; redone, it is timed again and the next one selected.
TEST_F(UndoWindowTest, ManualStepsAreACaptionEachAndUndoLeavesNoneHalfTimed)
{
    form->Controls().optManual->click();
    form->Controls().chkTiming->setChecked(false);
    form->Controls().chkImmediate->setChecked(false);
    Play();
    At(100);
    form->ButtonDown(); // Start
    At(150);
    form->NextClicked();
    At(200);
    form->NextClicked();
    At(250);
    form->EndClicked();
    Pause();
    const QList<QByteArray> timed{"{100}{150}One", "{150}{200}Two", "{200}{250}Three", "{30}{40}Four", "{}{}Five"};
    ASSERT_EQ(Lines(), timed);
    EXPECT_EQ(Steps(), 3);

    const auto closed = [&](const char* what, int i) {
        EXPECT_FALSE(form->Session().mCaptionOpen) << what << " " << i;
        EXPECT_TRUE(form->Controls().cmdApply->isEnabled()) << what << " " << i;
        EXPECT_FALSE(form->Controls().cmdNext->isEnabled()) << what << " " << i;
        for (const QByteArray& line : Lines())
            EXPECT_FALSE(captions::IsHalfTimedLine(line)) << what << " " << i << ": " << line.constData();
    };
    const QList<QList<QByteArray>> undone{
        {"{100}{150}One", "{150}{200}Two", "{}{}Three", "{30}{40}Four", "{}{}Five"},
        {"{100}{150}One", "{10}{20}Two", "{}{}Three", "{30}{40}Four", "{}{}Five"},
        kStart,
    };
    const int selected[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        form->Controls().mnuUndo->trigger();
        EXPECT_EQ(Lines(), undone[i]) << "undo " << i + 1;
        EXPECT_EQ(form->ListIndex(), selected[i]) << "undo " << i + 1;
        closed("undo", i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        form->Controls().mnuRedo->trigger();
        EXPECT_EQ(Lines(), i == 2 ? timed : undone[1 - i]) << "redo " << i + 1;
        EXPECT_EQ(form->ListIndex(), i + 1) << "redo " << i + 1;
        closed("redo", i + 1);
    }
}

// While a caption is open (held, or started in Manual mode, or its release
// held back by the limit) its stamp is no step yet: Undo and Redo are off.
TEST_F(UndoWindowTest, UndoAndRedoAreOffWhileACaptionIsOpen)
{
    Stamp(100, 160);
    ASSERT_TRUE(form->Controls().mnuUndo->isEnabled());
    form->Controls().chkTiming->setChecked(true);
    Play();
    At(300);
    form->ButtonDown();
    EXPECT_FALSE(form->Controls().mnuUndo->isEnabled());
    At(305);
    form->ButtonUp(); // held back: the minimum has not passed
    ASSERT_TRUE(form->Session().mReleasePending);
    EXPECT_FALSE(form->Controls().mnuUndo->isEnabled());
    form->UndoClicked(); // as a shortcut would, were it on
    EXPECT_EQ(form->Captions()->line(1), QByteArrayLiteral("{300}{}Two"));
    At(321);
    form->LimitTick();
    EXPECT_EQ(form->Captions()->line(1), QByteArrayLiteral("{300}{321}Two"));
    EXPECT_TRUE(form->Controls().mnuUndo->isEnabled());
    EXPECT_EQ(Steps(), 2);
    form->Controls().mnuUndo->trigger();
    EXPECT_EQ(form->Captions()->line(1), QByteArrayLiteral("{10}{20}Two"));
    EXPECT_EQ(form->Captions()->line(0), QByteArrayLiteral("{100}{160}One"));
}

// The title carries Qt's modified mark exactly while the list differs from
// what was loaded or saved; saving, or undoing back to it, clears it.
TEST_F(UndoWindowTest, TheModifiedMarkFollowsTheSavedState)
{
    const QString clean = form->windowTitle();
    ASSERT_FALSE(clean.contains(QLatin1Char('*')));
    Stamp(100, 160);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(form->windowHandle()->title(), clean + QLatin1Char('*'));

    prompts.AnswerText(dir.filePath(QStringLiteral("saved.sub")));
    prompts.AnswerButton(QMessageBox::Yes); // the captions without timing too
    ASSERT_TRUE(form->SaveSubtitleFile());
    EXPECT_TRUE(ReadAll(dir.filePath(QStringLiteral("saved.sub"))).startsWith("{1}{1}25.000\r\n{100}{160}One\r\n"));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(form->windowTitle(), clean);
    EXPECT_EQ(form->windowHandle()->title(), clean);

    form->Controls().mnuUndo->trigger(); // now the list differs from the saved file
    EXPECT_TRUE(Modified());
    form->Controls().mnuRedo->trigger();
    EXPECT_FALSE(Modified());
    EXPECT_EQ(form->windowTitle(), clean);
}

// Loading a text file starts a new history, clean and with nothing to undo.
TEST_F(UndoWindowTest, LoadingAFileStartsANewHistory)
{
    Stamp(100, 160);
    Write(dir.filePath(QStringLiteral("other.txt")), "Other\r\n");
    prompts.AnswerText(dir.filePath(QStringLiteral("other.txt")));
    prompts.AnswerButton(QMessageBox::Discard);
    form->Controls().mnuOpenText->trigger();
    EXPECT_EQ(Lines(), QList<QByteArray>{"{}{}Other"});
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(form->Controls().mnuUndo->isEnabled());
    EXPECT_FALSE(form->Controls().mnuRedo->isEnabled());
}

// A text file that comes from outside the dialog (the command line, a drop,
// Recent files) asks the same question before it replaces a changed list.
TEST_F(UndoWindowTest, AFileFromOutsideTheDialogAsksBeforeReplacingChanges)
{
    Write(dir.filePath(QStringLiteral("other.txt")), "Other\r\n");
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::Discard}) {
        SCOPED_TRACE(int(answer));
        SetUp();
        Stamp(100, 160);
        const QList<QByteArray> stamped = Lines();
        const int asked = prompts.asked.size();
        prompts.AnswerButton(answer);
        form->OpenFiles({dir.filePath(QStringLiteral("other.txt"))});
        ASSERT_EQ(prompts.asked.size(), asked + 1);
        EXPECT_EQ(prompts.asked[asked].text, i18n::OwnText(i18n::OwnKey::SaveChangesQuestion));
        EXPECT_EQ(Lines(), answer == QMessageBox::Cancel ? stamped : QList<QByteArray>{"{}{}Other"});
    }
}

// Exit, Close all and opening another text file ask once the list has
// changed: Save goes on only when the file was written, Discard goes on,
// Cancel changes nothing.
TEST_F(UndoWindowTest, UnsavedChangesAreAskedAboutWithEachAnswer)
{
    enum class Answer { Save, SaveCancelled, SaveFails, Discard, Cancel };
    enum class Command { Exit, CloseAll, OpenText };
    const Answer answers[] = {Answer::Save, Answer::SaveCancelled, Answer::SaveFails, Answer::Discard, Answer::Cancel};
    const Command commands[] = {Command::Exit, Command::CloseAll, Command::OpenText};
    Write(dir.filePath(QStringLiteral("other.txt")), "Other\r\n");
    const QList<QByteArray> stamped{"{100}{160}One", "{10}{20}Two", "{}{}Three", "{30}{40}Four", "{}{}Five"};
    int run = 0;
    for (const Command command : commands) {
        for (const Answer answer : answers) {
            SCOPED_TRACE(testing::Message() << "command " << int(command) << ", answer " << int(answer));
            SetUp(); // a fresh window for each
            Stamp(100, 160);
            const QString savedPath = dir.filePath(QStringLiteral("saved%1.sub").arg(run++));
            if (command == Command::OpenText)
                prompts.AnswerText(dir.filePath(QStringLiteral("other.txt")));
            const int asked = prompts.asked.size();
            switch (answer) {
            case Answer::Save:
                prompts.AnswerButton(QMessageBox::Save);
                prompts.AnswerText(savedPath);
                prompts.AnswerButton(QMessageBox::Yes); // the captions without timing too
                break;
            case Answer::SaveCancelled:
                prompts.AnswerButton(QMessageBox::Save);
                prompts.AnswerText(QString());
                break;
            case Answer::SaveFails:
                prompts.AnswerButton(QMessageBox::Save);
                prompts.AnswerText(dir.filePath(QStringLiteral("no such folder/x.sub")));
                prompts.AnswerButton(QMessageBox::Yes);
                break;
            case Answer::Discard: prompts.AnswerButton(QMessageBox::Discard); break;
            case Answer::Cancel: prompts.AnswerButton(QMessageBox::Cancel); break;
            }
            switch (command) {
            case Command::Exit: form->Controls().mnuExit->trigger(); break;
            case Command::CloseAll: form->Controls().mnuClose->trigger(); break;
            case Command::OpenText: form->Controls().mnuOpenText->trigger(); break;
            }

            const int first = asked + (command == Command::OpenText ? 1 : 0);
            ASSERT_GT(prompts.asked.size(), first);
            const auto& question = prompts.asked[first];
            EXPECT_EQ(question.text, i18n::OwnText(i18n::OwnKey::SaveChangesQuestion));
            EXPECT_EQ(question.title, QStringLiteral("Cuewright"));
            EXPECT_EQ(question.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);

            const bool goesOn = answer == Answer::Save || answer == Answer::Discard;
            if (answer == Answer::Save) {
                EXPECT_TRUE(ReadAll(savedPath).startsWith("{1}{1}25.000\r\n{100}{160}One\r\n"));
                EXPECT_FALSE(Modified());
            }
            if (answer == Answer::SaveFails)
                EXPECT_EQ(prompts.asked.last().icon, QMessageBox::Critical) << "the failed save is reported";
            switch (command) {
            case Command::Exit: EXPECT_EQ(form->isVisible(), !goesOn); break;
            case Command::CloseAll: EXPECT_EQ(Lines().isEmpty(), goesOn); break;
            case Command::OpenText:
                EXPECT_EQ(Lines(), goesOn ? QList<QByteArray>{"{}{}Other"} : stamped);
                break;
            }
            if (!goesOn) {
                EXPECT_EQ(Lines(), stamped) << "refused, yet the list changed";
                EXPECT_TRUE(Modified());
                EXPECT_TRUE(form->Controls().mnuUndo->isEnabled());
            }
        }
    }
}

// Without a change, or undone back to what was loaded, nothing is asked.
TEST_F(UndoWindowTest, WithoutAChangeNothingIsAsked)
{
    Stamp(100, 160);
    form->Controls().mnuUndo->trigger();
    Write(dir.filePath(QStringLiteral("other.txt")), "Other\r\n");
    prompts.AnswerText(dir.filePath(QStringLiteral("other.txt")));
    form->Controls().mnuOpenText->trigger();
    EXPECT_EQ(Lines(), QList<QByteArray>{"{}{}Other"});
    form->Controls().mnuClose->trigger();
    EXPECT_TRUE(Lines().isEmpty());
    form->Controls().mnuExit->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 0);
}

} // namespace
