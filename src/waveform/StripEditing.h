// What the pointer does on the waveform strip: a click seeks to the frame
// under it, Ctrl+click sets the selected caption's start and Shift+click its
// end there, and dragging a band's edge moves that start or end frame by
// frame. Each change of a caption is one undo step through the document, and
// a start never comes at or after its end: such a change is refused with the
// reason, as the caption table refuses it. Nothing changes while a caption is
// held. No widget: the strip hands it pixel positions.
#pragma once

#include "waveform/CaptionBands.h"
#include "waveform/TimeWindow.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class CaptionDocument;
namespace timing {
class CaptioningSession;
}

namespace waveform {

class StripEditing : public QObject {
    Q_OBJECT
public:
    enum class Edge { None, Start, End };
    struct EdgeHit {
        int row = -1;
        Edge edge = Edge::None;
        friend bool operator==(const EdgeHit&, const EdgeHit&) = default;
    };
    // How near an edge, in pixels, the pointer takes hold of it.
    static constexpr int kEdgePixels = 4;

    StripEditing(CaptionDocument* document, const timing::CaptioningSession* session, QObject* parent = nullptr);

    // The band edge under `x`: the nearest within kEdgePixels; of two at the
    // same place (one caption ending where the next starts), the end when
    // the pointer is left of it, the start when right, and right on it the
    // selected caption's.
    static EdgeHit EdgeAt(const std::vector<Band>& bands, const TimeWindow& window, double x, int selectedRow);

    // The left button went down at `x` with `modifiers`.
    void Press(const TimeWindow& window, const std::vector<Band>& bands, double x, Qt::KeyboardModifiers modifiers);
    void Move(const TimeWindow& window, double x);
    void Release(const TimeWindow& window, double x);
    // The drag ends without a change (the strip lost the pointer).
    void Cancel();
    bool IsDragging() const { return mDrag.has_value(); }
    // The band being dragged, with its edge where the pointer holds it.
    std::optional<Band> Dragged() const;

    // One undo step each; the refusal's reason, or empty when done (or when
    // there was nothing to change).
    QString SetStart(int row, qint32 frame, timing::FrameRate rate);
    QString SetEnd(int row, qint32 frame, timing::FrameRate rate);

signals:
    void SeekRequested(qint32 frame);
    void Refused(const QString& reason);

private:
    struct Drag {
        Band band;
        Edge edge;
        qint32 frame; // where the edge is now
    };
    bool Held() const;
    qint32 Limited(const Drag& drag, qint32 frame) const;

    CaptionDocument* mDocument;
    const timing::CaptioningSession* mSession;
    std::optional<Drag> mDrag;
};

} // namespace waveform
