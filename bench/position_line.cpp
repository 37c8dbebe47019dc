// How closely the waveform's position line follows what is heard: a
// generated video with sound plays in the real main window (the libmpv
// player, a private X server), and 200 times a second the line's position
// as the strip would draw it then is compared with libmpv's audio-pts, the
// time of the sound leaving the audio output now (its buffered delay taken
// off). Also the frame on screen against the same clock, and how often the
// line stood outside the frame a stamp would take.
//
//   position_line [seconds, default 20] [--rate 25|59.94|...] [--speed S] [--mpv OPTION=VALUE]...
//
// --speed plays at that speed (the player's own, 0.25 to 4); the times are
// then the video's, as the strip draws them.
// --mpv sets a libmpv option, e.g. ao=null, or ao-null-latency=0.1 for an
// output that holds back a tenth of a second as a sound card's would.
// Differences are the line's time less audio-pts: positive is ahead of the sound.
#include "ProcessFigures.h"
#include "support/EventWait.h"
#include "support/TestEnvironment.h"
#include "support/TestVideo.h"
#include "timing/XvfbServer.h"

#include "audio/PeakEngine.h"
#include "i18n/StringTable.h"
#include "player/MpvPlayer.h"
#include "timing/CaptioningSession.h"
#include "waveform/WaveformStrip.h"
#include "window/WaveformPane.h"
#include "window/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double line = 0;   // ms, the line's time less audio-pts
    double frame = 0;  // ms, the start of the frame on screen less audio-pts
    bool outside = false; // the line not inside the frame on screen
};

double Quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * (values.size() - 1) + 0.5))];
}

void Print(const char* what, const std::vector<double>& signedMs)
{
    std::vector<double> size;
    double sum = 0;
    for (const double d : signedMs) {
        size.push_back(std::abs(d));
        sum += d;
    }
    std::printf("  %-34s mean %+7.2f ms, median %+7.2f ms; |difference| median %6.2f, p90 %6.2f, p99 %6.2f, "
                "max %6.2f ms\n",
                what, sum / signedMs.size(), Quantile(signedMs, 0.5), Quantile(size, 0.5), Quantile(size, 0.9),
                Quantile(size, 0.99), Quantile(size, 1.0));
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 20;
    TestVideo::Rate rate(25);
    MpvPlayer::Options options;
    double speed = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--rate" && i + 1 < argc) {
            const double fps = std::atof(argv[++i]);
            rate = std::abs(fps - std::round(fps)) > 0.01 ? TestVideo::Rate(int(std::round(fps)) * 1000, 1001)
                                                          : TestVideo::Rate(int(std::round(fps)));
        } else if (arg == "--speed" && i + 1 < argc) {
            speed = std::atof(argv[++i]);
        } else if (arg == "--mpv" && i + 1 < argc) {
            const QByteArray option = argv[++i];
            const qsizetype equals = option.indexOf('=');
            if (equals > 0)
                options.append({option.left(equals), option.mid(equals + 1)});
        } else {
            seconds = std::max(2, std::atoi(argv[i]));
        }
    }
    XvfbServer server;
    std::string why;
    if (!server.Start(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const TestEnvironment environment;
    modMain::LoadInterfaceTexts(0);

    QString error;
    const int frames = int(std::ceil((seconds * std::max(1.0, speed) + 6) * rate.Value()));
    const QString video = TestVideo::Video(TestVideo::Format::H264Mp4, rate, frames, &error);
    if (video.isEmpty()) {
        std::fprintf(stderr, "ffmpeg: %s\n", qPrintable(error));
        return 1;
    }
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, options);
    if (!player) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
        return 1;
    }
    frmMain form(player);
    form.CalculateFrames(rate.Value());
    form.ApplyTexts();
    form.resize(1100, 800);
    form.show();
    WaitFor([&] { return form.isVisible(); });
    if (!form.OpenVideoFilePath(video)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(video));
        return 1;
    }
    WaveformPane* pane = form.Waveform();
    waveform::WaveformStrip* strip = pane->Strip();
    WaitFor([&] { return pane->Engine()->IsFinished(); });
    if (!strip->isVisible()) {
        std::fprintf(stderr, "the waveform strip is not shown\n");
        return 1;
    }
    player->SetSpeed(speed);
    player->Play();
    if (!WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form.Session().mCurrentFrame >= 10; })) {
        std::fprintf(stderr, "the video does not play\n");
        return 1;
    }
    bench::RunLoop(1000);

    const double fps = player->FrameRate();
    std::vector<Sample> samples;
    int slowReads = 0;
    QElapsedTimer clock;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The property is read between two readings of the line; a read that
        // waited on libmpv's core is left out, as its moment is unsure.
        clock.start();
        const double before = strip->LineNow();
        const double heard = player->NumberProperty("audio-pts");
        const double after = strip->LineNow();
        if (clock.nsecsElapsed() > 2000000) {
            ++slowReads;
            return;
        }
        if (std::isnan(heard) || player->PlaybackState() != MediaPlayer::Playing)
            return;
        const double line = (before + after) / 2;
        const qint32 onScreen = form.Session().mCurrentFrame;
        samples.push_back({(line / fps - heard) * 1000, (onScreen / fps - heard) * 1000,
                           after < onScreen || after >= onScreen + 1});
    });
    tick.start();
    bench::RunLoop(seconds * 1000);
    tick.stop();
    player->Pause();

    QString optionText;
    for (const auto& [name, value] : options)
        optionText += QStringLiteral("%1%2=%3").arg(optionText.isEmpty() ? "" : " ", name, value);
    std::vector<double> line, frame;
    int outside = 0;
    for (const Sample& s : samples) {
        line.push_back(s.line);
        frame.push_back(s.frame);
        outside += s.outside;
    }
    std::printf("%s fps at speed %g, %d s of playback, %zu samples (%d reads of audio-pts that waited left out), strip %d px "
                "for %g s, libmpv options %s, X server %s\n",
                qPrintable(rate.Name()), player->PlayingSpeed(), seconds, samples.size(), slowReads, strip->width(), strip->Window().Span(),
                qPrintable(optionText.isEmpty() ? QStringLiteral("the program's") : optionText), server.Display().c_str());
    if (samples.empty())
        return 1;
    Print("the line against audio-pts", line);
    Print("the frame on screen's start", frame);
    std::printf("  the line outside the frame on screen: %d of %zu samples\n", outside, samples.size());
    return 0;
}
