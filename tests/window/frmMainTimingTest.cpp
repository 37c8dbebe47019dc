// Captioning, the automatic limit, playback tracking and the timing controls
// of the main window, driven through a fake player on the offscreen platform.
#include "window/frmMain.h"
#include "timing/CaptioningSession.h"

#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Each case starts with five untimed captions, a video open at 25 fps, the limit on and caption 0
// selected. The cases move the video with At() and call ButtonDown, ButtonUp and LimitTick
// themselves, so the results do not depend on real time. A caption is stored as {start}{end}text,
// with an empty pair of braces for a frame not yet set.
class CaptioningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Load() is not called in this fixture, so neither stored settings nor the language dialog
        // play a part. The texts must therefore be loaded by hand, and before ApplyTexts() puts
        // them on the controls.
        modMain::LoadInterfaceTexts(0);
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->CalculateFrames(25); // 800 ms -> 20 frames, 3000 ms -> 75 frames
        form->ApplyTexts();
        form->Captions()->setLines({"{}{}One", "{}{}Two|lines", "{}{}Three", "{}{}Four", "{}{}Five"});
        // A temporary file has no name until it is opened, so this must come before fileName() is
        // used.
        videoFile.open();
        ASSERT_TRUE(player->SetMediaFile(videoFile.fileName()));
        form->EnableControls();
        form->SetListIndex(0);
        form->show();
        // Only a widget in the active window can have the keyboard focus, and many cases check the
        // focus or send keys, so the fixture waits until the window is active.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The player shows `frame`; the window learns it through the position event.
    void At(double frame) { player->setPosition(frame); }
    void Play() { player->setPlaybackState(FakePlayer::Playing); }
    void Pause() { player->setPlaybackState(FakePlayer::Paused); }
    QByteArray Line(int i) const { return form->Captions()->line(i); }
    void Limit(bool on) { form->Controls().chkTiming->setChecked(on); }

    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    QTemporaryFile videoFile;
};

// The release comes at the same frame as the press, so the caption would have no length; its start
// is taken away again and the selection stays. It is not the pause alone that does this: a paused
// release at a later frame does time the caption, as a case further down shows.
TEST_F(CaptioningTest, PressAndReleaseWhilePausedLeavesTheCaptionUntimed)
{
    At(100);
    form->ButtonDown();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{100}{}One"));
    EXPECT_TRUE(form->Session().mCaptionOpen);
    form->ButtonUp();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{}{}One"));
    EXPECT_EQ(form->ListIndex(), 0);
    EXPECT_FALSE(form->Session().mCaptionOpen);
    // The limit is switched on, but its timer has nothing to do while the video stands still.
    EXPECT_FALSE(form->Controls().tmrLimit->isActive());
}

TEST_F(CaptioningTest, PressAndReleaseStampTheFramesAndMoveOn)
{
    Limit(false);
    Play();
    form->SetListIndex(1);
    At(100);
    form->ButtonDown();
    // The bar in a stored caption is a line break, and it becomes a real one when the caption is
    // shown.
    EXPECT_EQ(form->Controls().lblSub->text(), QStringLiteral("Two\nlines"));
    EXPECT_EQ(form->Session().mStartFrame, 100);
    At(160);
    form->ButtonUp();
    EXPECT_EQ(Line(1), QByteArrayLiteral("{100}{160}Two|lines"));
    EXPECT_EQ(form->ListIndex(), 2);
    EXPECT_EQ(form->Session().mLastEndFrame, 160);
    EXPECT_TRUE(form->Controls().lblSub->text().isEmpty());

    // The last caption keeps the selection; pressing again re-times it.
    form->SetListIndex(4);
    At(300);
    form->ButtonDown();
    At(340);
    form->ButtonUp();
    // There is no caption after the last one, so the selection stays at 4 instead of moving past
    // the end.
    EXPECT_EQ(Line(4), QByteArrayLiteral("{300}{340}Five"));
    EXPECT_EQ(form->ListIndex(), 4);
    At(400);
    form->ButtonDown();
    // Pressing on a caption that is already timed writes the new start and clears the old end, so
    // {300}{340} becomes {400}{} until the release.
    EXPECT_EQ(Line(4), QByteArrayLiteral("{400}{}Five"));
}

