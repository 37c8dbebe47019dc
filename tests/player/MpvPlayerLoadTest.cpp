// Opening, replacing and closing files with the real libmpv player, the
// files it must refuse, its own controls, and the stand-in used without it.
#include "player/PlayerTestFixture.h"

#include "i18n/OwnTexts.h"
#include "support/ScopedLanguage.h"
#include "player/NullPlayer.h"
#include "player/TransportBar.h"
#include "player/VideoSurface.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

namespace {

using TestVideo::Format;

class PlayerLoadTest : public PlayerFixture {};

struct RefusedCase {
    const char* name;
    std::function<QString(QString*)> make;
    const char* reason; // part of the error text
};

TEST_F(PlayerLoadTest, RefusedFilesLeaveNothingLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RefusedCase cases[] = {
        {"missing file", [&](QString*) { return dir.filePath(QStringLiteral("missing.avi")); }, "does not exist"},
        {"folder", [&](QString*) { return dir.path(); }, "not a file"},
        {"text file named .avi", TestVideo::TextFileNamedAvi, "not recognised"},
        {"sound without video", TestVideo::AudioOnly, "no video"},
        {"still picture", TestVideo::StillImage, "no video"},
    };
    const QString video = Generate(Format::Mpeg4Avi, 25, 250);
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const QString path = c.make(&error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        // A video is open first: a refused file replaces it with nothing.
        ASSERT_TRUE(player->SetMediaFile(video));
        ASSERT_TRUE(SeekTo(60));
        states.clear();

        EXPECT_FALSE(player->SetMediaFile(path, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_EQ(player->MediaFile(), QString());
        EXPECT_EQ(player->PlaybackState(), MediaPlayer::Stopped);
        EXPECT_EQ(states, (std::vector<StateChange>{{MediaPlayer::Paused, MediaPlayer::Stopped}}));
        EXPECT_EQ(player->FramePosition(), 0.0);
        EXPECT_TRUE(player->CurrentImage().isNull());
        EXPECT_TRUE(player->surface()->image().isNull());
        Settle(100); // late events of the refused file change nothing
        EXPECT_EQ(player->MediaFile(), QString());
        EXPECT_EQ(player->PlaybackState(), MediaPlayer::Stopped);
    }
    // And the player still opens videos afterwards.
    ASSERT_TRUE(player->SetMediaFile(video));
    EXPECT_EQ(Shown(), 0);
}

// The reason is told in the interface language loaded last.
TEST_F(PlayerLoadTest, TheReasonForARefusalIsInTheInterfaceLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.avi"));
    const QString spanish = i18n::OwnText(i18n::OwnKey::FileDoesNotExist, 1).arg(QDir::toNativeSeparators(missing));
    ASSERT_NE(spanish, i18n::OwnText(i18n::OwnKey::FileDoesNotExist, 0).arg(QDir::toNativeSeparators(missing)));
    const ScopedLanguage language(1);
    QString error;
    EXPECT_FALSE(player->SetMediaFile(missing, &error));
    EXPECT_EQ(error, spanish);
}

TEST_F(PlayerLoadTest, NothingLoadedIgnoresEveryCommand)
{
    player->SetFramePosition(100);
    EXPECT_FALSE(player->SeekPending());
    player->Play();
    player->Pause();
    player->Stop();
    Settle(200);
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Stopped);
    EXPECT_EQ(player->FramePosition(), 0.0);
    EXPECT_EQ(player->MediaFile(), QString());
    EXPECT_TRUE(player->CurrentImage().isNull());
    EXPECT_TRUE(states.empty());
    QString error = QStringLiteral("stale");
    EXPECT_TRUE(player->SetMediaFile(QString(), &error));
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(PlayerLoadTest, EmptyPathClosesTheVideo)
{
    ASSERT_TRUE(player->SetMediaFile(Generate(Format::H264Mp4, 25, 250)));
    ASSERT_TRUE(SeekTo(30));
    states.clear();
    positions.clear();
    EXPECT_TRUE(player->SetMediaFile(QString()));
    EXPECT_EQ(player->MediaFile(), QString());
    EXPECT_EQ(states, (std::vector<StateChange>{{MediaPlayer::Paused, MediaPlayer::Stopped}}));
    EXPECT_EQ(positions, std::vector<double>{0.0});
    EXPECT_EQ(player->FramePosition(), 0.0);
    EXPECT_TRUE(player->CurrentImage().isNull());
    // Commands on the closed player do nothing.
    player->Play();
    player->SetFramePosition(10);
    Settle(200);
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Stopped);
    EXPECT_TRUE(player->CurrentImage().isNull());
}

TEST_F(PlayerLoadTest, OpeningAnotherVideoReplacesTheFirst)
{
    const QString first = Generate(Format::H264Mp4, 25, 250);
    const QString second = Generate(Format::Mpeg4Avi, 30, 300);
    ASSERT_TRUE(player->SetMediaFile(first));
    ASSERT_TRUE(SeekTo(80));
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; }));

    // Opened while the first one plays: the second still opens paused at 0.
    QString error;
    ASSERT_TRUE(player->SetMediaFile(second, &error)) << error.toStdString();
    EXPECT_EQ(player->MediaFile(), second);
    EXPECT_NEAR(player->FrameRate(), 30, 0.01);
    EXPECT_EQ(player->FrameCount(), 300);
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    EXPECT_EQ(player->FramePosition(), 0.0);
    EXPECT_EQ(Shown(), 0);
    Settle(300); // the first file's end arrives late and must not close the second
    EXPECT_EQ(player->MediaFile(), second);
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    ASSERT_TRUE(SeekTo(280));
    EXPECT_EQ(Shown(), 280);
}

