// The libmpv player's review operations driven for real on generated videos
// whose frames carry their numbers: each frame step, each range played and
// every frame played at half and double speed is checked against the number
// read from the picture painted.
#include "player/PlayerTestFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using TestVideo::Format;

// One video the review tests run on. The steps go from keyframe - 25 to keyframe + 25, so with 300
// frames the keyframe must lie between 25 and 274: 250 gives steps from 225 to 275, 100 gives 75
// to 125.
struct StepVideo {
    Format format;
    TestVideo::Rate fps;
    int frames;
    int keyframe; // a keyframe that 25 frames either side of it cross
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of StepVideo.
void PrintTo(const StepVideo& c, std::ostream* out)
{
    *out << TestVideo::FormatName(c.format) << " at " << c.fps.Name().toStdString() << " fps";
}

// Opens the parameter's video afresh for each test. The tests read what the player reported from
// the inherited `states` and `positions`, which keep growing, so a test clears them just before
// the part it checks.
class ReviewTest : public PlayerFixture, public ::testing::WithParamInterface<StepVideo> {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the video would be opened on a player that may not have been set up.
        if (HasFatalFailure())
            return;
        OpenVideo(GetParam().format, GetParam().fps, GetParam().frames, path);
    }
    // Frames count from 0: a video of 300 ends on 299.
    int LastFrame() const { return GetParam().frames - 1; }

    // Waits until the steps and seeks asked for are over and their frame painted.
    bool Landed() { return WaitFor([&] { return !player->SeekPending(); }); }

    // Plays until the position reaches `frame`.
    bool PlayTo(double frame)
    {
        // Playing is waited for first, since a position already at or past `frame` would otherwise
        // end the wait before anything played. The position may be beyond `frame` on return, so
        // callers read it again.
        player->Play();
        return WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; })
               && WaitFor([&] { return player->FramePosition() >= frame; });
    }

    QString path;
};

// Fifty steps forward across a keyframe and fifty back: each lands on the
// next or previous frame, shows it, and the player stays paused throughout
// (libmpv plays a step forward unpaused).
TEST_P(ReviewTest, FiftyStepsEachWayLandOnTheNextAndPreviousFrame)
{
    const int first = GetParam().keyframe - 25;
    ASSERT_TRUE(SeekTo(first));
    // Drops the changes from opening and seeking. It is not cleared again, so the check at the end
    // covers all hundred steps.
    states.clear();
    struct Way {
        const char* name;
        int delta;
    };
    for (const Way way : {Way{"forward", 1}, Way{"back", -1}}) {
        // The way back starts where the way forward ended, without a seek between: 225 to 275,
        // then 275 to 225.
        int expected = way.delta > 0 ? first : first + 50;
        for (int i = 0; i < 50; ++i) {
            SCOPED_TRACE(testing::Message() << way.name << " step " << i + 1 << " from " << expected);
            // Cleared for each step, so that the position found below can only have been reported
            // by this one.
            positions.clear();
            if (way.delta > 0)
                player->StepForward();
            else
                player->StepBackward();
            expected += way.delta;
            ASSERT_TRUE(Landed());
            EXPECT_EQ(player->FramePosition(), double(expected));
            EXPECT_EQ(Shown(), expected);
            ASSERT_FALSE(positions.empty());
            EXPECT_EQ(positions.back(), double(expected));
            EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
        }
    }
    // Gives a late frame or state change time to arrive before the last checks.
    Settle(200);
    EXPECT_EQ(Shown(), first);
    // The state read after each step would miss a short spell of playing; the recorded changes
    // would not.
    EXPECT_TRUE(states.empty()) << "a step reported playing";
}

TEST_P(ReviewTest, StepsStopAtTheFirstAndTheLastFrame)
{
    struct Case {
        int from;
        int delta;
        int expected;
    };
    const int last = LastFrame();
    // A step beyond either end stays on that end, and the steps next to the ends show that the
    // player does not stop one frame early. With 300 frames, 298 forward gives 299, and 299
    // forward stays 299.
    const Case cases[] = {{0, -1, 0}, {1, -1, 0}, {0, 1, 1}, {last - 1, 1, last}, {last, 1, last}, {last, -1, last - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.delta > 0 ? " forward" : " back"));
        ASSERT_TRUE(SeekTo(c.from));
        if (c.delta > 0)
            player->StepForward();
        else
            player->StepBackward();
        ASSERT_TRUE(Landed());
        // Where there is no frame to step to, the wait above may be over at once, so a wrong move
        // gets time to show.
        Settle(100);
        EXPECT_EQ(player->FramePosition(), double(c.expected));
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    }
}

