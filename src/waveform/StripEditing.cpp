/*
 * Turns presses, moves and releases on the strip into seeks and caption edits. Press chooses
 * between a modifier edit, a drag and a seek; Move only updates the frame kept in mDrag, and a
 * drag reaches the document in Release, through SetStart or SetEnd. These read the line afresh,
 * check the order of its times and return a refusal text, which Press and Release pass on as
 * Refused. Held is asked at both press and release, since a caption may come to be held during a
 * drag.
 */
#include "waveform/StripEditing.h"

#include "captions/CaptionDocument.h"
#include "captions/CaptionLine.h"
#include "i18n/OwnTexts.h"
#include "timing/CaptioningSession.h"
#include "timing/TimeText.h"

#include <cmath>
#include <limits>

namespace waveform {

using i18n::OwnKey;
using i18n::OwnText;

StripEditing::StripEditing(CaptionDocument* document, const timing::CaptioningSession* session, QObject* parent)
    : QObject(parent), mDocument(document), mSession(session)
{
}

bool StripEditing::Held() const
{
    return mSession && (mSession->mCaptionOpen || mSession->mReleasePending);
}

StripEditing::EdgeHit StripEditing::EdgeAt(const std::vector<Band>& bands, const TimeWindow& window, double x,
                                           int selectedRow)
{
    EdgeHit best;
    double bestDistance = kEdgePixels + 0.5;
    int bestRank = 0;
    for (const Band& band : bands) {
        const auto consider = [&](Edge edge, qint32 frame) {
            const double edgeX = window.XOfFrame(frame);
            const double distance = std::abs(edgeX - x);
            if (distance > kEdgePixels + 0.5)
                return;
            // The side of the edge the pointer is on tells which of two edges
            // at one place it means; right on it, the selected caption's.
            const bool inside = edge == Edge::Start ? x >= edgeX : x <= edgeX;
            // The side counts for more than the selection. With one caption ending and the next
            // starting at x = 100, a pointer at 98 gives the end 2 and the start 0, or 1 if
            // selected, so the end wins; at exactly 100 both get 2 and the selected one 3.
            const int rank = (inside ? 2 : 0) + (band.row == selectedRow ? 1 : 0);
            // Edges within half a pixel of each other count as equally near and the rank decides;
            // on equal rank the one found first stays.
            if (distance < bestDistance - 0.5 || (distance <= bestDistance + 0.5 && rank > bestRank)) {
                best = {band.row, edge};
                bestDistance = distance;
                bestRank = rank;
            }
        };
        consider(Edge::Start, band.start);
        if (band.end)
            consider(Edge::End, *band.end);
    }
    return best;
}

void StripEditing::Press(const TimeWindow& window, const std::vector<Band>& bands, double x,
                         Qt::KeyboardModifiers modifiers)
{
    mDrag.reset();
    const qint32 frame = window.FrameAt(x);
    const int selected = mDocument->SelectedRow();
    // Control is looked at first below, so with both keys down the start is set.
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (Held() || selected < 0)
            return;
        const QString refusal = (modifiers & Qt::ControlModifier) ? SetStart(selected, frame, window.Rate())
                                                                  : SetEnd(selected, frame, window.Rate());
        if (!refusal.isEmpty())
            emit Refused(refusal);
        return;
    }
    // While a caption is held no edge can be taken, so a plain click seeks even on top of one.
    const EdgeHit hit = Held() ? EdgeHit{} : EdgeAt(bands, window, x, selected);
    if (hit.edge == Edge::None) {
        emit SeekRequested(frame);
        return;
    }
    for (const Band& band : bands)
        if (band.row == hit.row) {
            // EdgeAt offers an End only for a band that has one, so the end can be dereferenced
            // here. The band is kept as it was at the press, and Limited measures against that
            // copy.
            mDrag = Drag{band, hit.edge, hit.edge == Edge::Start ? band.start : *band.end};
            break;
        }
}

qint32 StripEditing::Limited(const Drag& drag, qint32 frame) const
{
    // A start stays before its end and an end after its start, as a
    // caption lasts at least one frame.
    if (drag.edge == Edge::Start)
        return drag.band.end ? std::min(frame, *drag.band.end - 1) : frame;
    // For a caption from 100 to 150 the start can go up to 149 and the end down to 101.
    return std::max(frame, drag.band.start + 1);
}

void StripEditing::Move(const TimeWindow& window, double x)
{
    if (mDrag)
        mDrag->frame = std::max(0, Limited(*mDrag, window.EdgeFrameAt(x)));
}

void StripEditing::Release(const TimeWindow& window, double x)
{
    if (!mDrag)
        return;
    Move(window, x);
    const Drag drag = *mDrag;
    // The drag is over before the document changes or Refused is emitted, so whoever reacts to
    // either finds IsDragging false.
    mDrag.reset();
    if (Held())
        return;
    const QString refusal = drag.edge == Edge::Start ? SetStart(drag.band.row, drag.frame, window.Rate())
                                                     : SetEnd(drag.band.row, drag.frame, window.Rate());
    if (!refusal.isEmpty())
        emit Refused(refusal);
}

void StripEditing::Cancel()
{
    mDrag.reset();
}

std::optional<Band> StripEditing::Dragged() const
{
    if (!mDrag)
        return std::nullopt;
    // Works on a copy: the strip can draw the moved edge while the caption itself is still
    // unchanged.
    Band band = mDrag->band;
    if (mDrag->edge == Edge::Start)
        band.start = mDrag->frame;
    else
        band.end = mDrag->frame;
    return band;
}

QString StripEditing::SetStart(int row, qint32 frame, timing::FrameRate rate)
{
    // A row outside the document gives an empty text, which callers take as no refusal.
    if (row < 0 || row >= mDocument->Count())
        return {};
    const QByteArray line = mDocument->Line(row);
    const captions::CaptionTiming timing = captions::ReadTiming(line);
    // Compared with the end the line has now, not the one seen when a drag began. A caption
    // without an end takes any start.
    if (timing.end && frame >= *timing.end)
        return OwnText(OwnKey::EditStartAfterEnd)
            .arg(timing::FrameCellText(frame, rate), timing::FrameCellText(*timing.end, rate));
    const QByteArray edited = captions::RetimedLine(line, frame, timing.end);
    // An identical line is not written back, so a click that changes nothing leaves no undo step.
    if (edited != line)
        mDocument->ReplaceCaption(row, edited);
    return {};
}

QString StripEditing::SetEnd(int row, qint32 frame, timing::FrameRate rate)
{
    if (row < 0 || row >= mDocument->Count())
        return {};
    const QByteArray line = mDocument->Line(row);
    const captions::CaptionTiming timing = captions::ReadTiming(line);
    if (!timing.start)
        return OwnText(OwnKey::EditEndWithoutStart);
    // An equal frame is refused as well, since the caption would last no frame at all.
    if (*timing.start >= frame)
        return OwnText(OwnKey::EditStartAfterEnd)
            .arg(timing::FrameCellText(*timing.start, rate), timing::FrameCellText(frame, rate));
    const QByteArray edited = captions::RetimedLine(line, timing.start, frame);
    if (edited != line)
        mDocument->ReplaceCaption(row, edited);
    return {};
}

} // namespace waveform