// The caption before ends at 500. A press at 505 is close enough to be pulled back to 501, the
// first free frame, while one at 510 stays where it is. A press at 480 lies before that end, so
// there is no gap to close, and with the option off 505 stays 505.
TEST_F(CaptioningTest, ImmediateChangeClosesShortGaps)
{
    struct Case {
        bool immediate;
        int pressAt;
        const char* expected;
    } cases[] = {
        {true, 505, "{501}{}Two|lines"},
        {true, 510, "{510}{}Two|lines"},
        {true, 480, "{480}{}Two|lines"}, // before the last end: where it was pressed
        {false, 505, "{505}{}Two|lines"},
    };
    Limit(false);
    Play();
    for (const auto& c : cases) {
        form->Controls().chkImmediate->setChecked(c.immediate);
        // Each row times caption 0 anew from 400 to 500, so that the last end is 500 again
        // whatever the row before did.
        form->SetListIndex(0); // a caption ends at 500
        At(400);
        form->ButtonDown();
        At(500);
        form->ButtonUp();
        ASSERT_EQ(form->Session().mLastEndFrame, 500);
        form->SetListIndex(1);
        At(c.pressAt);
        form->ButtonDown();
        EXPECT_EQ(Line(1), QByteArray(c.expected)) << c.pressAt;
        At(c.pressAt + 30);
        // Ends the caption, so that none is left open when the next row begins.
        form->ButtonUp();
    }
}

// A caption timed late, then frame 100 typed into the frame box while
// playing: caption 1 held there starts where it was pressed, and the SubRip
// export writes it as it is, its start before its end.
TEST_F(CaptioningTest, AJumpBackByTheFrameBoxClosesNoGap)
{
    Limit(false);
    Play();
    form->SetListIndex(1);
    At(3027);
    form->ButtonDown();
    At(3065);
    form->ButtonUp();
    ASSERT_EQ(Line(1), QByteArrayLiteral("{3027}{3065}Two|lines"));

    form->Controls().txtFrame->setFocus();
    form->Controls().txtFrame->clear();
    QTest::keyClicks(form->Controls().txtFrame, QStringLiteral("100"));
    QTest::keyClick(form->Controls().txtFrame, Qt::Key_Return);
    // The player's first seek must be to 100. value(0) gives 0 on an empty list, so without a seek
    // the assertion fails instead of reading past the end.
    ASSERT_EQ(player->seeks().value(0), 100.0);
    form->SetListIndex(0);
    // No At() comes before this press: the jump alone must have brought the window to frame 100.
    // The last end is 3065, so closing a gap here would give a start of 3066, after the end at
    // 165.
    form->ButtonDown();
    At(165);
    form->ButtonUp();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{100}{165}One"));

    QTemporaryDir dir;
    ScriptedPrompter prompts;
    // The name is given without an extension and the file is then read as late.srt, so the export
    // adds the extension itself.
    prompts.AnswerText(dir.filePath(QStringLiteral("late")));
    form->Controls().mnuExportSrt->trigger();
    QFile srt(dir.filePath(QStringLiteral("late.srt")));
    ASSERT_TRUE(srt.open(QIODevice::ReadOnly));
    // At 25 fps frame 100 is 4.000 s, 165 is 6.600 s, 3027 is 121.080 s and 3065 is 122.600 s. The
    // three untimed captions are left out, and the numbering counts only those that are written.
    EXPECT_EQ(srt.readAll(), QByteArray("1\r\n00:00:04,000 --> 00:00:06,600\r\nOne\r\n\r\n"
                                        "2\r\n00:02:01,080 --> 00:02:02,600\r\nTwo\r\nlines\r\n\r\n"));
}

TEST_F(CaptioningTest, AnEarlyReleaseWaitsForTheMinimum)
{
    Play();
    At(1000);
    form->ButtonDown();
    EXPECT_TRUE(form->Controls().tmrLimit->isActive());
    EXPECT_EQ(form->Session().mPressFrame, 1000);
    At(1010);
    // Ten frames after the press is less than the minimum of 20, so the release is only remembered
    // and the caption stays open.
    form->ButtonUp();
    EXPECT_TRUE(form->Session().mReleasePending);
    EXPECT_EQ(Line(0), QByteArrayLiteral("{1000}{}One"));
    // Exactly 20 frames, at 1020, is not yet enough: the caption ends once more than the minimum
    // has passed, at 1021. The position is set before each tick, because the tick judges by the
    // current frame.
    for (int frame : {1011, 1019, 1020}) {
        At(frame);
        form->LimitTick();
        EXPECT_EQ(Line(0), QByteArrayLiteral("{1000}{}One")) << frame;
    }
    At(1021);
    form->LimitTick();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{1000}{1021}One"));
    EXPECT_FALSE(form->Session().mReleasePending);
    EXPECT_FALSE(form->Controls().tmrLimit->isActive());
    EXPECT_EQ(form->ListIndex(), 1);
}

