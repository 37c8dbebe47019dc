/*
 * Keeps a track's peaks at five resolutions, together with a sorted list of the ranges decoded so
 * far. Publish writes base bins, rebuilds the coarser bins above them and marks the range, all
 * under one write lock, so a reader sees a stretch either before or after the change. Columns
 * picks a level to suit the zoom and reads from it under the read lock. The private helpers take
 * no lock and rely on their caller's.
 */
#include "audio/Peaks.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// Starts from a bin without sound and widens it, so gaps alone, or a count of 0, give a bin
// without sound again.
PeakBin Combined(const PeakBin* bins, qint64 count)
{
    PeakBin out;
    for (qint64 i = 0; i < count; ++i) {
        if (!bins[i].HasSound())
            continue;
        out.min = std::min(out.min, bins[i].min);
        out.max = std::max(out.max, bins[i].max);
    }
    return out;
}

// Rounds up at each level so that a partial group still has a bin: 1001 base bins give 251, 63, 16
// and 4.
qint64 LevelBins(qint64 baseBins, int level)
{
    qint64 n = baseBins;
    for (int l = 0; l < level; ++l)
        n = (n + Peaks::kLevelFactor - 1) / Peaks::kLevelFactor;
    return n;
}

qint64 LevelScale(int level)
{
    qint64 scale = 1;
    for (int l = 0; l < level; ++l)
        scale *= Peaks::kLevelFactor;
    return scale;
}

} // namespace

Peaks::Peaks(qint64 binCount)
{
    for (int level = 0; level < kLevels; ++level)
        mLevels[level].resize(std::size_t(LevelBins(std::max<qint64>(binCount, 0), level)));
}

qint64 Peaks::BinAt(double seconds)
{
    // Floor, not a plain cast, which would put -0.005 s into bin 0 instead of bin -1.
    return qint64(std::floor(seconds * kBinsPerSecond));
}

double Peaks::BinSeconds(int level)
{
    return double(LevelScale(level)) / kBinsPerSecond;
}

void Peaks::Publish(qint64 firstBin, const std::vector<PeakBin>& bins, qint64 readyEnd)
{
    if (firstBin < 0)
        return;
    const qint64 end = firstBin + qint64(bins.size());
    readyEnd = std::max(readyEnd, end);
    QWriteLocker locker(&mLock);
    if (end > qint64(mLevels[0].size())) {
        // Exactly as much room as asked: the track ran past its announced length.
        for (int level = 0; level < kLevels; ++level) {
            mLevels[level].reserve(std::size_t(LevelBins(end, level)));
            mLevels[level].resize(std::size_t(LevelBins(end, level)));
        }
    }
    std::copy(bins.begin(), bins.end(), mLevels[0].begin() + firstBin);
    RebuildLevels(firstBin, end);
    // Room grows only for bins given, so a readyEnd beyond it is cut off here.
    MarkDecoded(firstBin, std::min<qint64>(readyEnd, qint64(mLevels[0].size())));
}

// Goes from fine to coarse, as each level is made from the one below. Rounding outwards includes
// coarse bins shared with a neighbouring slice: base bins [1000, 1230) touch [250, 308) on level 1
// and [62, 77) on level 2.
void Peaks::RebuildLevels(qint64 first, qint64 end)
{
    for (int level = 1; level < kLevels; ++level) {
        first /= kLevelFactor;
        end = (end + kLevelFactor - 1) / kLevelFactor;
        const std::vector<PeakBin>& below = mLevels[level - 1];
        std::vector<PeakBin>& here = mLevels[level];
        for (qint64 i = first; i < end && i < qint64(here.size()); ++i) {
            const qint64 from = i * kLevelFactor;
            // The last bin may cover fewer than four: of 1001 base bins, bin 250 above them covers
            // just one.
            const qint64 count = std::min<qint64>(kLevelFactor, qint64(below.size()) - from);
            here[i] = Combined(below.data() + from, count);
        }
    }
}

