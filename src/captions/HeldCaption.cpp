#include "captions/HeldCaption.h"

#include "captions/CaptionLine.h"

namespace captions {

HeldFigures CheckHeldCaption(qint32 startFrame, qint32 currentFrame, const QByteArray& captionText,
                             timing::FrameRate rate, const timing::TimingRules& rules, const Decoder& decode)
{
    // The line a release now would write; a frame before the start counts as the start.
    const qint32 end = std::max(startFrame, currentFrame);
    const QByteArray line = '{' + QByteArray::number(startFrame) + "}{" + QByteArray::number(end) + '}' + captionText;
    const int which = (MinDuration | MaxDuration | MaxCps) & ActiveRules(rules);
    const CaptionCheck check = CheckCaption({line}, 0, rate, rules, decode, which | MaxCps);
    HeldFigures figures;
    figures.durationMs = check.durationMs.value_or(0);
    figures.cps = check.cps;
    figures.broken = check.broken & which;
    return figures;
}

} // namespace captions
