// The waveform's peaks of one sound track: the minimum and maximum of the
// mixed-down signal in 10 ms bins, 8-bit, with coarser levels built from them
// for zooming out, and which parts are decoded yet. Decoding threads publish
// into it while a view reads it. Qt Core only.
#pragma once

#include <QReadWriteLock>
#include <QtGlobal>

#include <array>
#include <utility>
#include <vector>

namespace audio {

// One bin: min and max in -127..127 (full scale). A bin without any sample
// (a gap in the sound's timestamps, or past its end) has min above max.
struct PeakBin {
    qint8 min = 127;
    qint8 max = -128;
    bool HasSound() const { return min <= max; }
    friend bool operator==(const PeakBin&, const PeakBin&) = default;
};

// What a view draws in one pixel column.
struct PeakColumn {
    qint8 min = 0;
    qint8 max = 0;
    bool sound = false;   // some sample lies in the column
    bool pending = false; // part of the column is not decoded yet
};

// A half-open range of base bins.
using BinRange = std::pair<qint64, qint64>;

class Peaks {
public:
    static constexpr int kBinsPerSecond = 100;
    static constexpr int kLevelFactor = 4; // each level's bin covers this many of the one below
    static constexpr int kLevels = 5;      // 10 ms, 40 ms, 160 ms, 640 ms, 2.56 s

    // Room for `binCount` bins (the track's expected length); bins published
    // past it extend the track.
    explicit Peaks(qint64 binCount = 0);

    // The base bin that holds the sample at `seconds`.
    static qint64 BinAt(double seconds);
    static double BinSeconds(int level);

    // Writes `bins` from `firstBin` on and marks [firstBin, readyEnd) as decoded
    // (readyEnd may lie beyond the bins given: a stretch without sound).
    void Publish(qint64 firstBin, const std::vector<PeakBin>& bins, qint64 readyEnd);

    // `count` columns for the time range [from, to), each the min and max of
    // the bins whose middle lies in it, at the coarsest level whose bins are
    // at most a quarter of a column wide.
    std::vector<PeakColumn> Columns(double from, double to, int count) const;

    qint64 BinCount() const;
    double Seconds() const { return double(BinCount()) / kBinsPerSecond; }
    // A copy of the base level, or of a coarser one.
    std::vector<PeakBin> Bins(int level = 0) const;
    // The decoded ranges, sorted and merged.
    std::vector<BinRange> Decoded() const;
    bool IsDecoded(qint64 firstBin, qint64 endBin) const;
    bool IsComplete() const;
    // Bytes held by the bins of all levels.
    qint64 MemoryBytes() const;

private:
    void MarkDecoded(qint64 first, qint64 end);
    void RebuildLevels(qint64 first, qint64 end);
    bool IsDecodedLocked(qint64 first, qint64 end) const;

    mutable QReadWriteLock mLock;
    std::array<std::vector<PeakBin>, kLevels> mLevels;
    std::vector<BinRange> mDecoded;
};

} // namespace audio
