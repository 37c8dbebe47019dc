#pragma once
// The review of what was timed: frame steps, nudges of the selected caption's
// edges, its edges set to the frame on screen, the playback speed, and
// replays of an edge or of the whole caption. The window's menu items call
// it; the captions change only through the document, one undo step each.
#include "captions/CaptionEdges.h"

#include <QObject>
#include <QString>

#include <functional>

class CaptionDocument;
class MediaPlayer;

class ReviewController : public QObject {
    Q_OBJECT
public:
    // The speed changes by this much a step.
    static constexpr double kSpeedStep = 0.25;

    // `frameOnScreen` tells the frame the picture shows (the one a stamp takes).
    ReviewController(MediaPlayer* player, CaptionDocument* document, std::function<qint32()> frameOnScreen,
                     QObject* parent = nullptr);

    // One frame on or back, paused.
    void StepForward();
    void StepBackward();
    // The selected caption's edge one frame earlier (-1) or later (+1); the
    // picture then shows the edge's new frame.
    void Nudge(captions::Edge edge, int delta);
    // The selected caption's edge becomes the frame on screen.
    void SetEdgeHere(captions::Edge edge);

    void Faster();
    void Slower();
    void NormalSpeed();

    // Plays ReplaySeconds() about the selected caption's edge, then pauses.
    void ReplayAround(captions::Edge edge);
    // Plays the selected caption from its start to its end, then pauses.
    void PlayCaption();
    void SetReplaySeconds(double seconds) { mReplaySeconds = seconds; }
    double ReplaySeconds() const { return mReplaySeconds; }

signals:
    // Nothing was done, for the reason told in the user's language.
    void Refused(const QString& reason);

private:
    // The selected row, or -1 when none is selected.
    int SelectedRow() const;
    double FramesPerSecond() const;

    MediaPlayer* mPlayer;
    CaptionDocument* mDocument;
    std::function<qint32()> mFrameOnScreen;
    double mReplaySeconds = 1;
};
