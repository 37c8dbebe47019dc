// The player started once the window is on screen: nothing of it before the
// first paint, then the library prepared on a thread of its own and the player
// made on the GUI thread without anyone asking; a video opened before that
// starts it at once, also while the library is still loading; and with the
// real libmpv, the Open video command given before the window was ever
// painted loads the video.
#include "player/DeferredPlayer.h"

#include "window/frmMain.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompter.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Records how the deferred player used its two steps.
struct Steps {
    std::atomic<int> prepared{0};
    std::atomic<bool> prepareStarted{false};
    std::atomic<bool> prepareOnGuiThread{false};
    std::atomic<bool> release{true}; // false: prepare waits until it turns true
    int created = 0;
    bool createdAfterPrepare = false;
    FakePlayer* fake = nullptr;

    std::unique_ptr<DeferredPlayer> Make()
    {
        return std::make_unique<DeferredPlayer>(
            [this] {
                prepareStarted = true;
                prepareOnGuiThread = QThread::currentThread() == qApp->thread();
                while (!release)
                    QThread::msleep(1);
                ++prepared;
            },
            [this]() -> MediaPlayer* {
                ++created;
                createdAfterPrepare = prepared == 1;
                fake = new FakePlayer;
                return fake;
            });
    }
};

class DeferredPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Video()
    {
        const QString path = dir.filePath(QStringLiteral("film.mp4"));
        Write(path, "video");
        return path;
    }

    Steps steps;
    QTemporaryDir dir;
};

TEST_F(DeferredPlayerTest, TheFirstPaintStartsThePlayerOnItsOwn)
{
    std::unique_ptr<DeferredPlayer> player = steps.Make();
    player->resize(320, 240);
    Settle(50);
    EXPECT_FALSE(steps.prepareStarted);
    EXPECT_EQ(steps.created, 0);
    EXPECT_EQ(player->StartedPlayer(), nullptr);

    player->show();
    ASSERT_TRUE(WaitFor([&] { return player->StartedPlayer() != nullptr; }));
    EXPECT_FALSE(steps.prepareOnGuiThread);
    EXPECT_EQ(steps.created, 1);
    EXPECT_TRUE(steps.createdAfterPrepare);
    EXPECT_EQ(player->StartedPlayer(), steps.fake);
    EXPECT_EQ(steps.fake->parentWidget(), player.get());
    EXPECT_TRUE(steps.fake->isVisible());
    EXPECT_EQ(steps.fake->geometry(), player->rect());

    // What the player tells, the deferred player tells.
    int states = 0, positions = 0, rates = 0;
    QObject::connect(player.get(), &MediaPlayer::PlaybackStateChange, [&](int from, int to) {
        states += from == MediaPlayer::Stopped && to == MediaPlayer::Paused;
    });
    QObject::connect(player.get(), &MediaPlayer::PositionChange, [&](double, double to) { positions += to == 12; });
    QObject::connect(player.get(), &MediaPlayer::FrameRateChange, [&] { ++rates; });
    ASSERT_TRUE(player->SetMediaFile(Video()));
    steps.fake->setPlaybackState(MediaPlayer::Paused);
    steps.fake->setPosition(12);
    steps.fake->setFrameRate(25);
    EXPECT_EQ(states, 1);
    EXPECT_EQ(positions, 1);
    EXPECT_EQ(rates, 1);
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    EXPECT_EQ(player->FramePosition(), 12);
    EXPECT_EQ(player->FrameRate(), 25);
    EXPECT_EQ(steps.created, 1);
}

TEST_F(DeferredPlayerTest, OpeningAVideoBeforeTheFirstPaintStartsThePlayerAtOnce)
{
    std::unique_ptr<DeferredPlayer> player = steps.Make();
    // Before it starts nothing is loaded, and unloading starts nothing.
    EXPECT_TRUE(player->MediaFile().isEmpty());
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Stopped);
    player->Stop();
    EXPECT_TRUE(player->SetMediaFile(QString()));
    EXPECT_EQ(steps.created, 0);

    const QString video = Video();
    ASSERT_TRUE(player->SetMediaFile(video));
    EXPECT_EQ(player->MediaFile(), video);
    EXPECT_TRUE(steps.prepareOnGuiThread);
    EXPECT_TRUE(steps.createdAfterPrepare);

    // The first paint then starts nothing more.
    player->resize(320, 240);
    player->show();
    Settle(100);
    EXPECT_EQ(steps.prepared, 1);
    EXPECT_EQ(steps.created, 1);
    EXPECT_EQ(player->MediaFile(), video);
}

TEST_F(DeferredPlayerTest, AVideoOpenedWhileTheLibraryLoadsWaitsForIt)
{
    steps.release = false;
    std::unique_ptr<DeferredPlayer> player = steps.Make();
    player->resize(320, 240);
    player->show();
    ASSERT_TRUE(WaitFor([&] { return bool(steps.prepareStarted); }));
    // The loading ends a little later, while the GUI thread opens the video.
    std::thread later([&] {
        QThread::msleep(100);
        steps.release = true;
    });
    const QString video = Video();
    const bool opened = player->SetMediaFile(video);
    later.join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(player->MediaFile(), video);
    EXPECT_EQ(steps.prepared, 1);
    EXPECT_TRUE(steps.createdAfterPrepare);
    Settle(50);
    EXPECT_EQ(steps.created, 1);
}

