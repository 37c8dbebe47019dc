/*
 * Cuts the track into a fixed grid of slices and keeps the indexes of those not yet taken sorted
 * with the next one last, so Take only pops the end. SetFocus sorts what is left again.
 */
#include "audio/SlicePlan.h"

#include "audio/Peaks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace audio {

SlicePlan::SlicePlan(double trackSeconds, double sliceSeconds, double windowSeconds)
    : mWindowSeconds(windowSeconds)
{
    const qint64 step = std::max<qint64>(1, std::llround(sliceSeconds * Peaks::kBinsPerSecond));
    const qint64 bins = trackSeconds > 0 ? qint64(std::ceil(trackSeconds * Peaks::kBinsPerSecond)) : 0;
    // 25 s in slices of 10 s gives [0, 1000), [1000, 2000) and an open-ended one from 2000.
    const qint64 count = std::max<qint64>(1, (bins + step - 1) / step);
    for (qint64 i = 0; i < count; ++i)
        mSlices.push_back(Slice{i * step, i + 1 < count ? (i + 1) * step : -1});
    for (int i = 0; i < Count(); ++i)
        mPending.push_back(i);
    SetFocus(0);
}

void SlicePlan::SetFocus(double seconds)
{
    const double from = std::max(0.0, seconds - mWindowSeconds / 2) * Peaks::kBinsPerSecond;
    const double to = std::max(0.0, seconds + mWindowSeconds / 2) * Peaks::kBinsPerSecond;
    // 0: around the focus, 1: after it, 2: before it; in the order of the track within each.
    const auto group = [&](int index) {
        const Slice& slice = mSlices[std::size_t(index)];
        const double end = slice.endBin < 0 ? std::numeric_limits<double>::infinity() : double(slice.endBin);
        if (end <= from)
            return 2;
        if (double(slice.firstBin) >= to)
            return 1;
        return 0;
    };
    // Sorted backwards because Take pops from the end. A focus of 65 s with a 30 s window covers
    // bins 5000 to 8000: slices 5, 6 and 7 come first, then 8 onwards, then 0 to 4.
    std::sort(mPending.begin(), mPending.end(), [&](int a, int b) {
        const int ga = group(a), gb = group(b);
        return ga != gb ? ga > gb : a > b;
    });
}

std::optional<Slice> SlicePlan::Take()
{
    if (mPending.empty())
        return std::nullopt;
    const int index = mPending.back();
    mPending.pop_back();
    return mSlices[std::size_t(index)];
}

} // namespace audio
