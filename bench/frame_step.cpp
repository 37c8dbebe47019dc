// How long a frame step takes in the libmpv player at 1080p: from the call
// (StepForward or StepBackward, paused) until the frame it reached is painted,
// for steps from random frames and for runs of steps in a row, with each back
// step's time beside how far its frame lies after the keyframe before it, in
// MP4 and, for comparison, the same streams in Matroska. Every step is
// checked to land on the frame asked for.
//
//   frame_step [steps of each kind, default 60] [libmpv option=value ...]
//
// With options, a third player steps through the MP4 with them applied after
// the player's own, beside the other two, from the same frames: a candidate
// setting compared with the player as it is, under the same load.
#include "support/EventWait.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"
#include "player/TransportBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFps = 25;
constexpr int kFrames = 750; // 30 s
constexpr int kKeyframeInterval = 250; // x264's default, made exact

struct Figures {
    std::vector<double> ms;
    int wrong = 0;
    void Print(const char* name) const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty())
            return;
        const auto at = [&](double share) { return sorted[std::min(sorted.size() - 1, size_t(share * sorted.size()))]; };
        std::printf("  %-44s %4zu steps: median %6.1f  90th percentile %6.1f  max %6.1f ms; %d on another frame\n", name,
                    sorted.size(), at(0.5), at(0.9), sorted.back(), wrong);
    }
};

class Stepper {
public:
    explicit Stepper(MpvPlayer& player) : mPlayer(player) {}

    bool SeekTo(int frame)
    {
        mPlayer.SetFramePosition(frame);
        return WaitFor([&] { return !mPlayer.SeekPending(); }, 20000) && mPlayer.FramePosition() == frame;
    }
    // One step, timed from the call until its frame has been painted.
    bool Step(int delta, Figures* figures)
    {
        const int target = int(mPlayer.FramePosition()) + delta;
        const qint64 painted = mPlayer.Counts().painted;
        QElapsedTimer clock;
        clock.start();
        if (delta > 0)
            mPlayer.StepForward();
        else
            mPlayer.StepBackward();
        if (!WaitFor([&] { return !mPlayer.SeekPending() && mPlayer.Counts().painted > painted; }, 20000))
            return false;
        figures->ms.push_back(clock.nsecsElapsed() / 1e6);
        figures->wrong += mPlayer.FramePosition() != target;
        Settle(20);
        return true;
    }

private:
    MpvPlayer& mPlayer;
};

} // namespace

// The load average of the machine, which the decoding competes with.
QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("unknown");
}

