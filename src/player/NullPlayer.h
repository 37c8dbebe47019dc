#pragma once
// The stand-in for the video player when none could be started: its picture
// area says so, it loads nothing, and it never plays.
#include "player/MediaPlayer.h"

class VideoSurface;

class NullPlayer : public MediaPlayer {
    Q_OBJECT
public:
    // `message` is shown centred in the picture area.
    explicit NullPlayer(const QString& message, QWidget* parent = nullptr);

    QString Message() const;

    QString MediaFile() const override { return QString(); }
    bool SetMediaFile(const QString& path, QString* error = nullptr) override;
    double FramePosition() const override { return 0; }
    void SetFramePosition(double) override {}
    double FrameRate() const override { return 0; }
    bool VariableFrameRate() const override { return false; }
    int PlaybackState() const override { return Stopped; }
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    // Nothing to step, speed up or play; the overlay's switch is kept.
    void StepForward() override {}
    void StepBackward() override {}
    double Speed() const override { return 1.0; }
    void SetSpeed(double) override {}
    void PlayRange(double, double) override {}
    bool RangePlaying() const override { return false; }
    void SetOverlayCaptions(const QList<OverlayCaption>&) override {}
    void SetOverlayVisible(bool visible) override { mOverlayVisible = visible; }
    bool OverlayVisible() const override { return mOverlayVisible; }

private:
    VideoSurface* mSurface;
    bool mOverlayVisible = false;
};
