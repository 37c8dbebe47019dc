// Timing captions in the real window on videos turned as phones write them:
// the program stays up, the screen shows the picture upright, a frame typed
// into the frame box is the frame shown, and a held Apply stamps the frames
// on screen at the press and at the release.
#include "support/RealWindow.h"

#include "captions/CaptionListModel.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"
#include "player/VideoSurface.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <string>

namespace {

// The test parameter is the turn in degrees, so each turn gets a video of its own and the whole
// body runs against it.
class RealWindowRotationTest : public RealWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // A fatal failure or a skip in the base set-up only returns from that call, so both are
        // asked about before a video is made.
        RealWindowTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        QString error;
        videoPath = TestVideo::RotatedVideo(GetParam(), 500, &error);
        ASSERT_FALSE(videoPath.isEmpty()) << error.toStdString();
    }

    // The frame number in the X server's own pixels where the picture is.
    int OnScreen() const
    {
        // The grab takes window 0, the whole screen, cut to the surface's rectangle. It therefore
        // needs the surface's corner in global coordinates, and it reads what is displayed, not
        // what the player reports.
        const QWidget* surface = player->surface();
        const QPoint at = surface->mapToGlobal(QPoint(0, 0));
        return TestVideo::FrameNumberIn(
            QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), surface->width(), surface->height()).toImage());
    }
};

TEST_P(RealWindowRotationTest, TypedFramesAndHeldStampsAreTheFramesOnScreen)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    form->Controls().chkImmediate->setChecked(false); // starts must be the frames pressed at
    ASSERT_GE(player->surface()->width(), 160) << "the picture is too small to read its frame numbers";
    EXPECT_TRUE(WaitFor([&] { return OnScreen() == 0; }, 10000)) << "on screen: " << OnScreen();

    // Typed over what the box holds, Enter jumps there.
    for (const char* typed : {"311", "7", "123", "12"}) {
        SCOPED_TRACE(typed);
        const int target = std::stoi(typed);
        form->Controls().txtFrame->setFocus(Qt::OtherFocusReason);
        // The keys go to whichever widget has the focus, so typing waits until the box has it.
        ASSERT_TRUE(WaitFor([&] { return form->Controls().txtFrame->hasFocus(); }));
        // Three BackSpaces from the end clear at most three digits, enough for every number typed
        // here. After "311" the box is emptied before "7"; a fourth digit would stay in front of
        // the new number.
        ASSERT_NO_FATAL_FAILURE(XDoTool({QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("BackSpace"),
                                         QStringLiteral("BackSpace"), QStringLiteral("BackSpace")}));
        ASSERT_NO_FATAL_FAILURE(XDoTool({QStringLiteral("type"), QLatin1String(typed)}));
        ASSERT_NO_FATAL_FAILURE(XDoTool({QStringLiteral("key"), QStringLiteral("Return")}));
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame == target && !player->SeekPending(); }))
            << form->Session().mCurrentFrame;
        // The session's frame number can match before the picture does, so the screen is waited
        // for separately.
        EXPECT_TRUE(WaitFor([&] { return OnScreen() == target; }, 10000)) << "on screen: " << OnScreen();
        EXPECT_EQ(player->FramePosition(), double(target));
    }

    player->Play();
    // The last jump ended on frame 12, so reaching 20 shows that the video is really advancing.
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->Session().mCurrentFrame >= 20; }));
    const std::pair<Input, int> holds[] = {{Input::Mouse, 30}, {Input::Key, 26}};
    for (int row = 0; row < int(std::size(holds)); ++row) {
        const auto [input, frames] = holds[row];
        SCOPED_TRACE(row);
        // Nothing here selects a row: the second hold finds row 1 only if ending the first caption
        // moved the list on.
        ASSERT_EQ(form->ListIndex(), row);
        if (input == Input::Key) {
            form->Controls().cmdApply->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(WaitFor([&] { return form->Controls().cmdApply->hasFocus(); }));
        }
        // Taken before the press, so that stamps of an earlier hold are not mistaken for this
        // one's.
        const size_t first = stamps.size();
        ASSERT_NO_FATAL_FAILURE(Press(input));
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, false) != nullptr; })) << "the press stamped nothing";
        const Stamp opened = *Find(first, row, false);
        const int start = *Parse(opened.line)->start;
        EXPECT_EQ(start, opened.shown) << "the start is not the frame on screen at the press";
        // Counted from the stamped start: a mouse press stamped at 40 is not released before frame
        // 70.
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= start + frames; }));
        ASSERT_NO_FATAL_FAILURE(Release(input));
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, true) != nullptr; })) << "the caption never ended";
        const Stamp closed = *Find(first, row, true);
        const Timing t = *Parse(closed.line);
        EXPECT_EQ(*t.start, start);
        EXPECT_EQ(*t.end, closed.shown) << "the end is not the frame on screen at the release";
        // Only a lower bound, because the video plays on while the release is on its way.
        EXPECT_GE(*t.end - start, frames);
        EXPECT_EQ(t.text, kCaptions[row]);
    }
    player->Pause();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() != MediaPlayer::Playing && !player->SeekPending(); }));
    // Where the pause lands is not known beforehand, so the screen is compared with the player's
    // own position.
    EXPECT_TRUE(WaitFor([&] { return OnScreen() == int(player->FramePosition()); }, 10000))
        << "on screen: " << OnScreen() << ", position " << player->FramePosition();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(player->MediaFile(), videoPath);
}

INSTANTIATE_TEST_SUITE_P(Turns, RealWindowRotationTest, ::testing::Values(90, 180, 270),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names; 90 gives "turned_90".
                             return "turned_" + std::to_string(info.param);
                         });

} // namespace