struct Video {
    QString name;
    QString path;
    MpvPlayer::Options options{{"ao", "null"}};
    MpvPlayer* player = nullptr;
    Figures forward, back, forwardRun, backRun;
    // Back steps by how far the frame reached lies after its keyframe.
    std::vector<Figures> backByDistance = std::vector<Figures>(5);
};

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    MpvPlayer::Options options;
    for (int i = 2; i < argc; ++i) {
        const QByteArray option(argv[i]);
        const qsizetype equals = option.indexOf('=');
        if (equals <= 0) {
            std::fprintf(stderr, "not an option=value: %s\n", argv[i]);
            return 1;
        }
        options.append({option.left(equals), option.mid(equals + 1)});
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    QTemporaryDir dir;
    QString error;
    // A picture that moves all over and sound, coded as x264 codes by
    // default (a keyframe every 250 frames, here exactly); the same streams
    // in Matroska, with Cues as ffmpeg writes them.
    std::vector<Video> videos{{QStringLiteral("MP4"), dir.filePath(QStringLiteral("1080p25.mp4"))},
                              {QStringLiteral("Matroska"), dir.filePath(QStringLiteral("1080p25.mkv"))}};
    if (!options.isEmpty()) {
        Video candidate{QStringLiteral("MP4 with"), videos[0].path};
        for (const auto& [name, value] : options) {
            candidate.name += QStringLiteral(" %1=%2").arg(QString::fromUtf8(name), QString::fromUtf8(value));
            candidate.options.append({name, value});
        }
        videos.push_back(candidate);
    }
    if (!TestVideo::Ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                            QStringLiteral("testsrc2=size=1920x1080:rate=%1:duration=%2").arg(kFps).arg(kFrames / kFps),
                            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                            QStringLiteral("sine=frequency=440:sample_rate=48000"), QStringLiteral("-shortest"),
                            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                            QStringLiteral("yuv420p"), QStringLiteral("-g"), QString::number(kKeyframeInterval),
                            QStringLiteral("-keyint_min"), QString::number(kKeyframeInterval),
                            QStringLiteral("-sc_threshold"), QStringLiteral("0"), QStringLiteral("-c:a"),
                            QStringLiteral("aac"), videos[0].path},
                           &error)
        || !TestVideo::Ffmpeg({QStringLiteral("-i"), videos[0].path, QStringLiteral("-c"), QStringLiteral("copy"),
                               videos[1].path},
                              &error)) {
        std::fprintf(stderr, "cannot make the video: %s\n", qPrintable(error));
        return 1;
    }
    for (Video& video : videos) {
        video.player = MpvPlayer::Create(nullptr, &error, video.options);
        if (!video.player) {
            std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
            return 1;
        }
        // The picture rendered at the video's own size.
        video.player->resize(1920, 1080 + video.player->transportBar()->sizeHint().height());
        video.player->show();
        if (!video.player->SetMediaFile(video.path, &error)) {
            std::fprintf(stderr, "the video does not open: %s\n", qPrintable(error));
            return 1;
        }
    }
    Settle(200);
    std::printf("1920x1080 H.264 at %d fps, a keyframe every %d frames, picture %dx%d, load average %s; "
                "from the call to the frame painted:\n",
                kFps, kKeyframeInterval, videos[0].player->CurrentImage().width(),
                videos[0].player->CurrentImage().height(), qPrintable(LoadAverage()));

    QRandomGenerator random(19);
    // The players in turn, from the same frames, so that all meet the same
    // load.
    for (int i = 0; i < count; ++i) {
        const int from = 1 + random.bounded(kFrames - 2);
        for (Video& video : videos) {
            Stepper stepper(*video.player);
            if (!stepper.SeekTo(from) || !stepper.Step(1, &video.forward) || !stepper.SeekTo(from)
                || !stepper.Step(-1, &video.back)) {
                std::fprintf(stderr, "%s: a step from %d did not land\n", qPrintable(video.name), from);
                return 1;
            }
            const int distance = (from - 1) % kKeyframeInterval;
            const size_t part = size_t(distance) * video.backByDistance.size() / kKeyframeInterval;
            video.backByDistance[part].ms.push_back(video.back.ms.back());
        }
    }
    // Runs of steps in a row, as a held key gives them: forward, then back
    // across a keyframe.
    for (Video& video : videos) {
        Stepper stepper(*video.player);
        for (const int start : {240, 490}) {
            if (!stepper.SeekTo(start - 20))
                return 1;
            for (int i = 0; i < 40; ++i)
                if (!stepper.Step(1, &video.forwardRun))
                    return 1;
            for (int i = 0; i < 40; ++i)
                if (!stepper.Step(-1, &video.backRun))
                    return 1;
        }
    }
    for (Video& video : videos) {
        std::printf(" %s:\n", qPrintable(video.name));
        video.forward.Print("forward, from random frames");
        video.forwardRun.Print("forward, 40 in a row across a keyframe");
        video.back.Print("back, from random frames");
        video.backRun.Print("back, 40 in a row across a keyframe");
        std::printf("  back steps by the frame reached, frames after its keyframe:\n");
        const int parts = int(video.backByDistance.size());
        for (int part = 0; part < parts; ++part) {
            char name[64];
            std::snprintf(name, sizeof name, "  %3d to %3d", part * kKeyframeInterval / parts,
                          (part + 1) * kKeyframeInterval / parts - 1);
            video.backByDistance[part].Print(name);
        }
        delete video.player;
    }
    std::printf("load average at the end %s\n", qPrintable(LoadAverage()));
    return 0;
}
