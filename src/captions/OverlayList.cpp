/*
 * Collects the captions that last at least one frame as overlay captions, skipping untimed, open
 * and zero-length lines.
 */
#include "captions/OverlayList.h"

#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"

namespace captions {

QList<OverlayCaption> OverlayCaptionsOf(const CaptionListModel& list)
{
    QList<OverlayCaption> captions;
    for (const QByteArray& line : list.lines()) {
        const std::optional<CaptionFrames> frames = ReadFrames(line);
        if (!frames || !frames->end || *frames->end <= frames->start)
            continue;
        QString text = list.decode(CaptionText(line));
        // Split after decoding, when a "|" byte that is the second half of a double-byte character
        // can no longer be taken for a break.
        text.replace(QLatin1Char('|'), QLatin1Char('\n'));
        captions.append({frames->start, *frames->end, text});
    }
    return captions;
}

} // namespace captions