// A step while playing pauses and counts from the frame on screen when it
// was asked for.
TEST_P(ReviewTest, AStepWhilePlayingPausesAndCountsFromTheFrameOnScreen)
{
    for (const int delta : {1, -1}) {
        SCOPED_TRACE(delta);
        ASSERT_TRUE(SeekTo(30));
        ASSERT_TRUE(PlayTo(60));
        // Playing may have run past 60, so the expected frame comes from what is reached: from 62,
        // a step forward must end on 63 and a step back on 61. The check below makes sure that
        // this is also the frame in the picture.
        const double from = player->FramePosition();
        ASSERT_EQ(Shown(), from);
        if (delta > 0)
            player->StepForward();
        else
            player->StepBackward();
        ASSERT_TRUE(Landed());
        // The landing of the step and the reported pause are separate conditions, so each is
        // waited for.
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Paused; }));
        Settle(200);
        EXPECT_EQ(player->FramePosition(), from + delta);
        EXPECT_EQ(Shown(), from + delta);
        EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    }
}

// Commands given faster than the steps can be shown: each counts, in order.
TEST_P(ReviewTest, CommandsGivenDuringAStepFollowItInOrder)
{
    // `expected` is counted from frame 100, where each case starts. It is -1 for the case that
    // ends playing, which has no fixed frame to compare.
    struct Case {
        const char* name;
        std::function<void(MpvPlayer&)> commands;
        int expected;
        int state;
    };
    // Each lambda gives its commands in one go, without waiting between them, so the later ones
    // come while the first step may still be under way.
    const Case cases[] = {
        {"five forward", [](MpvPlayer& p) { for (int i = 0; i < 5; ++i) p.StepForward(); }, 105, MediaPlayer::Paused},
        {"three back", [](MpvPlayer& p) { for (int i = 0; i < 3; ++i) p.StepBackward(); }, 97, MediaPlayer::Paused},
        {"forward, back, forward, forward",
         [](MpvPlayer& p) {
             // Every step counts, none is merged or dropped: 100 + 1 - 1 + 1 + 1 = 102.
             p.StepForward();
             p.StepBackward();
             p.StepForward();
             p.StepForward();
         },
         102, MediaPlayer::Paused},
        {"forward, then a seek", [](MpvPlayer& p) { p.StepForward(); p.SetFramePosition(40); }, 40, MediaPlayer::Paused},
        {"forward, a seek, back",
         [](MpvPlayer& p) {
             // The seek sets the frame outright, and the step back counts from its target: 40 - 1
             // = 39, not 100 or 99.
             p.StepForward();
             p.SetFramePosition(40);
             p.StepBackward();
         },
         39, MediaPlayer::Paused},
        {"forward, then play", [](MpvPlayer& p) { p.StepForward(); p.Play(); }, -1, MediaPlayer::Playing},
        {"forward, play, pause", [](MpvPlayer& p) { p.StepForward(); p.Play(); p.Pause(); }, 101, MediaPlayer::Paused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SeekTo(100));
        c.commands(*player);
        ASSERT_TRUE(Landed());
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == c.state; }));
        // Passing 110 from a start near 100 shows that it really plays on. It is paused again so
        // that the next case starts from a paused player.
        if (c.state == MediaPlayer::Playing) {
            ASSERT_TRUE(WaitFor([&] { return player->FramePosition() > 110; }));
            player->Pause();
            ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Paused; }));
            continue;
        }
        Settle(200);
        EXPECT_EQ(player->FramePosition(), double(c.expected));
        EXPECT_EQ(Shown(), c.expected);
    }
}

TEST_P(ReviewTest, ARangePlaysAndPausesOnItsLastFrame)
{
    // `to` is the last frame shown, not one past it: 10 to 35 ends on 35.
    struct Case {
        int from;
        int to;
        int expected;
        double speed;
    };
    const int last = LastFrame();
    const Case cases[] = {
        {10, 35, 35, 1.0},
        {GetParam().keyframe - 12, GetParam().keyframe + 12, GetParam().keyframe + 12, 1.0}, // across a keyframe
        {40, 41, 41, 1.0},
        {last - 15, last + 50, last, 1.0}, // beyond the end: the last frame
        {20, 70, 70, 2.0},
        {50, 62, 62, 0.5},
        {80, 60, 60, 1.0}, // backwards: shows the end, paused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << c.speed);
        // The speed outlasts a range, so each case sets its own, or the one after 2.0 would run at
        // double speed too.
        player->SetSpeed(c.speed);
        ASSERT_TRUE(WaitFor([&] { return player->PlayingSpeed() == c.speed; }));
        // Frame 5 lies before the start of every range and is no range's end, so the player has to
        // move for each case to pass.
        ASSERT_TRUE(SeekTo(5));
        states.clear();
        player->PlayRange(c.from, c.to);
        // A range whose end is not after its start never plays. 80 to 60 must report no range
        // right after the call and then just show 60.
        const bool plays = c.to > c.from;
        EXPECT_EQ(player->RangePlaying(), plays);
        // The range may be over while a seek to its last frame is still pending, so both have to
        // be done.
        ASSERT_TRUE(WaitFor([&] { return !player->RangePlaying() && !player->SeekPending(); }));
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Paused; }));
        Settle(300);
        EXPECT_EQ(player->FramePosition(), double(c.expected));
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
        // Exactly one start and one pause: whatever brings the picture onto the last frame must
        // not show up as further state changes.
        if (plays)
            EXPECT_EQ(states, (std::vector<StateChange>{{MediaPlayer::Paused, MediaPlayer::Playing},
                                                        {MediaPlayer::Playing, MediaPlayer::Paused}}));
        else
            EXPECT_TRUE(states.empty());
    }
}

