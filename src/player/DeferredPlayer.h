#pragma once
// The video player, started once the window is on screen: libmpv and the few
// hundred libraries it needs take longer to load than the whole window takes
// to appear. Until then the picture area is black and nothing is loaded;
// whatever needs the player (opening a video) starts it at once and waits.
#include "player/MediaPlayer.h"

#include <functional>
#include <thread>

class DeferredPlayer : public MediaPlayer {
    Q_OBJECT
public:
    // After the first paint, `prepare` runs on a thread of its own (loading
    // the library), then `create` makes the player on the GUI thread. Either
    // may also run at once on the GUI thread when the player is needed first.
    DeferredPlayer(std::function<void()> prepare, std::function<MediaPlayer*()> create, QWidget* parent = nullptr);
    ~DeferredPlayer() override;

    // The player, started now if it has not been yet.
    MediaPlayer* Player();
    // The player once started, else nullptr.
    MediaPlayer* StartedPlayer() const { return mPlayer; }

    QString MediaFile() const override;
    bool SetMediaFile(const QString& path, QString* error = nullptr) override;
    double FramePosition() const override;
    void SetFramePosition(double frame) override;
    double FrameRate() const override;
    bool VariableFrameRate() const override;
    int PlaybackState() const override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void StepForward() override;
    void StepBackward() override;
    // The speed and the captions over the picture are kept until the player
    // starts, and handed to it then.
    double Speed() const override;
    void SetSpeed(double speed) override;
    void PlayRange(double from, double to) override;
    bool RangePlaying() const override;
    void SetOverlayCaptions(const QList<OverlayCaption>& captions) override;
    void SetOverlayVisible(bool visible) override;
    bool OverlayVisible() const override;

signals:
    // The player has been created and put in place.
    void PlayerStarted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void StartPreparing();

    std::function<void()> mPrepare;
    std::function<MediaPlayer*()> mCreate;
    std::thread mPreparing;
    bool mPrepareStarted = false;
    MediaPlayer* mPlayer = nullptr;
    double mSpeed = 1.0;
    QList<OverlayCaption> mOverlayCaptions;
    bool mOverlayVisible = false;
};