TEST_F(DeferredPlayerTest, APlayerClosedWhileTheLibraryLoadsMakesNone)
{
    steps.release = false;
    std::unique_ptr<DeferredPlayer> player = steps.Make();
    player->resize(320, 240);
    player->show();
    ASSERT_TRUE(WaitFor([&] { return bool(steps.prepareStarted); }));
    std::thread later([&] {
        QThread::msleep(50);
        steps.release = true;
    });
    player.reset(); // waits for the loading to end
    later.join();
    Settle(50);
    EXPECT_EQ(steps.prepared, 1);
    EXPECT_EQ(steps.created, 0);
}

// The speed and the captions over the picture set before the player starts
// are handed to it when it starts; afterwards they are the player's own.
TEST_F(DeferredPlayerTest, TheSpeedAndTheOverlaySetBeforeItStartsAreHandedToThePlayer)
{
    std::unique_ptr<DeferredPlayer> player = steps.Make();
    std::vector<double> told;
    QObject::connect(player.get(), &MediaPlayer::SpeedChange, [&](double speed) { told.push_back(speed); });
    player->SetSpeed(1.5);
    player->SetSpeed(7); // the fastest there is
    const QList<OverlayCaption> captions{{10, 20, QStringLiteral("XXXX")}};
    player->SetOverlayCaptions(captions);
    player->SetOverlayVisible(true);
    // Nothing to step or play before there is a player.
    player->StepForward();
    player->PlayRange(0, 10);
    EXPECT_FALSE(player->RangePlaying());
    EXPECT_EQ(steps.created, 0);
    EXPECT_EQ(player->Speed(), 2.0);
    EXPECT_TRUE(player->OverlayVisible());
    EXPECT_EQ(told, (std::vector<double>{1.5, 2.0}));

    ASSERT_TRUE(player->SetMediaFile(Video()));
    ASSERT_NE(steps.fake, nullptr);
    EXPECT_EQ(steps.fake->Speed(), 2.0);
    EXPECT_EQ(steps.fake->overlayCaptions(), captions);
    EXPECT_EQ(steps.fake->overlayUpdates(), 1);
    EXPECT_TRUE(steps.fake->OverlayVisible());
    EXPECT_TRUE(steps.fake->steps().isEmpty());
    EXPECT_TRUE(steps.fake->ranges().isEmpty());
    EXPECT_EQ(told, (std::vector<double>{1.5, 2.0})) << "handing it over changes no speed";

    // From now on the player's, and what it tells, the deferred player tells.
    player->SetSpeed(0.5);
    EXPECT_EQ(steps.fake->Speed(), 0.5);
    EXPECT_EQ(told, (std::vector<double>{1.5, 2.0, 0.5}));
    steps.fake->setPosition(40);
    player->StepBackward();
    EXPECT_EQ(steps.fake->steps(), QList<int>{-1});
    EXPECT_EQ(player->FramePosition(), 39);
    player->PlayRange(30, 35);
    EXPECT_TRUE(player->RangePlaying());
    player->SetOverlayVisible(false);
    EXPECT_FALSE(steps.fake->OverlayVisible());
}

// The main window as the program makes it, with the real libmpv player.
class DeferredRealPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modMain::LoadInterfaceTexts(0);
        QString error;
        video = TestVideo::Video(TestVideo::Format::H264Mp4, 25, 50, &error);
        ASSERT_FALSE(video.isEmpty()) << error.toStdString();
        player = new DeferredPlayer([] { MpvLibrary::Process(); },
                                    []() -> MediaPlayer* { return MpvPlayer::Create(nullptr, nullptr, {{"ao", "null"}}); });
        form = std::make_unique<frmMain>(player);
        form->CalculateFrames(25);
        form->ApplyTexts();
    }

    // The frame number drawn in the picture on screen.
    int FrameOnScreen() const
    {
        auto* mpv = qobject_cast<MpvPlayer*>(player->StartedPlayer());
        return mpv ? TestVideo::FrameNumberIn(mpv->CurrentImage()) : -1;
    }

    ScriptedPrompter prompts;
    QString video;
    DeferredPlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
};

TEST_F(DeferredRealPlayerTest, OpenVideoGivenAtOnceLoadsTheVideo)
{
    form->show();
    // No turn of the event loop: the window has not been painted yet.
    ASSERT_EQ(player->StartedPlayer(), nullptr);
    prompts.AnswerText(video);
    form->Controls().mnuOpenVideo->trigger();
    ASSERT_NE(qobject_cast<MpvPlayer*>(player->StartedPlayer()), nullptr);
    EXPECT_EQ(form->Controls().Player1->MediaFile(), video);
    EXPECT_EQ(FrameOnScreen(), 0);
    // Only the file dialog was shown: no refusal.
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_TRUE(form->Controls().lblVideoFile->text().contains(video)) << form->Controls().lblVideoFile->text().toStdString();
}

TEST_F(DeferredRealPlayerTest, ThePlayerStartsOnceTheWindowIsUpAndThenOpensVideos)
{
    form->show();
    ASSERT_TRUE(WaitFor([&] { return player->StartedPlayer() != nullptr; }));
    ASSERT_NE(qobject_cast<MpvPlayer*>(player->StartedPlayer()), nullptr);
    EXPECT_TRUE(form->Controls().Player1->MediaFile().isEmpty());
    prompts.AnswerText(video);
    form->Controls().mnuOpenVideo->trigger();
    EXPECT_EQ(form->Controls().Player1->MediaFile(), video);
    EXPECT_EQ(FrameOnScreen(), 0);
}

} // namespace
