// Autosave in the main window, with a fake player: a change is written from
// the event loop after it, never inside the press or the release; saving,
// Close all with Discard and Exit remove it; a left autosave is restored or
// discarded as answered.
#include "window/frmMain.h"

#include "captions/Autosave.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The list as SetUp expects it after start.sub is opened. The file's first line, {1}{1}25.000,
// does not become a caption, and the bare line Three comes in with empty times.
const QList<QByteArray> kStart{"{}{}One", "{10}{20}Two", "{}{}Three"};
// The same list after Stamp(100, 160) on row 0: only One gains times. Three stays untimed, which
// matters when the list is saved.
const QList<QByteArray> kStamped{"{100}{160}One", "{10}{20}Two", "{}{}Three"};

class AutosaveWindowTest : public ::testing::Test {
protected:
    // Besides the framework's call before each test, some tests call this again on every pass of a
    // loop, so it has to start afresh from a fixture already in use. The temporary folder and the
    // prompter carry over from pass to pass.
    void SetUp() override
    {
        modMain::LoadInterfaceTexts(0);
        ASSERT_TRUE(dir.isValid());
        // What an earlier window left (destroyed without closing, as in a crash) is not this test's.
        form.reset();
        // The old window has to be gone before this, as a write still pending in it could put a
        // file back.
        QDir(captions::AutosaveFolder()).removeRecursively();
        videoPath = dir.filePath(QStringLiteral("film.mkv"));
        Write(videoPath, "not really a video; the fake player takes any file");
        textPath = dir.filePath(QStringLiteral("start.sub"));
        Write(textPath, "{1}{1}25.000\r\n{}{}One\r\n{10}{20}Two\r\nThree\r\n");
        form = NewWindow();
        // Answers are queued before the call that asks for them; here the question is which text
        // file to open.
        prompts.AnswerText(textPath);
        form->OpenTextFile();
        ASSERT_EQ(form->Captions()->lines(), kStart);
        ASSERT_TRUE(form->OpenVideoFilePath(videoPath));
        // Stamp works on the selected row, so this makes One the caption that gets the times.
        form->SetListIndex(0);
    }

    // Also points player at the new window's player, so the old pointer must not be used with the
    // new window.
    std::unique_ptr<frmMain> NewWindow()
    {
        player = new FakePlayer;
        auto window = std::make_unique<frmMain>(player);
        window->CalculateFrames(25);
        window->ApplyTexts();
        window->SetAutosaveDelay(20);
        window->show();
        // EXPECT, since ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Gives the selected caption its times by playing, pressing at from and releasing at to:
    // Stamp(100, 160) turns {}{}One into {100}{160}One. No autosave may exist on entry, or the
    // checks inside fail for the wrong reason.
    void Stamp(int from, int to)
    {
        form->Controls().chkTiming->setChecked(false);
        player->setPlaybackState(FakePlayer::Playing);
        player->setPosition(from);
        form->ButtonDown();
        EXPECT_FALSE(QFile::exists(form->AutosavePath())) << "written inside the press";
        player->setPosition(to);
        form->ButtonUp();
        EXPECT_FALSE(QFile::exists(form->AutosavePath())) << "written inside the release";
        player->setPlaybackState(FakePlayer::Paused);
    }

    // Reads what is on disk now, not what the window holds. Empty when the file cannot be opened,
    // so tests wait for the file first.
    std::optional<captions::AutosaveContent> Autosaved() const
    {
        QFile file(form->AutosavePath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return captions::ParseAutosave(file.readAll());
    }

    QTemporaryDir dir;
    QString videoPath;
    QString textPath;
    // SetUp does not clear it, so asked keeps growing over the passes of a loop; tests compare its
    // size with a count taken beforehand.
    ScriptedPrompter prompts;
    FakePlayer* player = nullptr;
    // Declared last and so destroyed first, while the prompter and the temporary folder still
    // exist.
    std::unique_ptr<frmMain> form;
};

TEST_F(AutosaveWindowTest, StampIsWrittenFromTheEventLoopAfterIt)
{
    EXPECT_FALSE(QFile::exists(form->AutosavePath())) << "nothing changed, nothing to keep";
    Stamp(100, 160);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(form->AutosavePath()); }, 10000));
    const auto saved = Autosaved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->lines, kStamped);
    EXPECT_EQ(saved->textPath, textPath);
    EXPECT_EQ(saved->videoPath, videoPath);
    EXPECT_EQ(saved->fps, timing::FrameRate(25));

    // An undo back to the file's state leaves nothing unsaved.
    form->Controls().mnuUndo->trigger();
    // No wait here: the file has to be gone by the time the undo returns.
    EXPECT_FALSE(QFile::exists(form->AutosavePath()));
}

