// The libmpv player driven for real with generated videos whose frames carry
// their own numbers: what the player says it shows is checked against what
// its picture shows, in every container and at both frame rates.
#include "player/PlayerTestFixture.h"

#include <QThread>
#include <cmath>
#include <limits>
#include <string>

namespace {

using TestVideo::Format;

struct VideoCase {
    Format format;
    TestVideo::Rate fps;
    int frames;
};

void PrintTo(const VideoCase& c, std::ostream* out)
{
    *out << TestVideo::FormatName(c.format) << " at " << c.fps.Name().toStdString() << " fps, " << c.frames << " frames";
}

class PlayerVideoTest : public PlayerFixture, public ::testing::WithParamInterface<VideoCase> {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        if (HasFatalFailure())
            return;
        OpenVideo(GetParam().format, GetParam().fps, GetParam().frames, path);
    }
    int LastFrame() const { return GetParam().frames - 1; }

    // Plays until the position reaches `frame`.
    void PlayTo(double frame)
    {
        player->Play();
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; }));
        ASSERT_TRUE(WaitFor([&] { return player->FramePosition() >= frame; }));
    }

    QString path;
};

TEST_P(PlayerVideoTest, OpensPausedOnFrameZeroWithItsFrameRate)
{
    EXPECT_EQ(player->MediaFile(), path);
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    EXPECT_NEAR(player->FrameRate(), GetParam().fps.Value(), 0.001);
    EXPECT_FALSE(player->VariableFrameRate());
    EXPECT_EQ(player->FrameCount(), GetParam().frames);
    EXPECT_EQ(player->FramePosition(), 0.0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(states, (std::vector<StateChange>{{MediaPlayer::Stopped, MediaPlayer::Paused}}));
}

TEST_P(PlayerVideoTest, SeekShowsAndReadsBackTheFrame)
{
    const int last = LastFrame();
    // Forwards and backwards, on keyframes and between them, and both ends.
    const int targets[] = {1, 7, 100, 101, last / 2 + 3, last - 1, last, 249, 12, 0, 99, 251 % (last + 1)};
    for (const int target : targets) {
        SCOPED_TRACE(target);
        positions.clear();
        ASSERT_TRUE(SeekTo(target));
        EXPECT_EQ(player->FramePosition(), double(target));
        EXPECT_EQ(Shown(), target);
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.back(), double(target));
    }
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
}

// libmpv waits 200 ms for a frame to be rendered and then takes it as shown:
// a GUI thread busy for longer right after a paused seek misses the frame
// the seek reached, which must be shown and reported all the same.
TEST_P(PlayerVideoTest, SeekShowsItsFrameWhenTheGuiThreadMissesIt)
{
    for (const int target : {40, LastFrame()}) {
        SCOPED_TRACE(target);
        positions.clear();
        player->SetFramePosition(target);
        QThread::msleep(400);
        ASSERT_TRUE(WaitFor([&] { return !player->SeekPending(); }));
        EXPECT_EQ(player->FramePosition(), double(target));
        EXPECT_EQ(Shown(), target);
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.back(), double(target));
    }
}

// libmpv takes a frame that is not rendered within 200 ms as shown and counts
// it dropped (afresh from each seek). A paused seek renders the frame libmpv
// waits on at once; it may not go by while the GUI thread waits on libmpv.
TEST_P(PlayerVideoTest, PausedSeeksRenderTheFrameLibmpvWaitsOn)
{
    for (const int target : {1, 40, 12, LastFrame(), 0, 99}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(SeekTo(target));
        EXPECT_EQ(player->FramePosition(), double(target));
        EXPECT_EQ(Shown(), target);
        EXPECT_EQ(player->Counts().outputDropped, 0);
    }
}

