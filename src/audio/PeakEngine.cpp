/*
 * Turns a sound file into published peaks in three stages on a thread pool: a probe looks in the
 * cache and otherwise opens the file and plans its slices, workers take slices until none is left,
 * and the last worker to end settles the outcome. The stages share one Job through shared
 * pointers, so a cancelled job lives on until its threads have let go of it. Threads change the
 * engine's own members only through Post, which runs the change on the owner's thread and drops it
 * when another job, or none, is current.
 */
#include "audio/PeakEngine.h"

#include "audio/PeakCache.h"
#include "audio/SliceBins.h"
#include "audio/SlicePlan.h"
#include "audio/SoundFile.h"
#include "i18n/OwnTexts.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>

namespace audio {
namespace {

constexpr int kMostThreads = 8;

// A positive request is taken as it stands, even above the cap; otherwise the system is asked, so
// 16 cores give 8 threads and 4 give 4.
int ThreadCount(int asked)
{
    return asked > 0 ? asked : std::clamp(QThread::idealThreadCount(), 1, kMostThreads);
}

} // namespace

// One opening of one file: what its threads share. A cancelled job's threads
// see `cancel` and stop; its signals are dropped because it is no longer the
// engine's current job.
struct PeakEngine::Job {
    QString path;
    Options options;
    std::atomic<bool> cancel{false};

    // Set by the probe before any worker starts, then only read.
    std::optional<CacheKey> key;
    SoundInfo info;
    std::shared_ptr<Peaks> peaks;
    qint64 trackBins = 1;

    // One thread reads at a time, the next slice of the plan; the others decode.
    QMutex reading;
    std::unique_ptr<SoundReader> reader;

