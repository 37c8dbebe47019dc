#include "waveform/SoundScale.h"

#include "audio/Peaks.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace waveform {

int SoundScale::Reference(const audio::Peaks& peaks)
{
    // A count of the bins by their peak, 0..128: the reference is read off it
    // without sorting.
    std::array<qint64, 129> counts{};
    qint64 total = 0;
    for (const audio::PeakBin& bin : peaks.Bins(kLevel)) {
        if (!bin.HasSound())
            continue;
        ++counts[std::size_t(std::max(std::abs(int(bin.min)), std::abs(int(bin.max))))];
        ++total;
    }
    if (total == 0)
        return 127;
    const qint64 within = std::max<qint64>(1, qint64(double(total) * kShare + 0.5));
    qint64 seen = 0;
    int peak = 0;
    while (peak < 128 && (seen += counts[std::size_t(peak)]) < within)
        ++peak;
    return std::clamp(peak, kQuietest, 127);
}

} // namespace waveform