TEST_P(PlayerVideoTest, SeeksOutsideTheVideoLandOnItsEnds)
{
    const int last = LastFrame();
    struct Case {
        double target;
        int expected;
    };
    const Case cases[] = {{last + 1.0, last}, {40, 40}, {last + 500.0, last}, {-20, 0}, {1e9, last}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(SeekTo(c.target));
        EXPECT_EQ(player->FramePosition(), double(c.expected));
        EXPECT_EQ(Shown(), c.expected);
    }
    // Not a number is no frame at all: nothing moves.
    ASSERT_TRUE(SeekTo(25));
    player->SetFramePosition(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(player->SeekPending());
    Settle(100);
    EXPECT_EQ(player->FramePosition(), 25.0);
    EXPECT_EQ(player->MediaFile(), path);
}

TEST_P(PlayerVideoTest, PlayAndPauseReportTheStateAndEveryFrameShown)
{
    struct Painted {
        double position;
        int shown;
    };
    std::vector<Painted> painted;
    QObject::connect(player.get(), &MpvPlayer::FramePainted, player.get(),
                     [&](double frame) { painted.push_back({frame, Shown()}); });
    states.clear();
    positions.clear();

    PlayTo(20);
    player->Pause();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() != MediaPlayer::Playing; }));
    Settle(300);

    EXPECT_EQ(states, (std::vector<StateChange>{{MediaPlayer::Paused, MediaPlayer::Playing},
                                                {MediaPlayer::Playing, MediaPlayer::Paused}}));
    ASSERT_GE(positions.size(), 10u);
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GT(positions[i], positions[i - 1]) << "at event " << i;
    for (const Painted& p : painted)
        EXPECT_EQ(p.position, double(p.shown));
    EXPECT_EQ(player->FramePosition(), double(Shown()));
    EXPECT_EQ(player->FramePosition(), positions.back());
    EXPECT_FALSE(player->VariableFrameRate()) << "a steady video played is not variable";
}

TEST_P(PlayerVideoTest, PositionIsThePictureEvenWhenTheGuiThreadIsLate)
{
    // A busy window: every frame painted holds the GUI thread up for 0 to
    // 66 ms, often longer than a frame lasts, so that libmpv queues the next
    // frame before this one is on screen.
    std::vector<std::pair<double, int>> painted;
    int tick = 0;
    positions.clear();
    QObject::connect(player.get(), &MpvPlayer::FramePainted, player.get(), [&](double frame) {
        painted.emplace_back(frame, Shown());
        QThread::msleep((tick++ * 37) % 67);
    });
    PlayTo(90);
    player->Pause();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() != MediaPlayer::Playing; }));
    Settle(300);

    ASSERT_GE(painted.size(), 30u);
    for (const auto& [position, shown] : painted)
        EXPECT_EQ(position, double(shown));
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GT(positions[i], positions[i - 1]) << "at event " << i;
    EXPECT_EQ(player->FramePosition(), double(Shown()));
}

TEST_P(PlayerVideoTest, StopPausesOnFrameZeroWithTheFileKept)
{
    ASSERT_TRUE(SeekTo(120));
    PlayTo(125);
    player->Stop();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() != MediaPlayer::Playing && !player->SeekPending(); }));
    Settle(200);
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    EXPECT_EQ(player->MediaFile(), path);
    EXPECT_EQ(player->FramePosition(), 0.0);
    EXPECT_EQ(Shown(), 0);
}

TEST_P(PlayerVideoTest, PlayingToTheEndHoldsTheLastFrameAndPlayStartsOver)
{
    const int last = LastFrame();
    ASSERT_TRUE(SeekTo(last - 12));
    states.clear();
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return states.size() >= 2; }));
    EXPECT_EQ(states, (std::vector<StateChange>{{MediaPlayer::Paused, MediaPlayer::Playing},
                                                {MediaPlayer::Playing, MediaPlayer::Paused}}));
    Settle(200);
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    EXPECT_EQ(player->FramePosition(), double(last));
    EXPECT_EQ(Shown(), last);

    positions.clear();
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; }));
    ASSERT_TRUE(WaitFor([&] { return !positions.empty() && positions.back() >= 5 && positions.back() < last; }));
    player->Pause();
    EXPECT_LT(positions.front(), 5.0);
}

