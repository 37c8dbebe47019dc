// The libmpv player on videos whose display matrix asks for a turn, as phones
// write them: libmpv's software renderer must not turn them (it stops the
// process on a quarter turn), the player shows them upright itself, and the
// frames it reports are still the frames shown, paused, seeking and playing.
#include "player/PlayerTestFixture.h"

#include "player/VideoSurface.h"

#include <string>

namespace {

using TestVideo::Format;

constexpr int kFrames = 250;

class PlayerRotationTest : public PlayerFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        if (HasFatalFailure())
            return;
        QString error;
        path = TestVideo::RotatedVideo(GetParam(), kFrames, &error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        ASSERT_TRUE(player->SetMediaFile(path, &error)) << error.toStdString();
    }

    // The frame number in what the widget paints, not in the image it was given.
    int Painted() const { return TestVideo::FrameNumberIn(player->grab().toImage()); }

    QString path;
};

TEST_P(PlayerRotationTest, OpensUprightOnFrameZero)
{
    EXPECT_EQ(player->MediaFile(), path);
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    EXPECT_EQ(player->FrameCount(), kFrames);
    EXPECT_EQ(player->FramePosition(), 0.0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Painted(), 0);
    // The upright picture fills the picture area, as an unturned one would.
    EXPECT_EQ(player->CurrentImage().size(), player->surface()->size() * player->surface()->devicePixelRatioF());
}

TEST_P(PlayerRotationTest, SeeksShowAndReadBackTheFrame)
{
    for (const int target : {1, 7, 100, 101, 249, 12, 0, 137, 248}) {
        SCOPED_TRACE(target);
        positions.clear();
        ASSERT_TRUE(SeekTo(target));
        EXPECT_EQ(player->FramePosition(), double(target));
        EXPECT_EQ(Shown(), target);
        EXPECT_EQ(Painted(), target);
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.back(), double(target));
    }
}

TEST_P(PlayerRotationTest, PlayingReportsEveryFrameShown)
{
    std::vector<std::pair<double, int>> painted;
    QObject::connect(player.get(), &MpvPlayer::FramePainted, player.get(),
                     [&](double frame) { painted.emplace_back(frame, Shown()); });
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->FramePosition() >= 40; }));
    player->Pause();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() != MediaPlayer::Playing; }));
    Settle(300);
    ASSERT_GE(painted.size(), 20u);
    for (const auto& [position, shown] : painted)
        EXPECT_EQ(position, double(shown));
    EXPECT_EQ(player->FramePosition(), double(Shown()));
    EXPECT_EQ(player->FramePosition(), double(Painted()));
}

TEST_P(PlayerRotationTest, ThePictureStaysUprightAtAnySize)
{
    ASSERT_TRUE(SeekTo(77));
    for (const QSize size : {QSize(220, 420), QSize(640, 200), QSize(161, 150)}) {
        SCOPED_TRACE(size.width());
        player->resize(size);
        const QSize area = player->surface()->size() * player->surface()->devicePixelRatioF();
        ASSERT_TRUE(WaitFor([&] { return player->CurrentImage().size() == area; }));
        EXPECT_EQ(Shown(), 77);
        EXPECT_EQ(Painted(), 77);
        EXPECT_EQ(player->FramePosition(), 77.0);
    }
}

// The turn belongs to the file: the next one, turned or not, shows as its own says.
TEST_P(PlayerRotationTest, TheNextVideoIsTurnedAsItsOwnMatrixSays)
{
    QString error;
    const int other = GetParam() == 90 ? 270 : 90;
    const QString nexts[] = {Generate(Format::H264Mp4, 25, kFrames), TestVideo::RotatedVideo(other, kFrames, &error),
                             path};
    for (const QString& next : nexts) {
        SCOPED_TRACE(next.toStdString());
        ASSERT_FALSE(next.isEmpty()) << error.toStdString();
        ASSERT_TRUE(player->SetMediaFile(next, &error)) << error.toStdString();
        EXPECT_EQ(Shown(), 0);
        EXPECT_EQ(Painted(), 0);
        ASSERT_TRUE(SeekTo(33));
        EXPECT_EQ(Shown(), 33);
        EXPECT_EQ(Painted(), 33);
    }
    // Closed, nothing of the last picture stays.
    ASSERT_TRUE(player->SetMediaFile(QString()));
    EXPECT_TRUE(player->CurrentImage().isNull());
    EXPECT_EQ(Painted(), -1);
}

INSTANTIATE_TEST_SUITE_P(Turns, PlayerRotationTest, ::testing::Values(90, 180, 270),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "turned_" + std::to_string(info.param);
                         });

} // namespace
