// Timing captions in the real window with real pointer and keyboard input:
// every stamped frame must be the frame the picture showed at that moment,
// the limits must hold, and the saved file must say so.
#include "support/RealWindow.h"

#include "captions/CaptionListModel.h"
#include "support/ScriptedPrompter.h"
#include "player/MpvPlayer.h"
#include "player/VideoSurface.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One caption timed by holding Apply.
struct Hold {
    const char* name;
    Input input;
    // Frames to hold past the start before letting go; 0: never let go
    // before the limit has ended the caption.
    int holdFrames;
};

TEST_F(RealWindowTest, HoldingApplyStampsTheFramesShownAndTheSavedFileKeepsThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ASSERT_TRUE(form->Controls().chkTiming->isChecked()) << "opening both files switches the limit on";
    form->Controls().chkImmediate->setChecked(false); // starts must be the frames pressed at, not the last end + 1
    ASSERT_EQ(form->Session().mMinFrames, kMinFrames);
    ASSERT_EQ(form->Session().mMaxFrames, kMaxFrames);
    ASSERT_GE(player->surface()->width(), 160) << "the picture is too small to read its frame numbers";

    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->Session().mCurrentFrame >= 10; }));

    const Hold holds[] = {
        {"mouse held 30 frames", Input::Mouse, 30},
        {"key held 38 frames", Input::Key, 38},
        {"mouse let go before the minimum", Input::Mouse, 7},
        {"key held past the maximum", Input::Key, 0},
        {"mouse held 25 frames", Input::Mouse, 25},
    };
    std::vector<std::pair<int, int>> timed; // start and end of each caption, as stamped
    for (int row = 0; row < int(std::size(holds)); ++row) {
        const Hold& hold = holds[row];
        SCOPED_TRACE(hold.name);
        ASSERT_EQ(form->ListIndex(), row);
        if (hold.input == Input::Key) {
            form->Controls().cmdApply->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(WaitFor([&] { return form->Controls().cmdApply->hasFocus(); }));
        }
        recorder->record = {};
        const size_t first = stamps.size();

        ASSERT_NO_FATAL_FAILURE(Press(hold.input));
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, false) != nullptr; })) << "the press stamped nothing";
        const Stamp opened = *Find(first, row, false);
        const int start = *Parse(opened.line)->start;
        EXPECT_EQ(start, opened.shown) << "the start is not the frame on screen at the press";
        EXPECT_EQ(start, recorder->record.firstPressShown) << "the start is not the frame of the first press";

        if (hold.holdFrames > 0) {
            ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= start + hold.holdFrames; }));
            ASSERT_EQ(Find(first, row, true), nullptr) << "the caption ended while still held";
            ASSERT_NO_FATAL_FAILURE(Release(hold.input));
        }
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, true) != nullptr; })) << "the caption never ended";
        const Stamp closed = *Find(first, row, true);
        const Timing t = *Parse(closed.line);
        EXPECT_EQ(*t.start, start);
        EXPECT_EQ(*t.end, closed.shown) << "the end is not the frame on screen at the release";
        EXPECT_EQ(t.text, kCaptions[row]);
        EXPECT_EQ(Opened(first, row), 1) << "the start was stamped more than once";
        const int length = *t.end - start;
        EXPECT_GT(length, kMinFrames);
        if (hold.holdFrames > 0)
            EXPECT_GE(length, hold.holdFrames);
        if (hold.holdFrames > 0 && hold.holdFrames < kMinFrames) {
            // Let go early: the limit ended it later, not the release.
            ASSERT_GE(recorder->record.releaseShown, 0);
            if (recorder->record.releaseShown < start + kMinFrames)
                EXPECT_GT(*t.end, recorder->record.releaseShown);
        }
        if (hold.holdFrames == 0) {
            EXPECT_GT(length, kMaxFrames);
            EXPECT_EQ(QApplication::focusWidget(), form->Controls().cmdApply) << "the maximum took the focus from Apply";
            ASSERT_NO_FATAL_FAILURE(Release(hold.input));
            // The key-up reaches Apply and ends nothing: the next caption stays untouched.
            const size_t afterEnd = stamps.size();
            WaitFor([] { return false; }, 500);
            EXPECT_EQ(stamps.size(), afterEnd);
            EXPECT_EQ(form->Captions()->line(row + 1), "{}{}" + kCaptions[row + 1]);
        }
        if (hold.input == Input::Key)
            EXPECT_GT(recorder->record.repeatedPresses, 0) << "the held key did not repeat";
        EXPECT_FALSE(form->Session().mCaptionOpen);
        EXPECT_FALSE(form->Session().mReleasePending);
        timed.emplace_back(start, *t.end);
    }
    player->Pause();

    // Saving asks about the untimed captions; No leaves them out.
    const QString subPath = dir.filePath(QStringLiteral("timed.sub"));
    ScriptedPrompter prompter;
    prompter.AnswerText(subPath);
    prompter.AnswerButton(QMessageBox::No);
    form->SaveSubtitleFile();
    EXPECT_EQ(prompter.Count(QStringLiteral("message")), 1);
    QFile saved(subPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray expected = "{1}{1}25.000\r\n";
    for (size_t i = 0; i < timed.size(); ++i)
        expected += "{" + QByteArray::number(timed[i].first) + "}{" + QByteArray::number(timed[i].second) + "}"
                    + kCaptions[i] + "\r\n";
    EXPECT_EQ(saved.readAll(), expected);
}

