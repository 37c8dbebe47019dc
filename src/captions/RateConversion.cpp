/*
 * Rewrites the frame fields of timed lines for another rate and returns the changed lines as
 * edits, leaving the list itself untouched. A line whose frames cannot be converted is counted and
 * skipped, and the rest go on.
 */
#include "captions/RateConversion.h"

#include "captions/CaptionLine.h"

#include <limits>

namespace captions {

RateConversion ConvertFrameRate(const QList<QByteArray>& lines, timing::FrameRate from, timing::FrameRate to)
{
    RateConversion result;
    if (!from.IsValid() || !to.IsValid())
        return result;
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const QByteArray& line = lines[row];
        const auto fields = ReadFrames(line);
        if (!fields)
            continue;
        const auto start = timing::ConvertFrame(fields->start, from, to);
        auto end = fields->end ? timing::ConvertFrame(*fields->end, from, to) : std::nullopt;
        // No converted end is fine for an open caption, but means out of range when the line had
        // one.
        if (!start || (fields->end && !end)) {
            ++result.outOfRange;
            continue;
        }
        // If {100}{101} becomes 25 and 25, it is written {25}{26}. A caption that lasted no frame
        // before stays so, unless it now starts at frame 1.
        if (end && *end <= *start && (*fields->end > fields->start || *start == 1)) {
            if (*start == std::numeric_limits<qint32>::max()) {
                ++result.outOfRange;
                continue;
            }
            end = *start + 1;
            ++result.lengthened;
        }
        ++result.converted;
        const QByteArray converted = '{' + QByteArray::number(*start) + "}{"
                                     + (end ? QByteArray::number(*end) : QByteArray()) + '}' + line.mid(fields->text);
        if (converted != line)
            result.edits.push_back({int(row), converted});
    }
    return result;
}

} // namespace captions