// Frames 1/30 s apart, then 1/15 s: the rate libmpv reports is the average,
// and playing tells that the video keeps no steady rate.
TEST_F(PlayerFixture, PlayingAVideoWithoutASteadyRateTellsIt)
{
    QString error;
    const QString path = TestVideo::VariableRateVideo(90, &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    ASSERT_TRUE(player->SetMediaFile(path, &error)) << error.toStdString();
    EXPECT_FALSE(player->VariableFrameRate()) << "nothing has played yet";
    EXPECT_GT(player->FrameRate(), 15.0);
    EXPECT_LT(player->FrameRate(), 30.0);
    int told = 0;
    QObject::connect(player.get(), &MediaPlayer::FrameRateChange, player.get(), [&] { ++told; });
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->VariableFrameRate(); }));
    EXPECT_EQ(told, 1);
    player->Pause();

    // Another video starts afresh.
    ASSERT_TRUE(player->SetMediaFile(Generate(Format::H264Mp4, {24000, 1001}, 250), &error));
    EXPECT_FALSE(player->VariableFrameRate());
}

// Where each exact seek starts looking for its keyframe, as libmpv names
// the files' containers: at the keyframe itself where the container lists
// them, 3 s before the frame elsewhere.
TEST_F(PlayerFixture, SeeksStartAtTheKeyframeWhereTheContainerListsIt)
{
    QString error;
    const QString live = TestVideo::Generated(QStringLiteral("live-300.mkv"),
                                              {QStringLiteral("-i"), Generate(Format::H264Mkv, 25, 300),
                                               QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-live"),
                                               QStringLiteral("1")},
                                              &error);
    ASSERT_FALSE(live.isEmpty()) << error.toStdString();
    struct Case {
        const char* name;
        QString path;
        double margin;
    };
    const Case cases[] = {
        {"MP4", Generate(Format::H264Mp4, 25, 300), 0},
        {"Matroska with Cues", Generate(Format::H264Mkv, 25, 300), 0},
        {"Ogg", Generate(Format::TheoraOgg, 25, 300), 3},
        {"Matroska written live, without Cues", live, 3},
        {"AVI", Generate(Format::Mpeg4Avi, 25, 300), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(player->SetMediaFile(c.path, &error)) << error.toStdString();
        EXPECT_EQ(player->SeekMargin(), c.margin);
    }
}

// Matroska as muxers write it, with Cues: a seek starts at the keyframe
// before the frame, as in MP4. Seeks forward and back, to the frames just
// before and after a keyframe, and steps back across one, each show the
// frame asked for.
TEST_F(PlayerFixture, MatroskaSeeksAndStepsBackShowTheFrameAskedFor)
{
    QString error;
    // 25 fps, whose times Matroska's milliseconds hold exactly; keyframes
    // at 0, 250 and 500.
    ASSERT_TRUE(player->SetMediaFile(Generate(Format::H264Mkv, 25, 600), &error)) << error.toStdString();
    for (const int target : {590, 249, 251, 499, 12, 500, 0, 250, 1, 262}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(SeekTo(target));
        EXPECT_EQ(player->FramePosition(), double(target));
        EXPECT_EQ(Shown(), target);
    }
    for (int frame = 261; frame >= 238; --frame) {
        SCOPED_TRACE(frame);
        player->StepBackward();
        ASSERT_TRUE(WaitFor([&] { return !player->SeekPending(); }));
        EXPECT_EQ(player->FramePosition(), double(frame));
        EXPECT_EQ(Shown(), frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PlayerVideoTest,
                         ::testing::Values(VideoCase{Format::H264Mp4, 25, 250}, VideoCase{Format::H264Mp4, 30, 300},
                                           VideoCase{Format::Mpeg4Avi, 25, 250}, VideoCase{Format::Mpeg4Avi, 30, 300},
                                           VideoCase{Format::TheoraOgg, 25, 250},
                                           VideoCase{Format::TheoraOgg, 30, 300},
                                           // The rates of most videos today, which the menu does not have.
                                           VideoCase{Format::H264Mp4, {24000, 1001}, 250},
                                           VideoCase{Format::H264Mp4, {30000, 1001}, 300},
                                           VideoCase{Format::H264Mp4, 50, 500},
                                           VideoCase{Format::H264Mp4, {60000, 1001}, 600}),
                         VideoCaseName<VideoCase>);

} // namespace
