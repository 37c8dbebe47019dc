/*
 * Picks out the lines the strip can draw in one pass, keeping each line's index in the list as its
 * row, so a band still names its caption when lines before it are skipped.
 */
#include "waveform/CaptionBands.h"

#include "captions/CaptionLine.h"

namespace waveform {

std::vector<Band> BandsOf(const QList<QByteArray>& lines)
{
    std::vector<Band> bands;
    for (int row = 0; row < lines.size(); ++row) {
        const QByteArray& line = lines[row];
        if (row == 0 && captions::IsHeaderLine(line))
            continue;
        const captions::CaptionTiming timing = captions::ReadTiming(line);
        if (!timing.start || *timing.start < 0)
            continue;
        bands.push_back({row, *timing.start, timing.end});
    }
    return bands;
}

} // namespace waveform