// A release held back at the minimum and then completed another way (the video
// paused first, so nothing holds it back any more) owes nothing: the next
// limited press is not cut short at its minimum while it is still held.
TEST_F(CaptioningTest, AReleaseCompletedWhilePausedSettlesTheOneHeldBack)
{
    // Each row holds the three steps as functions: the press at 1000, the early release at 1010
    // and the way it is completed after the pause. They work on the fixture's window by reference
    // and run only inside the loop below.
    struct Case {
        const char* name;
        bool manual;
        std::function<void()> press, holdBack, complete;
        const char* completed; // the line once the release is completed
    } cases[] = {
        {"Apply pressed and let go again", false, [&] { QTest::mousePress(form->Controls().cmdApply, Qt::LeftButton); },
         [&] { QTest::mouseRelease(form->Controls().cmdApply, Qt::LeftButton); },
         [&] {
             // Pressing Apply again stamps a new start, so this row begins at 1012. In the two
             // manual rows Next has already restamped the caption at 1010, and that start is kept.
             QTest::mousePress(form->Controls().cmdApply, Qt::LeftButton);
             At(1015);
             QTest::mouseRelease(form->Controls().cmdApply, Qt::LeftButton);
         },
         "{1012}{1015}One"},
        {"End", true, [&] { QTest::mousePress(form->Controls().cmdApply, Qt::LeftButton); }, [&] { form->Controls().cmdNext->click(); },
         [&] {
             At(1015);
             form->Controls().cmdEnd->click();
         },
         "{1010}{1015}One"},
        {"M", true, [&] { QTest::mousePress(form->Controls().cmdApply, Qt::LeftButton); }, [&] { form->Controls().cmdNext->click(); },
         [&] {
             At(1015);
             form->Controls().List1->setFocus();
             QTest::keyClick(form->Controls().List1, Qt::Key_M);
         },
         "{1010}{1015}One"},
    };
    form->Controls().chkImmediate->setChecked(false); // each case starts where it presses
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows change the captions, so each begins with a new untimed list and the first
        // caption selected.
        form->Captions()->setLines({"{}{}One", "{}{}Two|lines", "{}{}Three"});
        form->SetListIndex(0);
        (c.manual ? form->Controls().optManual : form->Controls().optPress)->click();
        Play();
        At(1000);
        c.press();
        At(1010);
        c.holdBack();
        ASSERT_TRUE(form->Session().mReleasePending);
        Pause();
        // From here to 1015 is far less than the minimum, but while the video is paused the
        // minimum does not hold a release back.
        At(1012);
        c.complete();
        EXPECT_EQ(Line(0), QByteArray(c.completed));
        EXPECT_FALSE(form->Session().mCaptionOpen);
        EXPECT_FALSE(form->Session().mReleasePending);

        // Held from 2000: still open past the minimum, ended by the maximum.
        ASSERT_EQ(form->ListIndex(), 1);
        Play();
        At(2000);
        form->ButtonDown();
        // This is 21 frames after the press, just past the minimum. A release still owed from
        // before would end the caption here, although the button is held.
        At(2021);
        form->LimitTick();
        EXPECT_EQ(Line(1), QByteArrayLiteral("{2000}{}Two|lines"));
        // 76 frames after the press, one more than the maximum of 75, so the tick ends the caption
        // without a release.
        At(2076);
        form->LimitTick();
        EXPECT_EQ(Line(1), QByteArrayLiteral("{2000}{2076}Two|lines"));
        Pause();
    }
}