void Peaks::MarkDecoded(qint64 first, qint64 end)
{
    if (first >= end)
        return;
    std::vector<BinRange> merged;
    merged.reserve(mDecoded.size() + 1);
    BinRange added{first, end};
    bool placed = false;
    // Ranges that overlap or merely touch are absorbed into the added one: [1000, 2000) between
    // [0, 1000) and [2000, 3000) leaves the single range [0, 3000).
    for (const BinRange& range : mDecoded) {
        if (range.second < added.first) {
            merged.push_back(range);
        } else if (added.second < range.first) {
            if (!placed)
                merged.push_back(added);
            placed = true;
            merged.push_back(range);
        } else {
            added = {std::min(added.first, range.first), std::max(added.second, range.second)};
        }
    }
    if (!placed)
        merged.push_back(added);
    mDecoded = std::move(merged);
}

bool Peaks::IsDecodedLocked(qint64 first, qint64 end) const
{
    if (first >= end)
        return true;
    // Touching ranges are merged, so the one range that starts at or before `first` must cover the
    // whole stretch by itself.
    const auto after = std::upper_bound(mDecoded.begin(), mDecoded.end(), first,
                                        [](qint64 bin, const BinRange& range) { return bin < range.first; });
    if (after == mDecoded.begin())
        return false;
    const BinRange& range = *std::prev(after);
    return range.first <= first && end <= range.second;
}

std::vector<PeakColumn> Peaks::Columns(double from, double to, int count) const
{
    std::vector<PeakColumn> columns(std::size_t(std::max(count, 0)));
    if (count <= 0 || !(to > from))
        return columns;
    const double width = (to - from) / count;
    // Bins of at most a quarter of a column, so that a sound is drawn at
    // most an eighth of a column from where it is.
    int level = 0;
    // For 600 s in 1000 columns of 0.6 s, level 1 fits (4 x 0.04 = 0.16) and level 2 does not (4 x
    // 0.16 = 0.64).
    while (level + 1 < kLevels && BinSeconds(level + 1) * 4 <= width)
        ++level;
    const double binWidth = BinSeconds(level);
    const qint64 scale = LevelScale(level);

    QReadLocker locker(&mLock);
    const std::vector<PeakBin>& bins = mLevels[level];
    const qint64 baseCount = qint64(mLevels[0].size());
    for (int c = 0; c < count; ++c) {
        const double a = from + c * width;
        const double b = a + width;
        // The bins whose middle lies in the column, each in one column only;
        // where the column is narrower than a bin, the bin under its middle.
        qint64 first = qint64(std::ceil(a / binWidth - 0.5));
        qint64 last = qint64(std::ceil(b / binWidth - 0.5)) - 1;
        if (last < first)
            first = last = qint64(std::floor((a + b) / 2 / binWidth));
        PeakColumn& column = columns[std::size_t(c)];
        // Judged in base bins and cut to the track, so a column past the end is not pending.
        const qint64 baseFirst = std::max<qint64>(first * scale, 0);
        const qint64 baseEnd = std::min((last + 1) * scale, baseCount);
        column.pending = baseFirst < baseEnd && !IsDecodedLocked(baseFirst, baseEnd);
        first = std::max<qint64>(first, 0);
        last = std::min(last, qint64(bins.size()) - 1);
        if (first > last)
            continue;
        const PeakBin peak = Combined(bins.data() + first, last - first + 1);
        column.sound = peak.HasSound();
        if (column.sound) {
            column.min = peak.min;
            column.max = peak.max;
        }
    }
    return columns;
}

qint64 Peaks::BinCount() const
{
    QReadLocker locker(&mLock);
    return qint64(mLevels[0].size());
}

std::vector<PeakBin> Peaks::Bins(int level) const
{
    QReadLocker locker(&mLock);
    return mLevels[std::size_t(std::clamp(level, 0, kLevels - 1))];
}

std::vector<BinRange> Peaks::Decoded() const
{
    QReadLocker locker(&mLock);
    return mDecoded;
}

bool Peaks::IsDecoded(qint64 firstBin, qint64 endBin) const
{
    QReadLocker locker(&mLock);
    return IsDecodedLocked(firstBin, endBin);
}

bool Peaks::IsComplete() const
{
    QReadLocker locker(&mLock);
    return IsDecodedLocked(0, qint64(mLevels[0].size()));
}

qint64 Peaks::MemoryBytes() const
{
    QReadLocker locker(&mLock);
    qint64 bytes = 0;
    for (const auto& level : mLevels)
        bytes += qint64(level.capacity() * sizeof(PeakBin));
    // Capacity, not size, so that reserved but unused room counts too.
    return bytes;
}

} // namespace audio
