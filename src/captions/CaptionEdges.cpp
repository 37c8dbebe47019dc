/*
 * Rebuilds a caption line with one timing edge changed, leaving the input bytes alone: NudgedLine
 * turns a relative move into an absolute frame, and LineWithEdgeAt checks it against frame 0 and
 * the other edge.
 */
#include "captions/CaptionEdges.h"

#include "captions/CaptionLine.h"

#include <limits>

namespace captions {

std::optional<qint32> EdgeFrame(const QByteArray& line, Edge edge)
{
    const CaptionTiming timing = ReadTiming(line);
    return edge == Edge::Start ? timing.start : timing.end;
}

std::optional<QByteArray> LineWithEdgeAt(const QByteArray& line, Edge edge, qint32 frame)
{
    // The rate line at the top of a saved file is no caption.
    if (frame < 0 || IsHeaderLine(line))
        return std::nullopt;
    const CaptionTiming timing = ReadTiming(line);
    std::optional<qint32> start = timing.start;
    std::optional<qint32> end = timing.end;
    (edge == Edge::Start ? start : end) = frame;
    // With "{10}{20}Hi", a start of 19 passes and 20 is refused; a missing edge sets no bound.
    if (start && end && *start >= *end)
        return std::nullopt;
    return RetimedLine(line, start, end);
}

std::optional<QByteArray> NudgedLine(const QByteArray& line, Edge edge, int delta)
{
    const std::optional<qint32> frame = EdgeFrame(line, edge);
    if (!frame)
        return std::nullopt;
    // Summed in 64 bits, so a frame near the 32-bit maximum cannot overflow. A negative sum goes
    // on to LineWithEdgeAt, which refuses it.
    const qint64 moved = qint64(*frame) + delta;
    if (moved > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return LineWithEdgeAt(line, edge, qint32(moved));
}

} // namespace captions