TEST_F(CaptioningTest, TheMaximumEndsAHeldCaptionAndKeepsTheFocusOnApply)
{
    Play();
    form->Controls().cmdApply->setFocus();
    At(1000);
    QTest::mousePress(form->Controls().cmdApply, Qt::LeftButton);
    // Exactly 75 frames is still allowed; as with the minimum, the limit acts one frame later, at
    // 1076.
    At(1075);
    form->LimitTick();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{1000}{}One"));
    At(1076);
    form->LimitTick();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{1000}{1076}One"));
    EXPECT_TRUE(form->Controls().cmdApply->hasFocus());
    EXPECT_EQ(form->ListIndex(), 1);
    EXPECT_FALSE(form->Controls().tmrLimit->isActive());

    // The late release of the mouse ends nothing: the next caption stays untimed and selected.
    At(1090);
    // The mouse button has been down since frame 1000, and its release comes after the maximum has
    // already moved the selection on. It finds caption 1 selected and untimed and must not touch
    // it.
    QTest::mouseRelease(form->Controls().cmdApply, Qt::LeftButton);
    EXPECT_EQ(Line(1), QByteArrayLiteral("{}{}Two|lines"));
    EXPECT_EQ(form->ListIndex(), 1);
}

TEST_F(CaptioningTest, ASecondReleaseActsOnTheSelectedCaption)
{
    // The list has a caption in each state a release can meet: untimed, with a start only, and
    // fully timed. No press comes before any of the releases in this case.
    form->Captions()->setLines({"{}{}a", "{}{}b", "{40}{}c", "{50}{60}d", "{}{}e"});
    Limit(false);
    Play();
    At(70);
    form->SetListIndex(1);
    form->ButtonUp(); // untimed: stays untimed and selected
    EXPECT_EQ(Line(1), QByteArrayLiteral("{}{}b"));
    EXPECT_EQ(form->ListIndex(), 1);
    form->SetListIndex(2);
    form->ButtonUp(); // only a start: gets this end
    EXPECT_EQ(Line(2), QByteArrayLiteral("{40}{70}c"));
    EXPECT_EQ(form->ListIndex(), 3);
    form->ButtonUp(); // fully timed: unchanged, the selection moves on
    EXPECT_EQ(Line(3), QByteArrayLiteral("{50}{60}d"));
    EXPECT_EQ(form->ListIndex(), 4);
}

TEST_F(CaptioningTest, NextBeforeTheMinimumRestampsTheSameCaption)
{
    form->Controls().optManual->click();
    EXPECT_TRUE(form->Session().mManualMode);
    EXPECT_EQ(form->Controls().cmdApply->text(), QStringLiteral("Start"));
    Play();
    At(1000);
    QTest::mousePress(form->Controls().cmdApply, Qt::LeftButton);
    EXPECT_FALSE(form->Controls().cmdApply->isEnabled());
    EXPECT_TRUE(form->Controls().cmdNext->isEnabled());
    EXPECT_TRUE(form->Controls().cmdEnd->isEnabled());
    At(1010);
    // Next normally ends one caption and starts another. Here only 10 frames have passed, so the
    // end is held back and the new start goes to the same caption: its start moves from 1000 to
    // 1010, and the minimum is counted from there.
    form->Controls().cmdNext->click();
    EXPECT_TRUE(form->Session().mReleasePending);
    EXPECT_EQ(Line(0), QByteArrayLiteral("{1010}{}One"));
    EXPECT_EQ(form->Session().mPressFrame, 1010);
    At(1030);
    form->LimitTick();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{1010}{}One"));
    // 1030 is exactly 20 frames after the new start, so the caption ends at 1031. No other caption
    // is started by this end, which is why Next and End are disabled again.
    At(1031);
    form->LimitTick();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{1010}{1031}One"));
    EXPECT_FALSE(form->Controls().cmdNext->isEnabled());
    EXPECT_FALSE(form->Controls().cmdEnd->isEnabled());
}

TEST_F(CaptioningTest, ManualNextEndsOneCaptionAndStartsTheNext)
{
    Limit(false);
    form->Controls().optManual->click();
    Play();
    At(200);
    QTest::mousePress(form->Controls().cmdApply, Qt::LeftButton);
    At(250);
    form->Controls().cmdNext->click();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{200}{250}One"));
    // One click at 250 does both steps. The second caption starts at 251, one frame after the
    // first one's end, so that the two do not share a frame.
    EXPECT_EQ(Line(1), QByteArrayLiteral("{251}{}Two|lines"));
    At(300);
    form->Controls().cmdEnd->click();
    EXPECT_EQ(Line(1), QByteArrayLiteral("{251}{300}Two|lines"));
    EXPECT_TRUE(form->Controls().cmdApply->isEnabled());
    EXPECT_FALSE(form->Controls().cmdNext->isEnabled());
    EXPECT_EQ(form->ListIndex(), 2);
}