TEST_F(AutosaveWindowTest, ADelayOfZeroKeepsNoAutosave)
{
    form->SetAutosaveDelay(0);
    Stamp(100, 160);
    // Gives a late write time to appear. A check straight after Stamp would prove nothing, since a
    // working autosave has not written by then either.
    Settle(300);
    EXPECT_FALSE(QFile::exists(form->AutosavePath())) << "written with autosave off";
    // Turned on again, the next change is kept.
    form->SetAutosaveDelay(20);
    Stamp(200, 260);
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(form->AutosavePath()); }, 10000));
}

TEST_F(AutosaveWindowTest, SaveCloseAllAndExitRemoveIt)
{
    // CloseAllCancel is the counter-case: the work is still unsaved, so its autosave has to
    // survive.
    enum class Way { Save, CloseAllDiscard, ExitDiscard, CloseAllCancel };
    for (const Way way : {Way::Save, Way::CloseAllDiscard, Way::ExitDiscard, Way::CloseAllCancel}) {
        SCOPED_TRACE(int(way));
        SetUp();
        Stamp(100, 160);
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(form->AutosavePath()); }, 10000));
        switch (way) {
        case Way::Save:
            prompts.AnswerText(dir.filePath(QStringLiteral("saved.sub")));
            // Three is still untimed, so saving asks about it. Yes writes it too, which leaves
            // nothing in the list that the file lacks.
            prompts.AnswerButton(QMessageBox::Yes);
            ASSERT_TRUE(form->SaveSubtitleFile());
            break;
        case Way::CloseAllDiscard:
            prompts.AnswerButton(QMessageBox::Discard);
            form->Controls().mnuClose->trigger();
            break;
        case Way::ExitDiscard:
            prompts.AnswerButton(QMessageBox::Discard);
            form->Controls().mnuExit->trigger();
            break;
        case Way::CloseAllCancel:
            prompts.AnswerButton(QMessageBox::Cancel);
            form->Controls().mnuClose->trigger();
            break;
        }
        Settle(100); // a pending write would come now
        EXPECT_EQ(QFile::exists(form->AutosavePath()), way == Way::CloseAllCancel);
    }
}

