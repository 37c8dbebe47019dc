#pragma once
// The video player as the rest of the program sees it: a widget (the picture
// with its own transport controls) that loads a file, plays, pauses, stops and
// reads and sets its position in frames.
#include <QString>
#include <QWidget>

class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    enum State { Stopped = 0, Paused = 1, Playing = 2 };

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

signals:
    void PlaybackStateChange(int oldState, int newState);
    void PositionChange(double oldPosition, double newPosition);
    // What FrameRate() or VariableFrameRate() tell has changed for the loaded video.
    void FrameRateChange();
};