TEST_F(CaptioningTest, TheKeyboardFocusFollowsTheManualButtons)
{
    Limit(false);
    form->Controls().optManual->click();
    Play();
    form->Controls().cmdApply->setFocus();
    // The key goes to whatever has the focus at that moment, as it would for a user. The target is
    // taken once, because the press can move the focus and the release must still go to the same
    // button.
    auto space = [&] {
        QWidget* target = QApplication::focusWidget();
        QTest::keyPress(target, Qt::Key_Space);
        QTest::keyRelease(target, Qt::Key_Space);
    };
    At(10);
    space(); // Start
    EXPECT_EQ(Line(0), QByteArrayLiteral("{10}{}One"));
    // Start is disabled once a caption is open, and a disabled button cannot keep the focus. It
    // has to land on Next, so that the space bar alone can carry on.
    EXPECT_TRUE(form->Controls().cmdNext->hasFocus());
    At(30);
    space(); // Next
    EXPECT_EQ(Line(0), QByteArrayLiteral("{10}{30}One"));
    EXPECT_EQ(Line(1), QByteArrayLiteral("{31}{}Two|lines"));
    // The focus must not end up on one of the option buttons on its way, where a space would
    // choose another mode.
    EXPECT_TRUE(form->Controls().optManual->isChecked());
    At(50);
    form->Controls().cmdEnd->setFocus();
    space(); // End
    EXPECT_EQ(Line(1), QByteArrayLiteral("{31}{50}Two|lines"));
    EXPECT_TRUE(form->Controls().cmdApply->hasFocus());
}

TEST_F(CaptioningTest, SwitchingModeEndsAnOpenCaptionOrLeavesItPending)
{
    Limit(false);
    Play();
    At(100);
    form->ButtonDown();
    At(130);
    // Choosing another mode counts as a release: the open caption ends at the current frame, 130.
    form->Controls().optManual->click();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{100}{130}One"));
    EXPECT_EQ(form->Controls().lblMode->text(), modMain::gInterfaceText[37]);

    Limit(true);
    At(200);
    form->ButtonDown(); // caption 1, limited
    At(205);
    // Only 5 frames have passed, so the release is held back, but the mode changes at once. The
    // caption stays open with its start at 200 until the limit lets it end.
    form->Controls().optPress->click(); // before the minimum: held back
    EXPECT_TRUE(form->Session().mReleasePending);
    EXPECT_FALSE(form->Session().mManualMode);
    EXPECT_EQ(form->Controls().cmdApply->text(), QStringLiteral("Apply"));
    EXPECT_FALSE(form->Controls().cmdNext->isEnabled());
    EXPECT_EQ(Line(1), QByteArrayLiteral("{200}{}Two|lines"));
}

TEST_F(CaptioningTest, AHeldKeyPressesOnceThoughItRepeats)
{
    Limit(false);
    Play();
    form->Controls().cmdApply->setFocus();
    ASSERT_TRUE(form->Controls().cmdApply->hasFocus());
    At(100);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(form->Controls().cmdApply, &press);
    // A held key arrives as pairs of release and press that are marked as repeats by the last
    // argument. If these counted, the first pair would already end the caption at 101.
    for (int frame = 101; frame < 150; frame += 7) {
        At(frame);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(form->Controls().cmdApply, &up);
        QApplication::sendEvent(form->Controls().cmdApply, &down);
    }
    EXPECT_EQ(Line(0), QByteArrayLiteral("{100}{}One"));
    At(150);
    // Without the repeat mark this is the real release, and it ends the caption at 150.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(form->Controls().cmdApply, &release);
    EXPECT_EQ(Line(0), QByteArrayLiteral("{100}{150}One"));
    // The focus stays on Apply, ready for the next caption.
    EXPECT_TRUE(form->Controls().cmdApply->hasFocus());
    EXPECT_EQ(form->ListIndex(), 1);
}