// A window busy for up to 66 ms on every frame paints past the range's last
// frame at times; the range still ends on it.
TEST_P(ReviewTest, ARangeEndsOnItsLastFrameWhenTheGuiThreadIsLate)
{
    // Gives pauses of 0, 37, 7, 44, 14 ms and so on. 37 and 67 share no factor, so each length
    // from 0 to 66 comes once before the row repeats, the same in each run.
    int tick = 0;
    QObject::connect(player.get(), &MpvPlayer::FramePainted, player.get(),
                     [&](double) { QThread::msleep((tick++ * 37) % 67); });
    // The ranges are 10 to 30, 27 to 47, 41 to 61 and 56 to 76, so each later one starts behind
    // the frame where the last ended.
    for (const int to : {30, 47, 61, 76}) {
        SCOPED_TRACE(to);
        player->PlayRange(to - 20, to);
        ASSERT_TRUE(WaitFor([&] { return !player->RangePlaying() && !player->SeekPending(); }));
        Settle(300);
        EXPECT_EQ(player->FramePosition(), double(to));
        EXPECT_EQ(Shown(), to);
    }
}

TEST_P(ReviewTest, AnyOtherCommandEndsARangeWhereItIs)
{
    // Where each leaves the picture, from the frame on screen when it is given.
    const auto before = [](double at) { return at + 6; };
    const auto next = [](double at) { return at + 1; };
    const auto twenty = [](double) { return 20.0; };
    // `keepsPlaying` cases have to run past the old end; the others have to pause, and `lands`
    // gives the frame, exact or as an upper bound. `newRange` is what RangePlaying() must say
    // right after the command.
    struct Case {
        const char* name;
        std::function<void(MpvPlayer&)> command;
        bool keepsPlaying;
        bool newRange;
        std::function<double(double)> lands; // paused cases: where, or at most where
        bool exactly;
    };
    // Play and seek leave `lands` empty, which tests as false below, because they have no resting
    // frame to compare. A pause may let a few more frames through, hence a bound of six frames
    // rather than an exact one.
    const Case cases[] = {
        {"play", [](MpvPlayer& p) { p.Play(); }, true, false, {}, false},
        {"seek", [](MpvPlayer& p) { p.SetFramePosition(20); }, true, false, {}, false},
        {"pause", [](MpvPlayer& p) { p.Pause(); }, false, false, before, false},
        {"step", [](MpvPlayer& p) { p.StepForward(); }, false, false, next, true},
        {"another range", [](MpvPlayer& p) { p.PlayRange(10, 20); }, false, true, twenty, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SeekTo(0));
        player->PlayRange(10, 60);
        // The command has to come inside the range: from 15 on it is under way, and below 40 there
        // are over 20 frames left before its own end at 60.
        ASSERT_TRUE(WaitFor([&] { return player->FramePosition() >= 15 && player->FramePosition() < 40; }));
        const double at = player->FramePosition();
        c.command(*player);
        // Checked without waiting: the old range has to be given up within the call itself.
        EXPECT_EQ(player->RangePlaying(), c.newRange);
        // If the old range still held, playing would pause at 60 and this wait would fail. After
        // the seek to 20, playing crosses 60 once more.
        if (c.keepsPlaying) {
            // Past the old range's end, still playing.
            ASSERT_TRUE(WaitFor([&] { return player->FramePosition() > 70; }));
            EXPECT_EQ(player->PlaybackState(), MediaPlayer::Playing);
            player->Pause();
        }
        ASSERT_TRUE(WaitFor([&] {
            return player->PlaybackState() == MediaPlayer::Paused && !player->SeekPending() && !player->RangePlaying();
        }));
        Settle(200);
        if (c.lands && c.exactly)
            EXPECT_EQ(player->FramePosition(), c.lands(at));
        else if (c.lands)
            EXPECT_LE(player->FramePosition(), c.lands(at));
        // Holds for each case, also those whose resting frame is not fixed.
        EXPECT_EQ(Shown(), player->FramePosition());
    }
}

