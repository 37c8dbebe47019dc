#pragma once
// Runs the waveform's engine on a file until it finishes or fails, recording
// what it reported, and reads the bursts back from its peaks.
#include "audio/PeakEngine.h"
#include "audio/SoundMedia.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <vector>

namespace EngineRun {

struct Report {
    bool started = false;
    bool startedFromCache = false;
    bool finished = false;
    bool failed = false;
    int failures = 0;
    audio::SoundError error = audio::SoundError::None;
    QString errorText;
    bool fromCache = false;
    std::vector<audio::PeakBin> bins;
    struct Ready {
        double from, to, done;
    };
    std::vector<Ready> ready;
};

// Options for a decoding that the cache cannot answer.
inline audio::PeakEngine::Options Uncached(int threads, double sliceSeconds = 0.55)
{
    audio::PeakEngine::Options options;
    options.threads = threads;
    options.sliceSeconds = sliceSeconds;
    options.useCache = false;
    return options;
}

// Records `engine`'s signals into `report` from now on.
inline void Record(audio::PeakEngine& engine, Report& report)
{
    QObject::connect(&engine, &audio::PeakEngine::Started, &engine, [&report](double, bool fromCache) {
        report.started = true;
        report.startedFromCache = fromCache;
    });
    QObject::connect(&engine, &audio::PeakEngine::PeaksReady, &engine,
                     [&report](double from, double to, double done) { report.ready.push_back({from, to, done}); });
    QObject::connect(&engine, &audio::PeakEngine::Finished, &engine, [&report, &engine] {
        report.finished = true;
        report.fromCache = engine.FromCache();
        report.bins = engine.Current()->Bins();
    });
    QObject::connect(&engine, &audio::PeakEngine::Failed, &engine, [&report, &engine](audio::SoundError error) {
        report.failed = true;
        ++report.failures;
        report.error = error;
        report.errorText = engine.ErrorText();
    });
}

// Processes events until `done` holds or two minutes pass (a hang, reported by
// the caller's assertions on the report).
inline void Wait(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    watchdog.start(120000);
    if (!done())
        loop.exec();
}

inline Report Run(const QString& path, const audio::PeakEngine::Options& options, double focus = 0)
{
    Report report;
    audio::PeakEngine engine(options);
    Record(engine, report);
    engine.Open(path, focus);
    Wait([&] { return report.finished || report.failed; });
    engine.WaitForThreads();
    // Whatever was still queued arrives now; a second Finished or Failed would show.
    QCoreApplication::processEvents();
    return report;
}

// The stretches of bins whose peak reaches `level` (of 127), in seconds.
inline std::vector<SoundMedia::Burst> Loud(const std::vector<audio::PeakBin>& bins, int level = 13)
{
    std::vector<SoundMedia::Burst> bursts;
    bool loud = false;
    for (std::size_t i = 0; i < bins.size(); ++i) {
        const bool now = bins[i].HasSound() && std::max(-int(bins[i].min), int(bins[i].max)) >= level;
        const double t = double(i) / audio::Peaks::kBinsPerSecond;
        if (now && !loud)
            bursts.push_back({t, t});
        if (!now && loud)
            bursts.back().end = t;
        loud = now;
    }
    if (loud)
        bursts.back().end = double(bins.size()) / audio::Peaks::kBinsPerSecond;
    return bursts;
}

} // namespace EngineRun
