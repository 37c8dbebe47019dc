// Unsaved changes and undo in the real window with real X11 input: Exit
// chosen from the File menu after a real stamp asks, and Cancel keeps the
// program open; a wrong stamp is undone with Ctrl+Z and redone with Ctrl+Y
// and with Ctrl+Shift+Z, the selection moving on as after the stamp.
#include "support/RealWindow.h"

#include "captions/CaptionListModel.h"
#include "support/ScriptedPrompter.h"
#include "player/MpvPlayer.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QProcess>
#include <QPushButton>

namespace {

class RealWindowUndoTest : public RealWindowTest {
protected:
    void TearDown() override
    {
        if (RealWindowSkipReason().empty())
            XDoTool({"keyup", "space", "ctrl", "shift", "alt"});
        RealWindowTest::TearDown();
    }

    // Times the first caption with a real Space held on Apply while the video plays.
    void StampFirstCaption()
    {
        ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
        form->Controls().chkTiming->setChecked(false);
        form->Controls().chkImmediate->setChecked(false);
        form->Controls().cmdApply->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(WaitFor([&] { return form->Controls().cmdApply->hasFocus(); }));
        player->Play();
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->Session().mCurrentFrame >= 5; }));
        ASSERT_NO_FATAL_FAILURE(Press(Input::Key));
        ASSERT_TRUE(WaitFor([&] { return Find(0, 0, false) != nullptr; })) << "the press started nothing";
        const int from = form->Session().mCurrentFrame;
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= from + 10; }));
        ASSERT_NO_FATAL_FAILURE(Release(Input::Key));
        ASSERT_TRUE(WaitFor([&] { return Find(0, 0, true) != nullptr; })) << "the release ended nothing";
        player->Pause();
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() != MediaPlayer::Playing; }));
        ASSERT_FALSE(form->Session().mCaptionOpen);
    }

    // The window's name as the X server holds it.
    QString ServerTitle()
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(form->winId())});
        EXPECT_TRUE(WaitFor([&] { return tool.state() == QProcess::NotRunning; }));
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
};

TEST_F(RealWindowUndoTest, ExitAfterAStampAsksAndCancelKeepsTheProgramOpen)
{
    ASSERT_NO_FATAL_FAILURE(StampFirstCaption());
    const QByteArray stamped = form->Captions()->line(0);
    EXPECT_TRUE(WaitFor([&] { return ServerTitle() == QStringLiteral("Cuewright*"); }, 10000)) << ServerTitle().toStdString();

    ScriptedPrompter prompter;
    prompter.AnswerButton(QMessageBox::Cancel);
    // File menu by its mnemonic; Up from the top wraps round to Exit, the last item.
    XDoTool({"key", "alt+f"});
    ASSERT_TRUE(WaitFor([&] { return form->Controls().mnuFile->isVisible(); }, 10000)) << "the File menu did not open";
    XDoTool({"key", "Up", "Return"});
    ASSERT_TRUE(WaitFor([&] { return prompter.Count(QStringLiteral("message")) == 1; }, 10000)) << "Exit asked nothing";
    EXPECT_EQ(prompter.asked.last().buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    Settle(300);
    EXPECT_TRUE(form->isVisible()) << "the window closed on Cancel";
    EXPECT_EQ(form->Captions()->line(0), stamped);
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(prompter.Count(QStringLiteral("message")), 1);
}

TEST_F(RealWindowUndoTest, AWrongStampIsUndoneWithCtrlZAndRedone)
{
    ASSERT_NO_FATAL_FAILURE(StampFirstCaption());
    const QByteArray stamped = form->Captions()->line(0);
    ASSERT_EQ(form->ListIndex(), 1);
    ScriptedPrompter prompter; // no question may come
    for (const char* redo : {"ctrl+y", "ctrl+shift+z"}) {
        SCOPED_TRACE(redo);
        XDoTool({"key", "ctrl+z"});
        ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(0) == "{}{}First caption"; }, 10000))
            << "Ctrl+Z did not undo the stamp";
        EXPECT_EQ(form->ListIndex(), 0);
        EXPECT_FALSE(form->isWindowModified());
        EXPECT_TRUE(WaitFor([&] { return ServerTitle() == QStringLiteral("Cuewright"); }, 10000)) << ServerTitle().toStdString();
        XDoTool({"key", redo});
        ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(0) == stamped; }, 10000)) << "the stamp was not redone";
        EXPECT_EQ(form->ListIndex(), 1) << "the redone stamp did not move the selection on";
        EXPECT_TRUE(form->isWindowModified());
    }
    Settle(200);
    EXPECT_EQ(form->Captions()->line(0), stamped);
    EXPECT_EQ(Opened(0, 0), 1) << "a key with Ctrl pressed Apply";
    EXPECT_NE(player->PlaybackState(), MediaPlayer::Playing);
    EXPECT_EQ(prompter.asked.size(), 0);

    // The next press times the next caption, not the redone one again.
    player->Play();
    const size_t first = stamps.size();
    ASSERT_NO_FATAL_FAILURE(Press(Input::Key));
    ASSERT_TRUE(WaitFor([&] { return Find(first, 1, false) != nullptr || Find(first, 0, false) != nullptr; }));
    const int from = form->Session().mCurrentFrame;
    ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= from + 10; }));
    ASSERT_NO_FATAL_FAILURE(Release(Input::Key));
    EXPECT_TRUE(WaitFor([&] { return Find(first, 1, true) != nullptr; }, 10000)) << "the second caption was not timed";
    EXPECT_EQ(form->Captions()->line(0), stamped);
}

} // namespace
