#pragma once
// The video player as the rest of the program sees it: a widget (the picture
// with its own transport controls) that loads a file, plays, pauses, stops and
// reads and sets its position in frames.
#include "player/OverlayCaptions.h"

#include <QList>
#include <QString>
#include <QWidget>

class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    enum State { Stopped = 0, Paused = 1, Playing = 2 };

    // The playback speeds a player takes, as factors of the normal speed.
    static constexpr double kSlowestSpeed = 0.5;
    static constexpr double kFastestSpeed = 2.0;

    using QWidget::QWidget;
    ~MediaPlayer() override = default;

    // The loaded file's path; empty exactly when no video is loaded.
    virtual QString MediaFile() const = 0;
    // Loads `path`, or unloads the video when it is empty. On failure returns
    // false, leaves no file loaded (MediaFile() reads empty) and describes why.
    virtual bool SetMediaFile(const QString& path, QString* error = nullptr) = 0;

    // Position in frames of the picture on screen.
    virtual double FramePosition() const = 0;
    // Shows frame `frame` exactly; a seek that cannot be done is ignored.
    virtual void SetFramePosition(double frame) = 0;

    // Frames per second of the loaded video as the player reports it (the
    // container's rate, else the decoder's estimate); 0 while none is loaded
    // or the rate is unknown.
    virtual double FrameRate() const = 0;
    // True once the loaded video is seen not to keep a steady frame rate;
    // FrameRateChange tells when that is found.
    virtual bool VariableFrameRate() const = 0;

    virtual int PlaybackState() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Pauses and returns to frame 0, keeping the file loaded.
    virtual void Stop() = 0;

    // Show the next or the previous frame exactly, pausing first when playing
    // (the step starts from the frame on screen then). At the first or last
    // frame a step away from the video does nothing; steps asked for while
    // one is under way follow it.
    virtual void StepForward() = 0;
    virtual void StepBackward() = 0;

    // Playback speed as a factor of the normal one, kSlowestSpeed to
    // kFastestSpeed (others are brought into that range), the pitch of the
    // sound kept; SpeedChange tells a change. It stays for the next video.
    virtual double Speed() const = 0;
    virtual void SetSpeed(double speed) = 0;

    // Plays from frame `from` up to frame `to` and pauses there, showing `to`
    // (or the last frame, should `to` lie beyond it). Any other command that
    // plays, pauses, seeks or steps ends it where it is; `to` before `from`
    // shows `to`, paused.
    virtual void PlayRange(double from, double to) = 0;
    // True from PlayRange until it has paused on its last frame or was ended.
    virtual bool RangePlaying() const = 0;

    // The captions drawn over the picture while the overlay is shown, as the
    // audience would see them; each time the list changes it is given anew.
    virtual void SetOverlayCaptions(const QList<OverlayCaption>& captions) = 0;
    // Shows or hides the captions over the picture; hidden at first.
    virtual void SetOverlayVisible(bool visible) = 0;
    virtual bool OverlayVisible() const = 0;

signals:
    void PlaybackStateChange(int oldState, int newState);
    void PositionChange(double oldPosition, double newPosition);
    // What FrameRate() or VariableFrameRate() tell has changed for the loaded video.
    void FrameRateChange();
    void SpeedChange(double speed);
};