// Z plays, X pauses and C stops the video; B, N and M do the work of Start, Next and End. They
// must act only in manual mode and only while a video is open.
TEST_F(CaptioningTest, ManualShortcutKeysActOnlyInManualModeWithBothFilesOpen)
{
    Limit(false);
    form->Controls().List1->setFocus();
    // Sends a single event to the widget that has the focus, a press unless told otherwise, so a
    // press and its release can be tested apart.
    auto key = [&](Qt::Key k, QEvent::Type type = QEvent::KeyPress) {
        QKeyEvent e(type, k, Qt::NoModifier, QKeySequence(k).toString().toLower());
        QApplication::sendEvent(QApplication::focusWidget(), &e);
    };
    key(Qt::Key_Z);
    EXPECT_EQ(player->playCount(), 0); // press and hold: no shortcuts
    form->Controls().optManual->click();
    form->Controls().List1->setFocus();
    key(Qt::Key_Z);
    EXPECT_EQ(player->playCount(), 1);
    EXPECT_EQ(player->PlaybackState(), FakePlayer::Playing);
    At(40);
    key(Qt::Key_B);
    EXPECT_EQ(Line(0), QByteArrayLiteral("{40}{}One"));
    key(Qt::Key_B, QEvent::KeyRelease); // Start is disabled now: no release
    EXPECT_TRUE(form->Session().mCaptionOpen);
    At(60);
    key(Qt::Key_N);
    EXPECT_EQ(Line(0), QByteArrayLiteral("{40}{60}One"));
    EXPECT_EQ(Line(1), QByteArrayLiteral("{61}{}Two|lines"));
    At(90);
    key(Qt::Key_M);
    EXPECT_EQ(Line(1), QByteArrayLiteral("{61}{90}Two|lines"));
    key(Qt::Key_X);
    EXPECT_EQ(player->pauseCount(), 1);
    key(Qt::Key_X); // not playing: nothing
    EXPECT_EQ(player->pauseCount(), 1);
    key(Qt::Key_C);
    EXPECT_GE(player->stopCount(), 1);

    // Without a video the keys do nothing.
    player->SetMediaFile(QString());
    key(Qt::Key_Z);
    EXPECT_EQ(player->playCount(), 1);
}

TEST_F(CaptioningTest, NothingSelectedMeansNothingHappens)
{
    form->SetListIndex(-1);
    // A copy of the list, not a reference, so the comparison after the press and release can show
    // a change.
    const auto before = form->Captions()->lines();
    Play();
    At(10);
    form->ButtonDown();
    At(90);
    form->ButtonUp();
    EXPECT_EQ(form->Captions()->lines(), before);
    EXPECT_FALSE(form->Controls().tmrLimit->isActive());
}

TEST_F(CaptioningTest, TheLimitTimerFollowsThePlayStateAndItsCountStopsAtItsLargest)
{
    Play();
    EXPECT_TRUE(form->Controls().tmrFrame->isActive());
    At(100);
    form->ButtonDown();
    ASSERT_TRUE(form->Controls().tmrLimit->isActive());
    Pause();
    EXPECT_FALSE(form->Controls().tmrLimit->isActive());
    EXPECT_FALSE(form->Controls().tmrFrame->isActive());
    Play(); // no tick yet since the press: not restarted
    EXPECT_FALSE(form->Controls().tmrLimit->isActive());
    // The timer is restarted on Play only if the limit has counted at least one tick since the
    // press. This call supplies that tick, so the next pause and play bring the timer back.
    form->LimitTick();
    Pause();
    Play();
    EXPECT_TRUE(form->Controls().tmrLimit->isActive());

    // Starts one below the largest value: the first tick reaches 32767 and the second must leave
    // it there instead of counting further.
    form->Session().mLimitTicks = 32766;
    form->LimitTick();
    form->LimitTick();
    EXPECT_EQ(form->Session().mLimitTicks, 32767);
}

// A position halfway between two frames goes to the even one: 1234.5 gives 1234, but 1235.5 gives
// 1236. Plain rounding up at the half would give 1235 for the first.
TEST_F(CaptioningTest, PositionIsRoundedHalfToEvenAndShownInTheFrameBox)
{
    const std::pair<double, int> cases[] = {{1234.5, 1234}, {1235.5, 1236}, {1234.6, 1235}, {0.4, 0}};
    for (const auto& [position, frame] : cases) {
        At(position);
        EXPECT_EQ(form->Session().mCurrentFrame, frame) << position;
        EXPECT_EQ(form->Controls().txtFrame->text(), QString::number(frame));
    }
}