// libmpv waits 200 ms for a frame to be rendered and then takes it as shown.
// Here the window is busy for longer while the new file loads, so that its
// first frame goes by unrendered: it must be on screen all the same, and
// nothing of the file before may be seen meanwhile. Busy as the new file has
// loaded (its state change holds the GUI thread up), or before: as the file
// before goes (its position back to 0), so that the new one has loaded and
// shown its first frame before anything of it has been asked. Each file is
// opened while the other one plays.
TEST_F(PlayerLoadTest, OpeningWhileTheWindowIsBusyStillShowsTheFirstFrame)
{
    const QString files[] = {Generate(Format::H264Mp4, 25, 250), Generate(Format::Mpeg4Avi, 30, 300)};
    ASSERT_TRUE(player->SetMediaFile(files[0]));
    struct Seen {
        double position;
        int shown;
        int onSurface;
    };
    std::vector<Seen> seen;
    bool busyAsTheFileBeforeGoes = false;
    QObject::connect(player.get(), &MediaPlayer::PlaybackStateChange, player.get(), [&](int oldState, int newState) {
        if (oldState != MediaPlayer::Stopped || newState != MediaPlayer::Paused)
            return;
        seen.push_back({player->FramePosition(), Shown(), TestVideo::FrameNumberIn(player->surface()->image())});
        if (!busyAsTheFileBeforeGoes)
            QThread::msleep(400);
    });
    QObject::connect(player.get(), &MediaPlayer::PositionChange, player.get(), [&](double, double now) {
        if (busyAsTheFileBeforeGoes && now == 0 && player->MediaFile().isEmpty())
            QThread::msleep(400);
    });
    for (const bool early : {false, true}) {
        busyAsTheFileBeforeGoes = early;
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(std::string(early ? "busy as the file before goes" : "busy at the state change") + ", round "
                         + std::to_string(round));
            ASSERT_TRUE(SeekTo(80));
            player->Play();
            ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; }));
            seen.clear();

            const QString& next = files[round % 2];
            QString error;
            ASSERT_TRUE(player->SetMediaFile(next, &error)) << error.toStdString();
            ASSERT_EQ(seen.size(), 1u);
            // Loaded, not yet painted: no picture and position 0, not the last file's.
            EXPECT_EQ(seen[0].position, 0.0);
            EXPECT_EQ(seen[0].shown, -1);
            EXPECT_EQ(seen[0].onSurface, -1);
            EXPECT_EQ(player->MediaFile(), next);
            EXPECT_FALSE(player->SeekPending());
            EXPECT_EQ(player->FramePosition(), 0.0);
            EXPECT_EQ(Shown(), 0);
            EXPECT_EQ(TestVideo::FrameNumberIn(player->surface()->image()), 0);
        }
    }
}