// Manual mode with the shortcut keys, pressed on the real X server while the
// caption list has the focus: B starts, a held N (repeating) ends one caption
// and starts the next once, M ends it.
TEST_F(RealWindowTest, ManualKeysStampTheFramesShownAndAHeldKeyActsOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    form->Controls().chkTiming->setChecked(false);
    form->Controls().chkImmediate->setChecked(false); // Next starts the caption at the very frame it ends the last one
    form->Controls().optManual->click();
    ASSERT_TRUE(form->Session().mManualMode);
    form->Controls().List1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return form->Controls().List1->hasFocus(); }));
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->Session().mCurrentFrame >= 10; }));

    auto holdKey = [&](const char* key, int frames) {
        XDoTool({QStringLiteral("keydown"), QLatin1String(key)});
        const int from = form->Session().mCurrentFrame;
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= from + frames; }));
        XDoTool({QStringLiteral("keyup"), QLatin1String(key)});
    };
    auto waitFrames = [&](int frames) {
        const int from = form->Session().mCurrentFrame;
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= from + frames; }));
    };

    ASSERT_NO_FATAL_FAILURE(holdKey("b", 12)); // held: repeats must not start it again
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, false) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(waitFrames(25));
    const size_t beforeNext = stamps.size();
    ASSERT_NO_FATAL_FAILURE(holdKey("n", 12));
    ASSERT_NO_FATAL_FAILURE(waitFrames(25));
    XDoTool({QStringLiteral("key"), QStringLiteral("m")});
    ASSERT_TRUE(WaitFor([&] { return Find(beforeNext, 1, true) != nullptr; }));
    player->Pause();

    const Stamp opened0 = *Find(0, 0, false);
    const Stamp closed0 = *Find(0, 0, true);
    const Stamp opened1 = *Find(beforeNext, 1, false);
    const Stamp closed1 = *Find(beforeNext, 1, true);
    const Timing t0 = *Parse(closed0.line);
    const Timing t1 = *Parse(closed1.line);
    EXPECT_EQ(Opened(0, 0), 1) << "a held B started the caption more than once";
    EXPECT_EQ(Opened(0, 1), 1) << "a held N went on to further captions";
    EXPECT_EQ(*t0.start, opened0.shown);
    EXPECT_EQ(*t0.end, closed0.shown);
    EXPECT_EQ(*t1.start, opened1.shown);
    EXPECT_EQ(*t1.start, *t0.end);
    EXPECT_EQ(*t1.end, closed1.shown);
    EXPECT_GE(*t0.end - *t0.start, 25);
    EXPECT_GE(*t1.end - *t1.start, 25);
    EXPECT_EQ(form->Captions()->line(2), "{}{}" + kCaptions[2]);
    EXPECT_EQ(form->ListIndex(), 2);
    EXPECT_TRUE(form->Controls().cmdApply->isEnabled());
    EXPECT_FALSE(form->Controls().cmdNext->isEnabled());
}

} // namespace
