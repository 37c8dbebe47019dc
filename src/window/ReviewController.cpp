/*
 * Turns review commands into calls on the player and the document. Commands about a caption first
 * take the selected row and do nothing without one. The edge functions then work on the caption's
 * line, and an empty result becomes a Refused note, with the list and the player left as they
 * were.
 */
#include "window/ReviewController.h"

#include "captions/CaptionDocument.h"
#include "i18n/OwnTexts.h"
#include "player/MediaPlayer.h"

#include <algorithm>
#include <cmath>

using captions::Edge;
using i18n::OwnKey;
using i18n::OwnText;

ReviewController::ReviewController(MediaPlayer* player, CaptionDocument* document,
                                   std::function<qint32()> frameOnScreen, QObject* parent)
    : QObject(parent), mPlayer(player), mDocument(document), mFrameOnScreen(std::move(frameOnScreen))
{
}

int ReviewController::SelectedRow() const
{
    const int row = mDocument->SelectedRow();
    // A row outside the list counts as none, so callers need only test for a negative row before
    // Line().
    return row >= 0 && row < mDocument->Count() ? row : -1;
}

double ReviewController::FramesPerSecond() const
{
    const double fps = mPlayer->FrameRate();
    return fps > 0 ? fps : 25;
}

void ReviewController::StepForward()
{
    mPlayer->StepForward();
}

void ReviewController::StepBackward()
{
    mPlayer->StepBackward();
}

void ReviewController::Nudge(Edge edge, int delta)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QByteArray line = mDocument->Line(row);
    const std::optional<QByteArray> moved = captions::NudgedLine(line, edge, delta);
    if (!moved) {
        // The line still tells which reason holds: an edge that is there could not be moved, or
        // there is no such edge.
        emit Refused(OwnText(captions::EdgeFrame(line, edge) ? OwnKey::CaptionKeepsAFrame : OwnKey::NoEdgeToMove));
        return;
    }
    mDocument->ReplaceCaption(row, *moved);
    mPlayer->SetFramePosition(*captions::EdgeFrame(*moved, edge));
}

void ReviewController::SetEdgeHere(Edge edge)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const std::optional<QByteArray> line = captions::LineWithEdgeAt(mDocument->Line(row), edge, mFrameOnScreen());
    if (!line) {
        emit Refused(OwnText(OwnKey::CaptionKeepsAFrame));
        return;
    }
    // The picture already shows this frame, so unlike in Nudge() the player is not moved.
    mDocument->ReplaceCaption(row, *line);
}

void ReviewController::Faster()
{
    mPlayer->SetSpeed(mPlayer->Speed() + kSpeedStep);
}

void ReviewController::Slower()
{
    mPlayer->SetSpeed(mPlayer->Speed() - kSpeedStep);
}

void ReviewController::NormalSpeed()
{
    mPlayer->SetSpeed(1);
}

void ReviewController::ReplayAround(Edge edge)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const std::optional<qint32> frame = captions::EdgeFrame(mDocument->Line(row), edge);
    if (!frame) {
        emit Refused(OwnText(OwnKey::NoEdgeToMove));
        return;
    }
    // Half the replay in whole frames: 1 second at 25 frames per second gives 12.5, rounded to 13,
    // so an edge at 100 plays 87 to 113 and one at 5 plays 0 to 18.
    const double half = std::round(mReplaySeconds * FramesPerSecond() / 2);
    mPlayer->PlayRange(std::max(0.0, *frame - half), *frame + half);
}

void ReviewController::PlayCaption()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QByteArray line = mDocument->Line(row);
    const std::optional<qint32> start = captions::EdgeFrame(line, Edge::Start);
    const std::optional<qint32> end = captions::EdgeFrame(line, Edge::End);
    // An end at or before the start is refused too, as it leaves no range to play.
    if (!start || !end || *end <= *start) {
        emit Refused(OwnText(OwnKey::NoEdgeToMove));
        return;
    }
    mPlayer->PlayRange(*start, *end);
}
