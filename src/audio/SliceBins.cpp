/*
 * Sorts decoded samples into bins by time and keeps each bin's extremes as floats until Quantised
 * turns them into 8-bit peaks. The bins grow as sound arrives, so their number tells how far the
 * sound reached.
 */
#include "audio/SliceBins.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace audio {

qint8 QuantisedPeak(float value)
{
    // Only NaN differs from itself; it becomes 0. Otherwise 1.0 gives 127, and 1.5 is clamped to
    // 127 as well.
    if (!(value == value))
        return 0;
    return qint8(std::clamp<long>(std::lrint(double(value) * 127.0), -127, 127));
}

SliceBins::SliceBins(qint64 firstBin, qint64 endBin)
    : mFirst(std::max<qint64>(firstBin, 0))
    , mEnd(endBin < 0 ? std::numeric_limits<qint64>::max() : endBin)
{
    if (endBin >= 0) {
        const std::size_t size = std::size_t(std::max<qint64>(mEnd - mFirst, 0));
        mMin.reserve(size);
        mMax.reserve(size);
    }
}

bool SliceBins::Add(const float* samples, int count, double startSeconds, int sampleRate)
{
    if (count <= 0 || sampleRate <= 0)
        return true;
    constexpr double kBins = Peaks::kBinsPerSecond;
    int k = 0;
    while (k < count) {
        // The run of samples that fall into one bin, found from the bin's end
        // time rather than sample by sample; every slice that decodes this
        // frame splits it at the same samples.
        const qint64 bin = qint64(std::floor((startSeconds + double(k) / sampleRate) * kBins));
        const double next = ((double(bin) + 1) / kBins - startSeconds) * sampleRate;
        // At least one sample is taken, so rounding cannot stall the loop. At 48000 Hz a full bin
        // is a run of 480 samples.
        const int runEnd = int(std::clamp<double>(std::ceil(next), k + 1, count));
        if (bin >= mEnd)
            return false;
        if (bin >= mFirst) {
            const std::size_t index = std::size_t(bin - mFirst);
            if (index >= mMin.size()) {
                // Bins skipped by a gap get a minimum above their maximum, which Quantised leaves
                // as bins without sound.
                mMin.resize(index + 1, std::numeric_limits<float>::infinity());
                mMax.resize(index + 1, -std::numeric_limits<float>::infinity());
            }
            const auto [low, high] = std::minmax_element(samples + k, samples + runEnd);
            mMin[index] = std::min(mMin[index], *low);
            mMax[index] = std::max(mMax[index], *high);
        }
        k = runEnd;
    }
    return true;
}

std::vector<PeakBin> SliceBins::Quantised() const
{
    std::vector<PeakBin> bins(mMin.size());
    for (std::size_t i = 0; i < bins.size(); ++i) {
        if (mMin[i] <= mMax[i])
            bins[i] = PeakBin{QuantisedPeak(mMin[i]), QuantisedPeak(mMax[i])};
    }
    return bins;
}

} // namespace audio