// The rate 30000/1001 has frame times that are no whole milliseconds, so rounding in the frame
// arithmetic would show there and not at 25 fps.
INSTANTIATE_TEST_SUITE_P(Videos, ReviewTest,
                         ::testing::Values(StepVideo{Format::H264Mp4, 25, 300, 250},
                                           StepVideo{Format::Mpeg4Avi, 25, 300, 100},
                                           StepVideo{Format::TheoraOgg, 25, 300, 100},
                                           StepVideo{Format::H264Mp4, {30000, 1001}, 300, 250}),
                         VideoCaseName<StepVideo>);

// Playing at half and at double the speed, with a window busy for up to
// 66 ms on every frame: each frame reported is the one painted.
class SpeedTest : public PlayerFixture, public ::testing::WithParamInterface<double> {};

TEST_P(SpeedTest, EveryFramePaintedIsTheFrameReported)
{
    const double speed = GetParam();
    QString error;
    ASSERT_TRUE(player->SetMediaFile(Generate(Format::H264Mp4, 25, 250), &error)) << error.toStdString();
    player->SetSpeed(speed);
    // The speed in force is waited for before playing, so that no frame is played at the old one.
    ASSERT_TRUE(WaitFor([&] { return player->PlayingSpeed() == speed; }));
    std::vector<std::pair<double, int>> painted;
    int tick = 0;
    QObject::connect(player.get(), &MpvPlayer::FramePainted, player.get(), [&](double frame) {
        // The picture is read inside the handler, before the sleep, so that the number belongs to
        // the frame just reported and not to a later one.
        painted.emplace_back(frame, Shown());
        QThread::msleep((tick++ * 37) % 67);
    });
    positions.clear();
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->FramePosition() >= 80; }));
    player->Pause();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() != MediaPlayer::Playing; }));
    Settle(300);

    // Far fewer than the 80 frames played, since a late window at double speed skips some. The
    // bound also keeps the loop below from passing on an empty list.
    ASSERT_GE(painted.size(), 30u);
    for (const auto& [position, shown] : painted)
        EXPECT_EQ(position, double(shown));
    // Gaps are allowed, but no frame may be reported twice or after a later one.
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GT(positions[i], positions[i - 1]) << "at event " << i;
    EXPECT_EQ(player->FramePosition(), double(Shown()));
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest, ::testing::Values(0.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             // GoogleTest allows no dot in a test name, so 0.5 and 2.0 need words.
                             // Names must also be unique: a further speed would get one of these
                             // two again and need its own.
                             return info.param < 1 ? std::string("half") : std::string("double");
                         });

// No video is open at first, so the speed has to be kept without one and then hold for the file
// opened later.
TEST_F(PlayerFixture, SpeedStaysInItsRangeIsToldAndStaysForTheNextVideo)
{
    std::vector<double> told;
    QObject::connect(player.get(), &MediaPlayer::SpeedChange, player.get(), [&](double s) { told.push_back(s); });
    EXPECT_EQ(player->Speed(), 1.0);
    struct Case {
        double asked;
        double expected;
    };
    const Case cases[] = {{1.5, 1.5}, {1.5, 1.5}, {3, 2}, {0.25, 0.5}, {-1, 0.5},
                          {std::numeric_limits<double>::quiet_NaN(), 0.5}, {0.75, 0.75}};
    for (const Case& c : cases)
        player->SetSpeed(c.asked);
    // Seven calls, four changes told: the second 1.5 changes nothing, 3 is held to 2, 0.25 is
    // raised to 0.5, and -1 and not-a-number both leave it at 0.5.
    EXPECT_EQ(told, (std::vector<double>{1.5, 2, 0.5, 0.75}));
    EXPECT_EQ(player->Speed(), 0.75);
    ASSERT_TRUE(WaitFor([&] { return player->PlayingSpeed() == 0.75; }));

    QString error;
    ASSERT_TRUE(player->SetMediaFile(Generate(Format::Mpeg4Avi, 25, 250), &error)) << error.toStdString();
    // Gives a speed reset by the loading of the file time to show before the two checks.
    Settle(100);
    EXPECT_EQ(player->Speed(), 0.75);
    EXPECT_EQ(player->PlayingSpeed(), 0.75);
}

} // namespace
