#pragma once
// The caption being held, judged as if it were let go on the frame now on
// screen: its running duration and reading speed, and the rules a release
// there would break (too short, too long, too fast), so that the subtitler
// sees the rule before letting go. Judged as the table judges a caption.
#include "captions/RuleCheck.h"

#include <QByteArray>

#include <optional>

namespace captions {

struct HeldFigures {
    qint64 durationMs = 0;
    std::optional<double> cps; // none while it lasts no time yet
    int broken = 0;            // MinDuration, MaxDuration, MaxCps
};

// The caption text `captionText` started on `startFrame` and held on `currentFrame`.
HeldFigures CheckHeldCaption(qint32 startFrame, qint32 currentFrame, const QByteArray& captionText,
                             timing::FrameRate rate, const timing::TimingRules& rules, const Decoder& decode);

} // namespace captions
