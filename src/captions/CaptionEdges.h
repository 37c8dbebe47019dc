#pragma once
// Moving one edge of a caption line, as a review does: a nudge by a frame, or
// the frame on screen made its start or end. A caption keeps at least one
// frame: no edit leaves a start at or after its end, nor a frame below 0.
#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace captions {

enum class Edge { Start, End };

// The line with `edge` moved by `delta` frames; nullopt when the line has no
// such edge (untimed, open, no timing fields) or the move would break the rule.
std::optional<QByteArray> NudgedLine(const QByteArray& line, Edge edge, int delta);
// The line with `edge` at `frame`, the other edge as it is (a line without
// timing gets the fields); nullopt when that would break the rule.
std::optional<QByteArray> LineWithEdgeAt(const QByteArray& line, Edge edge, qint32 frame);
// The frame of `edge`, when the line has it.
std::optional<qint32> EdgeFrame(const QByteArray& line, Edge edge);

} // namespace captions
