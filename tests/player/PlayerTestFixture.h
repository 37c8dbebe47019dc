#pragma once
// Shared by the tests of the real libmpv player: a player shown on the
// offscreen platform with sound off, the events it emitted, and waiting on
// the event loop with generous timeouts (the tests never measure time).
#include "player/MpvPlayer.h"

#include "support/EventWait.h"
#include "support/TestVideo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

constexpr int kPlayerTimeoutMs = 30000;

// The name of a parameterised case by its video (a case with `format` and
// `fps`): "mp4_29_970fps".
template <class Case>
std::string VideoCaseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(TestVideo::FormatName(info.param.format)) + "_"
           + info.param.fps.Name().replace(QLatin1Char('.'), QLatin1Char('_')).toStdString() + "fps";
}

struct StateChange {
    int oldState;
    int newState;
    bool operator==(const StateChange&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StateChange& change)
{
    return out << change.oldState << "->" << change.newState;
}

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        player.reset(MpvPlayer::Create(nullptr, &error, options));
        ASSERT_NE(player, nullptr) << error.toStdString();
        player->resize(400, 340);
        player->show();
        QObject::connect(player.get(), &MediaPlayer::PlaybackStateChange, player.get(),
                         [this](int oldState, int newState) { states.push_back({oldState, newState}); });
        QObject::connect(player.get(), &MediaPlayer::PositionChange, player.get(),
                         [this](double, double position) { positions.push_back(position); });
    }

    static QString Generate(TestVideo::Format format, TestVideo::Rate fps, int frames)
    {
        QString error;
        const QString path = TestVideo::Video(format, fps, frames, &error);
        EXPECT_FALSE(path.isEmpty()) << error.toStdString();
        return path;
    }

    // Generates a video into `path` and opens it in the player.
    void OpenVideo(TestVideo::Format format, TestVideo::Rate fps, int frames, QString& path)
    {
        path = Generate(format, fps, frames);
        ASSERT_FALSE(path.isEmpty());
        QString error;
        ASSERT_TRUE(player->SetMediaFile(path, &error)) << error.toStdString();
    }

    // Seeks and waits until the frame reached is on screen.
    bool SeekTo(double frame)
    {
        player->SetFramePosition(frame);
        return WaitFor([this] { return !player->SeekPending(); });
    }

    // The frame number that the picture on screen shows.
    int Shown() const { return TestVideo::FrameNumberIn(player->CurrentImage()); }

    // libmpv options of the player made in SetUp; a fixture may add to them first.
    MpvPlayer::Options options{{"ao", "null"}};
    std::unique_ptr<MpvPlayer> player;
    std::vector<StateChange> states;
    std::vector<double> positions;
};
