// libmpv's own log of the player at work: it must never have waited on the
// GUI thread. These tests run alone (RUN_SERIAL): a machine busy with other
// tests can keep any GUI thread from a frame for 200 ms, which is not what
// they look for.
#include "player/PlayerTestFixture.h"

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using TestVideo::Format;

// libmpv waits up to 200 ms for each frame it hands over to be rendered, and
// says in its log when it gave up waiting. Meanwhile its core may wait on that
// frame, and a property read or command on the core. A video opened, first,
// after a close or a refused file, or in place of another one paused,
// playing or at its end, must never keep it waiting.
class PlayerLogTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(logDir.isValid());
        options.append({"log-file", QFile::encodeName(logDir.filePath(QStringLiteral("mpv.log")))});
        PlayerFixture::SetUp();
    }

    // libmpv's log, complete once the player is gone.
    QStringList CloseAndReadLog()
    {
        player.reset();
        QFile file(logDir.filePath(QStringLiteral("mpv.log")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    QTemporaryDir logDir;
};

TEST_F(PlayerLogTest, OpeningAndReplacingVideosNeverKeepsLibmpvWaitingOnTheGuiThread)
{
    const QString mp4 = Generate(Format::H264Mp4, 25, 250);
    const QString avi = Generate(Format::Mpeg4Avi, 30, 300);
    const QString ogg = Generate(Format::TheoraOgg, 25, 250);
    QString error;
    const QString notAVideo = TestVideo::TextFileNamedAvi(&error);
    ASSERT_FALSE(notAVideo.isEmpty()) << error.toStdString();
    const auto playing = [&] {
        player->Play();
        ASSERT_TRUE(WaitFor(
            [&] { return player->PlaybackState() == MediaPlayer::Playing && player->FramePosition() >= 5; }));
    };
    const auto atTheEnd = [&] {
        ASSERT_TRUE(SeekTo(player->FrameCount() - 8));
        states.clear();
        player->Play();
        ASSERT_TRUE(WaitFor([&] { return states.size() >= 2; }));
        ASSERT_EQ(player->PlaybackState(), MediaPlayer::Paused);
    };
    const auto closed = [&] {
        Settle(50);
        ASSERT_TRUE(player->SetMediaFile(QString()));
    };
    struct Step {
        const char* before; // what the video open so far is doing
        std::function<void()> prepare;
        QString next;
    };
    const Step steps[] = {
        {"nothing open", [] {}, mp4},
        {"just opened", [] {}, avi},
        {"paused after a seek", [&] { ASSERT_TRUE(SeekTo(80)); }, ogg},
        {"playing", playing, mp4},
        {"playing", playing, ogg},
        {"playing", playing, avi},
        {"at its end", atTheEnd, mp4},
        {"playing", playing, mp4},
        {"closed while playing", [&] { playing(); ASSERT_TRUE(player->SetMediaFile(QString())); }, avi},
        {"replaced by a file refused", [&] { ASSERT_FALSE(player->SetMediaFile(notAVideo)); }, ogg},
        // libmpv's core, once the file is closed, may wait on a last picture.
        {"closed", closed, mp4},
        {"closed", closed, avi},
        {"closed", closed, mp4},
        {"closed", closed, avi},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.before) + ", then " + QFileInfo(step.next).suffix().toStdString());
        step.prepare();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(player->SetMediaFile(step.next, &error)) << error.toStdString();
        EXPECT_EQ(player->PlaybackState(), MediaPlayer::Paused);
        EXPECT_EQ(player->FramePosition(), 0.0);
        EXPECT_EQ(Shown(), 0);
    }
    const QStringList log = CloseAndReadLog();
    QStringList waits;
    for (const QString& line : log)
        if (line.contains(QLatin1String("not being called or stuck"))
            || line.contains(QLatin1String("command: loadfile"))) // to tell which load it was
            waits << line;
    EXPECT_EQ(waits.filter(QLatin1String("stuck")).size(), 0) << waits.join(QLatin1Char('\n')).toStdString();
}

// libmpv gives a frame up after waiting 200 ms for it to be rendered and logs
// it; the GUI thread may never keep it waiting: in a step, a range, a seek
// while playing (as a range starts), a speed change or a change of the
// captions over the picture, paused or playing.
class ReviewLogTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(logDir.isValid());
        options.append({"log-file", QFile::encodeName(logDir.filePath(QStringLiteral("mpv.log")))});
        PlayerFixture::SetUp();
    }
    QTemporaryDir logDir;
};

TEST_F(ReviewLogTest, ReviewingNeverKeepsLibmpvWaitingOnTheGuiThread)
{
    QString error;
    ASSERT_TRUE(player->SetMediaFile(Generate(Format::H264Mp4, 25, 300), &error)) << error.toStdString();
    const auto landed = [&] { return WaitFor([&] { return !player->SeekPending() && !player->OverlayPending(); }); };
    const auto playTo = [&](double frame) {
        player->Play();
        return WaitFor([&] { return player->FramePosition() >= frame; });
    };
    player->SetOverlayVisible(true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(SeekTo(120 + 40 * i));
        for (int k = 0; k < 5; ++k) {
            player->StepForward();
            ASSERT_TRUE(landed());
            player->StepBackward();
            player->StepBackward();
            ASSERT_TRUE(landed());
        }
        player->SetOverlayCaptions({{qint64(100 + i), 200, QStringLiteral("XXXX")}});
        ASSERT_TRUE(landed());
        ASSERT_TRUE(playTo(170 + 40 * i));
        player->SetSpeed(i == 1 ? 2.0 : 0.5);
        player->SetOverlayCaptions({{qint64(150 + i), 250, QStringLiteral("XXXX")}});
        player->StepBackward();
        ASSERT_TRUE(landed());
        ASSERT_TRUE(playTo(180 + 40 * i));
        player->StepForward();
        ASSERT_TRUE(landed());
        ASSERT_TRUE(playTo(190 + 40 * i));
        player->SetFramePosition(60);
        ASSERT_TRUE(landed());
        EXPECT_EQ(player->PlaybackState(), MediaPlayer::Playing);
        ASSERT_TRUE(WaitFor([&] { return player->FramePosition() >= 65; }));
        player->PlayRange(20, 40 + 10 * i);
        ASSERT_TRUE(WaitFor([&] { return !player->RangePlaying() && !player->SeekPending(); }));
        ASSERT_EQ(Shown(), 40 + 10 * i);
        player->SetSpeed(1);
    }
    // What libmpv hands over last is rendered as the program's event loop
    // turns; the log is complete once libmpv is gone.
    Settle(300);
    player.reset();
    QFile file(logDir.filePath(QStringLiteral("mpv.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    ASSERT_TRUE(log.contains("frame-step")) << "the log records the commands";
    // Each wait with the two commands before it, to tell what it followed.
    QByteArrayList waits, commands;
    for (const QByteArray& line : log.split('\n')) {
        if (line.contains("Run command") || line.contains("Set property"))
            commands.append(line);
        if (line.contains("not being called or stuck"))
            waits.append(commands.mid(std::max<qsizetype>(0, commands.size() - 2)).join('\n') + '\n' + line);
    }
    EXPECT_EQ(waits.size(), 0) << waits.join("\n\n").toStdString();
}

} // namespace
