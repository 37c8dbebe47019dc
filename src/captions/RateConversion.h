// Converting a caption list's frames from one frame rate to another keeping
// their times, as the edits of one change, so that it is one undo step.
#pragma once

#include "timing/FrameRate.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace captions {

struct LineEdit {
    int row = 0;
    QByteArray line; // the line's new bytes
};

struct RateConversion {
    // The lines that change, in list order; CaptionChange::Replace each, in
    // one change.
    std::vector<LineEdit> edits;
    int converted = 0;   // timed lines converted, also those whose frames stay
    int lengthened = 0;  // captions that would have lasted no frame and keep one
    int outOfRange = 0;  // timed lines left as they were: a frame beyond 32 bits
};

// Every timed line's frames ({start}{end}text, and {start}{} while open) at
// `to` for the same times at `from`, each rounded to the nearest frame (see
// timing::ConvertFrame); the text stays as it is. A caption that lasted at
// least a frame and would last none ends a frame after its start, and so
// does one that would read {1}{1}, a rate header. Untimed lines and lines
// whose fields are no whole numbers are not timed. Nothing changes when a
// rate is invalid.
RateConversion ConvertFrameRate(const QList<QByteArray>& lines, timing::FrameRate from, timing::FrameRate to);

} // namespace captions