// No to the untimed-captions question saves every caption but the untimed
// ones, in their order. The list still holds a caption the file lacks: it
// stays changed, with or without changes before, its autosave stays and Exit
// asks.
TEST_F(AutosaveWindowTest, SavingWithoutTheUntimedCaptionsKeepsTheRestUnsaved)
{
    const QString fourPath = dir.filePath(QStringLiteral("four.sub"));
    Write(fourPath, "{1}{1}25.000\r\n{10}{20}first\r\n{}{}second\r\n{30}{40}third\r\n{50}{60}fourth\r\n");
    // In the second pass nothing is changed before saving, so only the caption left out of the
    // file can make the list count as unsaved.
    for (const bool changedBefore : {true, false}) {
        SCOPED_TRACE(changedBefore);
        SetUp();
        prompts.AnswerText(fourPath);
        form->OpenTextFile();
        ASSERT_EQ(form->Captions()->count(), 4);
        QByteArray fourth = "{50}{60}fourth";
        if (changedBefore) {
            form->SetListIndex(3);
            Stamp(70, 90);
            fourth = "{70}{90}fourth";
            ASSERT_TRUE(WaitFor([&] { return QFile::exists(form->AutosavePath()); }, 10000));
        }
        const QString savedPath = dir.filePath(QStringLiteral("timed.sub"));
        prompts.AnswerText(savedPath);
        prompts.AnswerButton(QMessageBox::No);
        ASSERT_TRUE(form->SaveSubtitleFile());
        EXPECT_EQ(ReadAll(savedPath), "{1}{1}25.000\r\n{10}{20}first\r\n{30}{40}third\r\n" + fourth + "\r\n");
        EXPECT_EQ(form->Captions()->line(1), QByteArrayLiteral("{}{}second"));
        EXPECT_TRUE(form->isWindowModified());
        EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("[*]")));
        EXPECT_TRUE(WaitFor([&] { return QFile::exists(form->AutosavePath()); }, 10000));
        // After a stamp the autosave was there before the save, so the wait above ends at once.
        // This leaves time for a late removal to show.
        Settle(100);
        ASSERT_TRUE(QFile::exists(form->AutosavePath())) << "the saved list removed its autosave";
        EXPECT_EQ(Autosaved()->lines.value(1), QByteArrayLiteral("{}{}second"));

        const int asked = prompts.asked.size();
        prompts.AnswerButton(QMessageBox::Cancel);
        form->Controls().mnuExit->trigger();
        ASSERT_EQ(prompts.asked.size(), asked + 1) << "Exit asked nothing";
        EXPECT_EQ(prompts.asked.last().text, i18n::OwnText(i18n::OwnKey::SaveChangesQuestion));
        EXPECT_TRUE(form->isVisible());

        // Save from Exit's question with No again: the question comes back, and only Discard ends.
        prompts.AnswerButton(QMessageBox::Save);
        prompts.AnswerText(savedPath);
        prompts.AnswerButton(QMessageBox::No);
        prompts.AnswerButton(QMessageBox::Discard);
        form->Controls().mnuExit->trigger();
        // Exit asked once when cancelled, then four times here: save changes, file name, untimed
        // captions, save changes again. 1 + 4 = 5.
        ASSERT_EQ(prompts.asked.size(), asked + 5);
        EXPECT_EQ(prompts.asked.last().text, i18n::OwnText(i18n::OwnKey::SaveChangesQuestion));
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(QFile::exists(form->AutosavePath())) << "discarded, yet kept";
    }
}

TEST_F(AutosaveWindowTest, LeftAutosaveIsRestoredOrDiscarded)
{
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore);
        SetUp();
        Stamp(100, 160);
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(form->AutosavePath()); }, 10000));
        // The window goes without closing, as in a crash: its autosave stays, its lock goes with it.
        const QString left = form->AutosavePath();
        form.reset();
        ASSERT_TRUE(QFile::exists(left));

        // NewWindow and not SetUp, which would empty the autosave folder and with it the file to
        // be offered.
        form = NewWindow();
        prompts.AnswerButton(restore ? QMessageBox::Open : QMessageBox::Discard);
        const int asked = prompts.asked.size();
        form->OfferLeftAutosaves();
        ASSERT_EQ(prompts.asked.size(), asked + 1);
        EXPECT_EQ(prompts.asked.last().buttons, QMessageBox::Open | QMessageBox::Discard);
        EXPECT_TRUE(prompts.asked.last().text.contains(textPath));
        // Gone after either answer; a restored list is kept under the new window's own path.
        EXPECT_FALSE(QFile::exists(left));
        if (restore) {
            EXPECT_EQ(form->Captions()->lines(), kStamped);
            EXPECT_TRUE(form->isWindowModified());
            // This window opened no video itself, so the path can only come from the autosave.
            EXPECT_EQ(player->MediaFile(), videoPath);
            EXPECT_TRUE(form->Controls().mnuSave->isEnabled());
            ASSERT_TRUE(QFile::exists(form->AutosavePath())) << "the restored list is kept again";
        } else {
            EXPECT_TRUE(form->Captions()->lines().isEmpty());
            EXPECT_FALSE(form->isWindowModified());
        }
        // Answered once: not offered again.
        form->OfferLeftAutosaves();
        // After a restore the window's own new autosave exists as well, and that must not be
        // offered either.
        EXPECT_EQ(prompts.asked.size(), asked + 1);
    }
}

} // namespace
