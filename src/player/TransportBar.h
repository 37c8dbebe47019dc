#pragma once
// The player's own transport controls under the picture: play/pause, stop, the
// playback speed, a seek bar and the position in frames. None of them takes keyboard focus, so
// that a key held elsewhere in the window stays where it is.
#include <QWidget>

class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

class TransportBar : public QWidget {
    Q_OBJECT
public:
    explicit TransportBar(QWidget* parent = nullptr);

    // Shows whether the player plays (the button then offers Pause).
    void setPlaying(bool playing);
    // Enables the controls for a loaded video of `frameCount` frames.
    void setFrameCount(int frameCount);
    void setPosition(int frame);
    // Shows the playback speed, a factor of the normal one.
    void setSpeed(double speed);

    QToolButton* playPauseButton() const { return mPlayPause; }
    QToolButton* stopButton() const { return mStop; }
    QSlider* seekBar() const { return mSeekBar; }
    QLabel* positionLabel() const { return mPosition; }
    QComboBox* speedBox() const { return mSpeed; }

signals:
    void playPauseClicked();
    void stopClicked();
    // The user moved the seek bar to `frame`.
    void seekRequested(int frame);
    // The user chose the playback speed `speed` in the speed box.
    void speedChosen(double speed);

private:
    void updateLabel();

    QToolButton* mPlayPause;
    QToolButton* mStop;
    QSlider* mSeekBar;
    QLabel* mPosition;
    QComboBox* mSpeed;
    int mFrameCount = 0;
    int mFrame = 0;
    bool mPlaying = false;
    bool mSettingValue = false;
};