TEST_F(CaptioningTest, TheFrameBoxTakesDigitsAndJumpsOnEnter)
{
    form->Controls().txtFrame->setFocus();
    form->Controls().txtFrame->clear();
    // The letter, the minus sign and the point are dropped one by one as they are typed, so the
    // digits that remain make up 1500.
    QTest::keyClicks(form->Controls().txtFrame, QStringLiteral("1a5-0.0"));
    EXPECT_EQ(form->Controls().txtFrame->text(), QStringLiteral("1500"));
    QTest::keyClick(form->Controls().txtFrame, Qt::Key_Return);
    ASSERT_FALSE(player->seeks().isEmpty());
    EXPECT_EQ(player->seeks().last(), 1500.0);
    EXPECT_EQ(form->Controls().txtFrame->text(), QStringLiteral("1500"));
    form->Controls().txtFrame->clear();
    // The Enter key of the number pad works like Return, and an empty box counts as frame 0.
    QTest::keyClick(form->Controls().txtFrame, Qt::Key_Enter);
    EXPECT_EQ(player->seeks().last(), 0.0);
}

// The minimum is at least 250 and otherwise kept 100 below the maximum, so 5000 against 3000
// becomes 2900. For 320 against 300 that would be 200, and the floor of 250 wins. A maximum of 100
// against a minimum of 800 is raised to 900, and 12000 is cut to 10000.
TEST_F(CaptioningTest, DurationBoxesValidateOnLeavingAndConvertAtTheChosenRate)
{
    struct Case {
        const char* min;
        const char* max;
        bool leaveMin;
        const char* expectMin;
        const char* expectMax;
    } cases[] = {
        {"", "3000", true, "250", "3000"},    {"5000", "3000", true, "2900", "3000"},
        {"320", "300", true, "250", "300"},   {"800", "100", false, "800", "900"},
        {"800", "12000", false, "800", "10000"},
    };
    for (const auto& c : cases) {
        form->Controls().txtMin->setText(QLatin1String(c.min));
        form->Controls().txtMax->setText(QLatin1String(c.max));
        QLineEdit* box = c.leaveMin ? form->Controls().txtMin : form->Controls().txtMax;
        box->setFocus();
        form->Controls().cmdApply->setFocus(); // leaving the box validates it
        EXPECT_EQ(form->Controls().txtMin->text(), QLatin1String(c.expectMin)) << c.min << " " << c.max;
        EXPECT_EQ(form->Controls().txtMax->text(), QLatin1String(c.expectMax)) << c.min << " " << c.max;
    }
    form->Controls().txtMin->setText(QStringLiteral("250"));
    form->Controls().txtMax->setText(QStringLiteral("3000"));
    form->Controls().mnu30fps->trigger();
    EXPECT_TRUE(form->Controls().mnu30fps->isChecked());
    EXPECT_FALSE(form->Controls().mnu25fps->isChecked());
    EXPECT_EQ(form->Session().mFps, 30);
    // 250 ms at 30 fps is 7.5 frames, and the fraction is cut off, which gives 7; 3000 ms is
    // exactly 90.
    EXPECT_EQ(form->Session().mMinFrames, 7);
    EXPECT_EQ(form->Session().mMaxFrames, 90);

    // A letter never enters; a number too large for the frame count clamps.
    form->Controls().txtMax->setFocus();
    QTest::keyClicks(form->Controls().txtMax, QStringLiteral("x9999999999"));
    EXPECT_EQ(form->Controls().txtMax->text(), QStringLiteral("30009999999999"));
    // The box still has the focus, so the check made on leaving it has not cut the number to
    // 10000. The change of rate works on the raw digits, and the frame count has to stop at 32767.
    form->Controls().mnu15fps->trigger();
    EXPECT_EQ(form->Session().mMaxFrames, 32767);
}

TEST_F(CaptioningTest, TheLimitSwitchTogglesTheDurationControls)
{
    // The fixture leaves the limit on, so the sequence starts with off: each step is then a real
    // change and the switch has to react to it.
    for (bool on : {false, true, false}) {
        Limit(on);
        for (QWidget* w : std::initializer_list<QWidget*>{form->Controls().lblMin, form->Controls().txtMin, form->Controls().lblMax, form->Controls().txtMax})
            EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
    }
}

TEST_F(CaptioningTest, WhatsThisExplainsTheFrameRate)
{
    ScriptedPrompter prompts;
    form->Controls().mnuWhatsFps->trigger();
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].text, modMain::gInterfaceText[53]);
    EXPECT_EQ(prompts.asked[0].icon, QMessageBox::Information);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Cuewright"));
}

} // namespace