TEST_F(PlayerLoadTest, ThePictureFollowsTheWidgetSize)
{
    ASSERT_TRUE(player->SetMediaFile(Generate(Format::H264Mp4, 25, 250)));
    ASSERT_TRUE(SeekTo(77));
    // Tall, then wide and small: letterboxed both ways.
    for (const QSize size : {QSize(220, 420), QSize(640, 200), QSize(160, 150)}) {
        SCOPED_TRACE(size.width());
        player->resize(size);
        ASSERT_TRUE(WaitFor([&] { return player->CurrentImage().size() == player->surface()->renderSize(); }));
        EXPECT_EQ(Shown(), 77);
        EXPECT_EQ(player->FramePosition(), 77.0);
        // What the window test will see: the whole player, controls included.
        EXPECT_EQ(TestVideo::FrameNumberIn(player->grab().toImage()), 77);
    }
}

TEST_F(PlayerLoadTest, TransportControlsDriveThePlayerWithoutTakingFocus)
{
    TransportBar* bar = player->transportBar();
    EXPECT_EQ(player->focusPolicy(), Qt::NoFocus);
    for (const QWidget* child : player->findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->metaObject()->className();
    EXPECT_FALSE(bar->playPauseButton()->isEnabled());

    ASSERT_TRUE(player->SetMediaFile(Generate(Format::Mpeg4Avi, 25, 250)));
    EXPECT_TRUE(bar->playPauseButton()->isEnabled());
    EXPECT_EQ(bar->seekBar()->maximum(), 249);

    bar->seekBar()->setValue(60);
    ASSERT_TRUE(WaitFor([&] { return !player->SeekPending(); }));
    EXPECT_EQ(Shown(), 60);
    EXPECT_EQ(bar->positionLabel()->text(), QStringLiteral("60 / 249"));

    bar->playPauseButton()->click();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; }));
    ASSERT_TRUE(WaitFor([&] { return bar->seekBar()->value() >= 65; }));
    bar->playPauseButton()->click();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Paused; }));

    bar->stopButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !player->SeekPending(); }));
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(bar->seekBar()->value(), 0);
    EXPECT_EQ(player->MediaFile().isEmpty(), false);
}

TEST(MpvPlayerStart, AFailedStartGivesNoPlayerAndSaysWhy)
{
    QString error;
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"no-such-option", "1"}});
    EXPECT_EQ(player, nullptr);
    delete player;
    EXPECT_TRUE(error.contains(QLatin1String("no-such-option"))) << error.toStdString();
}

TEST(NullPlayer, ShowsItsMessageAndLoadsNothing)
{
    NullPlayer player(QStringLiteral("No video player is available."));
    player.resize(300, 200);
    player.show();
    EXPECT_EQ(player.Message(), QStringLiteral("No video player is available."));
    EXPECT_EQ(player.focusPolicy(), Qt::NoFocus);

    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("video.avi"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    EXPECT_FALSE(player.SetMediaFile(existing, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(player.MediaFile(), QString());
    EXPECT_TRUE(player.SetMediaFile(QString(), &error));
    EXPECT_TRUE(error.isEmpty());

    player.Play();
    player.SetFramePosition(50);
    EXPECT_EQ(player.PlaybackState(), MediaPlayer::Stopped);
    EXPECT_EQ(player.FramePosition(), 0.0);

    // The message is painted on black.
    const QImage shot = player.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::black));
    int light = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            light += qGray(shot.pixel(x, y)) > 128;
    EXPECT_GT(light, 20);
}

} // namespace
