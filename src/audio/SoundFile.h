// FFmpeg's side of the waveform: reading the best sound track of a media file
// slice by slice, and decoding a slice's packets, mixed down to one channel,
// into its bins. These two classes own every FFmpeg context; nothing else in
// the program includes FFmpeg. Qt Core and FFmpeg.
#pragma once

#include "audio/SlicePlan.h"
#include "audio/SoundInfo.h"

#include <QString>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

struct AVPacket;

namespace audio {

class SliceBins;
class SoundDecoder;
struct DecoderRecipe;

// Compressed packets of one slice, in the order read: the whole slice, or
// one piece of it after another.
class SlicePackets {
public:
    SlicePackets() = default;
    ~SlicePackets();
    SlicePackets(const SlicePackets&) = delete;
    SlicePackets& operator=(const SlicePackets&) = delete;
    int Count() const { return int(mPackets.size()); }
    // No packet of the slice comes after these.
    bool IsLast() const { return mLast; }

private:
    friend class SoundReader;
    friend class SoundDecoder;
    std::vector<AVPacket*> mPackets;
    bool mLast = false;
};

// Opens a file and reads its sound track's packets for one slice after
// another: it seeks only where a slice does not follow the one before, so
// that a track decoded in order is read once, front to back. One thread at
// a time.
class SoundReader {
public:
    // Reading stops, and a blocked read gives up, once `cancel` is set.
    explicit SoundReader(const std::atomic<bool>* cancel = nullptr);
    ~SoundReader();
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    bool Open(const QString& path);
    SoundError Error() const { return mError; }
    // FFmpeg's own words for the failure, or the codec's name.
    QString ErrorDetail() const { return mErrorDetail; }
    const SoundInfo& Info() const { return mInfo; }

    // Goes to the packets whose stamps lie from kPreroll before the slice's
    // start to its end, on the player's clock (a stamp minus the file's
    // start time). False when cancelled or the file cannot be read again.
    bool Begin(const Slice& slice);
    // The slice's next packets, at most about `seconds` of them, so that a
    // long slice is never held whole; nothing once cancelled or failed.
    std::unique_ptr<SlicePackets> Next(double seconds = 30);

    // A decoder for this track; any thread may make and use one after Open.
    std::unique_ptr<SoundDecoder> MakeDecoder() const;

    // Seconds of sound decoded before a slice's start, so that the
    // decoder's state there is what it would be without the seek.
    static constexpr double kPreroll = 1.0;

private:
    struct Contexts;
    bool Fail(SoundError error, const QString& detail);
    bool SeekBefore(double seconds);
    bool Reopen();
    bool Cancelled() const;
    double PacketSeconds(const AVPacket* packet) const;

    const std::atomic<bool>* mCancel;
    QString mPath;
    std::unique_ptr<Contexts> mAv;
    std::shared_ptr<const DecoderRecipe> mRecipe;
    SoundInfo mInfo;
    SoundError mError = SoundError::None;
    QString mErrorDetail;
    // The slice being read.
    double mFrom = 0;
    double mTo = 0;
    bool mLanded = true;
    std::size_t mRetry = 0;
    bool mComplete = false;
    std::deque<AVPacket*> mQueued; // carried over from the slice before, handed out first
};

// Decodes slices of one track, each from a fresh decoder, so that a slice's
// peaks depend only on its own packets and never on which slices the same
// thread decoded before (some decoders draw noise from a generator that
// lives as long as they do).
class SoundDecoder {
public:
    explicit SoundDecoder(std::shared_ptr<const DecoderRecipe> recipe);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // A new slice into `bins`; false when the codec would not open.
    bool Start(SliceBins& bins);
    // Places every decoded sample by its frame's stamp; samples outside the
    // slice are dropped. The last packets also drain the decoder. False
    // once the slice is complete.
    bool Feed(const SlicePackets& packets);
    // Whether anything of the slice's packets decoded (or there were none).
    bool SliceDecoded() const;

    // Packets the decoders refused and frames they delivered so far.
    int RefusedPackets() const { return mRefused; }
    qint64 DecodedFrames() const { return mFrames; }

private:
    struct Contexts;
    bool MixDown(double start, bool* inSlice);
    void Receive();

    std::shared_ptr<const DecoderRecipe> mRecipe;
    std::unique_ptr<Contexts> mAv;
    SliceBins* mBins = nullptr;
    bool mInSlice = false;
    int mSlicePackets = 0;
    int mSliceRefused = 0;
    qint64 mSliceFrames = 0;
    double mNext = 0;
    int mRefused = 0;
    qint64 mFrames = 0;
};

} // namespace audio
