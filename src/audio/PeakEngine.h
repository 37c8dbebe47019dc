// Makes the waveform's peaks of a media file's sound on worker threads, never
// on the thread that owns it: from the cache when the file was decoded
// before, else by decoding slices of the track at once, the ones around the
// position on screen first, and reports each stretch as it becomes ready
// through queued signals. Opening another file, Close and the destructor
// cancel what is running. Qt Core only.
#pragma once

#include "audio/Peaks.h"
#include "audio/SoundInfo.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>

namespace audio {

class PeakEngine : public QObject {
    Q_OBJECT
public:
    struct Options {
        int threads = 0;           // 0: one per core, at most 8
        double sliceSeconds = 10;  // the grid of slices each thread takes one of at a time
        QString cacheFolder;       // empty: PeakCache::DefaultFolder()
        qint64 cacheLimit = 0;     // bytes; 0: PeakCache::kDefaultLimit
        bool useCache = true;
    };

    explicit PeakEngine(QObject* parent = nullptr);
    explicit PeakEngine(Options options, QObject* parent = nullptr);
    // Cancels the decoding and waits for its threads.
    ~PeakEngine() override;

    // Starts on `path`, cancelling whatever runs; the sound around
    // `focusSeconds` first.
    void Open(const QString& path, double focusSeconds = 0);
    // The slices not yet started nearest `seconds` come next.
    void SetFocus(double seconds);
    // Cancels and forgets the file; no signal of it arrives afterwards.
    void Close();

    QString Path() const { return mPath; }
    // The peaks of the file open, filled in as they are decoded; empty
    // before the track's length is known.
    std::shared_ptr<const Peaks> Current() const { return mPeaks; }
    const SoundInfo& Info() const { return mInfo; }
    bool IsBusy() const { return mBusy; }
    bool IsFinished() const { return mFinished; }
    bool FromCache() const { return mFromCache; }
    SoundError Error() const { return mError; }
    // The failure in the user's language.
    QString ErrorText() const;
    // Returns once the threads of cancelled and current work are done (for
    // tests and the benchmark; the program never waits).
    void WaitForThreads();
    int Threads() const { return mPool.maxThreadCount(); }

signals:
    // The track was found: its length and how it is coded; Current() has room for it.
    void Started(double seconds, bool fromCache);
    // The peaks of [fromSeconds, toSeconds) are ready, and `done` (0..1) of the track.
    void PeaksReady(double fromSeconds, double toSeconds, double done);
    // Every slice is ready (and, if it was decoded, written to the cache).
    void Finished();
    // Nothing can be shown; ErrorText() says why.
    void Failed(audio::SoundError error);

private:
    struct Job;
    void RunProbe(std::shared_ptr<Job> job);
    void RunWorker(std::shared_ptr<Job> job);
    void WorkerEnded(const std::shared_ptr<Job>& job);
    // Queued to this object's thread; dropped when `job` is no longer the current one.
    void Post(const std::shared_ptr<Job>& job, std::function<void()> call);

    Options mOptions;
    QThreadPool mPool;
    std::shared_ptr<Job> mJob;
    QString mPath;
    std::shared_ptr<Peaks> mPeaks;
    SoundInfo mInfo;
    SoundError mError = SoundError::None;
    QString mErrorDetail;
    bool mBusy = false;
    bool mFinished = false;
    bool mFromCache = false;
};

} // namespace audio