    QMutex mutex; // guards what follows
    // Kept beside the plan because SetFocus may be called before the probe has built one; the
    // probe then hands this value on.
    double focus = 0;
    std::unique_ptr<SlicePlan> plan;
    // Includes helpers still queued in the pool, so it reaches 0 only after the last of them has
    // run.
    int workers = 0;
    qint64 binsDone = 0;
    qint64 frames = 0;
    int refused = 0;
    int failedSlices = 0;
};

PeakEngine::PeakEngine(QObject* parent)
    : PeakEngine(Options(), parent)
{
}

PeakEngine::PeakEngine(Options options, QObject* parent)
    : QObject(parent)
    , mOptions(std::move(options))
{
    if (mOptions.cacheFolder.isEmpty())
        mOptions.cacheFolder = PeakCache::DefaultFolder();
    if (mOptions.cacheLimit <= 0)
        mOptions.cacheLimit = PeakCache::kDefaultLimit;
    // Settled to at least 1 here, since RunProbe takes one off for its own thread.
    mOptions.threads = ThreadCount(mOptions.threads);
    mPool.setMaxThreadCount(mOptions.threads);
}

PeakEngine::~PeakEngine()
{
    // The pool's tasks capture this, so they must have ended before the members go; cancelling
    // first lets them stop early.
    Close();
    mPool.waitForDone();
}

void PeakEngine::Open(const QString& path, double focusSeconds)
{
    Close();
    auto job = std::make_shared<Job>();
    job->path = path;
    job->options = mOptions;
    job->focus = focusSeconds;
    mJob = job;
    mPath = path;
    mBusy = true;
    mPool.start([this, job] { RunProbe(job); });
}

void PeakEngine::SetFocus(double seconds)
{
    if (!mJob)
        return;
    QMutexLocker locker(&mJob->mutex);
    mJob->focus = seconds;
    if (mJob->plan)
        mJob->plan->SetFocus(seconds);
}

void PeakEngine::Close()
{
    // Running threads learn of the closing only from this flag and are not waited for. Resetting
    // mJob is what makes Post drop calls that are already queued.
    if (mJob)
        mJob->cancel = true;
    mJob.reset();
    mPath.clear();
    mPeaks.reset();
    mInfo = SoundInfo();
    mError = SoundError::None;
    mErrorDetail.clear();
    mBusy = mFinished = mFromCache = false;
}

void PeakEngine::WaitForThreads()
{
    mPool.waitForDone();
}

// The test runs when the call is delivered, on the thread that also changes mJob, so it needs no
// lock. The captured pointer keeps the job alive, so a newer job cannot have the same address and
// pass for it.
void PeakEngine::Post(const std::shared_ptr<Job>& job, std::function<void()> call)
{
    QMetaObject::invokeMethod(
        this,
        [this, job, call = std::move(call)] {
            if (mJob == job)
                call();
        },
        Qt::QueuedConnection);
}

void PeakEngine::RunProbe(std::shared_ptr<Job> job)
{
    if (job->cancel)
        return;
    const PeakCache cache(job->options.cacheFolder, job->options.cacheLimit);
    if (job->options.useCache) {
        // Taken before decoding and used again for the store at the end; without a key the file is
        // decoded but not cached.
        job->key = CacheKey::Of(job->path);
        if (job->key) {
            if (auto cached = cache.Load(*job->key)) {
                auto peaks = std::make_shared<Peaks>(qint64(cached->bins.size()));
                const qint64 count = qint64(cached->bins.size());
                peaks->Publish(0, cached->bins, count);
                const SoundInfo info = cached->info;
                // One posted call carries the whole result, so nothing comes between its signals.
                // For 1234 cached bins the range reported is 0 to 12.34 s.
                Post(job, [this, peaks, info, count] {
                    mPeaks = peaks;
                    mInfo = info;
                    mFromCache = true;
                    emit Started(info.seconds, true);
                    emit PeaksReady(0, double(count) / Peaks::kBinsPerSecond, 1);
                    mBusy = false;
                    mFinished = true;
                    emit Finished();
                });
                return;
            }
        }
    }

    job->reader = std::make_unique<SoundReader>(&job->cancel);
    if (!job->reader->Open(job->path)) {
        // Copied out because the reader is gone by the time the posted call runs.
        const SoundError error = job->reader->Error();
        const QString detail = job->reader->ErrorDetail();
        job->reader.reset();
        if (!job->cancel)
            Post(job, [this, error, detail] {
                mError = error;
                mErrorDetail = detail;
                mBusy = false;
                emit Failed(error);
            });
        return;
    }
    job->info = job->reader->Info();
    // At least 1, as the progress is divided by it. With an unknown length the peaks start without
    // room and grow as slices are published.
    job->trackBins = std::max<qint64>(1, qint64(std::ceil(job->info.seconds * Peaks::kBinsPerSecond)));
    job->peaks = std::make_shared<Peaks>(job->info.seconds > 0 ? job->trackBins : 0);
    int helpers = 0;
    {
        QMutexLocker locker(&job->mutex);
        job->plan = std::make_unique<SlicePlan>(job->info.seconds, job->options.sliceSeconds);
        job->plan->SetFocus(job->focus);
        // The plan has at least one slice and this thread takes part itself: 8 threads and 3
        // slices give 2 helpers and 3 workers. The count is set before any helper starts, or an
        // early one could take itself for the last.
        helpers = std::min(job->options.threads - 1, job->plan->Count() - 1);
        job->workers = 1 + helpers;
    }
    // Queued before any worker runs, so that Started arrives ahead of the first PeaksReady.
    Post(job, [this, peaks = job->peaks, info = job->info] {
        mPeaks = peaks;
        mInfo = info;
        emit Started(info.seconds, false);
    });
    for (int i = 0; i < helpers; ++i)
        mPool.start([this, job] { RunWorker(job); });
    RunWorker(job);
}

void PeakEngine::RunWorker(std::shared_ptr<Job> job)
{
    const std::unique_ptr<SoundDecoder> decoder = job->reader->MakeDecoder();
    while (!job->cancel) {
        std::optional<Slice> slice;
        // Taken before the slice is chosen, so that slices are read in the order the plan hands
        // them out. The order of locks is reading, then mutex; taking them the other way round
        // elsewhere could deadlock.
        std::unique_lock<QMutex> reading(job->reading);
        {
            QMutexLocker locker(&job->mutex);
            slice = job->plan->Take();
        }
        if (!slice)
            break;
        SliceBins bins(slice->firstBin, slice->endBin);
        // A slice is read in pieces and the reader is let go with its last
        // piece: for a slice of the grid that is the first, so the decoder
        // is made and fed outside the lock.
        std::unique_ptr<SlicePackets> packets = job->reader->Begin(*slice) ? job->reader->Next() : nullptr;
        if (!packets || packets->IsLast())
            reading.unlock();
        bool decoded = packets && decoder->Start(bins);
        while (decoded) {
            decoder->Feed(*packets);
            if (packets->IsLast())
                break;
            // Further pieces are read and fed with the reading lock still held; only the last one
            // is decoded after it is released.
            packets = job->reader->Next();
            if (!packets) {
                decoded = false;
                break;
            }
            if (packets->IsLast())
                reading.unlock();
        }
        // Read to its end all the same, so that the slice after it finds
        // the reader where it expects it.
        while (packets && !packets->IsLast())
            packets = job->reader->Next();
        if (reading.owns_lock())
            reading.unlock();
        // What a cancelled slice gathered is not published, as it may have been cut short
        // anywhere.
        if (job->cancel)
            break;
        decoded = decoded && decoder->SliceDecoded();
        // A slice that failed shows what was read of it; the rest stays a gap.
        const qint64 readyEnd =
            slice->endBin >= 0 ? slice->endBin : std::max(bins.EndBin(), job->peaks->BinCount());
        job->peaks->Publish(bins.FirstBin(), bins.Quantised(), readyEnd);
        const double from = double(bins.FirstBin()) / Peaks::kBinsPerSecond;
        const double to = double(readyEnd) / Peaks::kBinsPerSecond;
        {
            QMutexLocker locker(&job->mutex);
            job->binsDone += readyEnd - bins.FirstBin();
            // The divisor grows with binsDone, so a track longer than announced stays at 1 instead
            // of passing it.
            const double done = std::min(1.0, double(job->binsDone) / double(std::max(job->trackBins, job->binsDone)));
            if (!decoded)
                ++job->failedSlices;
            // Posted under the lock, so that the reports arrive in the order of their counts.
            Post(job, [this, from, to, done] { emit PeaksReady(from, to, done); });
        }
    }
    {
        // Added before WorkerEnded, because the last worker judges the whole job by these sums.
        QMutexLocker locker(&job->mutex);
        job->frames += decoder->DecodedFrames();
        job->refused += decoder->RefusedPackets();
    }
    WorkerEnded(job);
}

void PeakEngine::WorkerEnded(const std::shared_ptr<Job>& job)
{
    bool sliceLeft = false;
    bool failed = false;
    qint64 frames = 0;
    int refused = 0;
    {
        QMutexLocker locker(&job->mutex);
        // Only the last worker goes on, so the reader is not released while another still reads.
        if (--job->workers > 0)
            return;
        sliceLeft = job->plan->Remaining() > 0;
        failed = job->failedSlices > 0;
        frames = job->frames;
        refused = job->refused;
    }
    job->reader.reset();
    if (job->cancel)
        return;
    if (frames == 0) {
        // Nothing decoded: a track without packets has no sound to show.
        const SoundError error = refused == 0 && !failed ? SoundError::NoSound : SoundError::DecodeFailed;
        Post(job, [this, error] {
            mError = error;
            mBusy = false;
            emit Failed(error);
        });
        return;
    }
    // A slice that failed may read another time; only a whole decoding is kept.
    if (job->options.useCache && job->key && !failed && !sliceLeft)
        PeakCache(job->options.cacheFolder, job->options.cacheLimit)
            .Store(*job->key, CachedPeaks{job->info, job->peaks->Bins()});
    Post(job, [this] {
        mBusy = false;
        mFinished = true;
        emit Finished();
    });
}

QString PeakEngine::ErrorText() const
{
    using i18n::OwnKey;
    const QString name = QFileInfo(mPath).fileName();
    switch (mError) {
    case SoundError::None:
        return QString();
    case SoundError::FileMissing:
        return i18n::OwnText(OwnKey::FileDoesNotExist).arg(mPath);
    case SoundError::NotMedia:
        return i18n::OwnText(OwnKey::SoundNotMedia).arg(name);
    case SoundError::NoSound:
        return i18n::OwnText(OwnKey::SoundNone).arg(name);
    case SoundError::CodecUnsupported:
        return mErrorDetail.isEmpty() ? i18n::OwnText(OwnKey::SoundCodecUnknown).arg(name)
                                      : i18n::OwnText(OwnKey::SoundCodecUnsupported).arg(name, mErrorDetail);
    case SoundError::DecodeFailed:
        return i18n::OwnText(OwnKey::SoundNotDecoded).arg(name);
    }
    return QString();
}

} // namespace audio
