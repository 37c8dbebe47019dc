// The waveform strip under the picture: the sound around the playing
// position (min/max peaks at the zoom in use), the captions as bands from
// their start to their end frame (the selected one highlighted, the one held
// growing with the position, those that break a timing rule marked), the
// position line, seconds along the top edge, progress while the sound is
// decoded and why there is none when there is none. The pointer seeks and
// edits through StripEditing, the wheel zooms; the strip never takes the
// keyboard focus and binds no key.
#pragma once

#include "waveform/CaptionBands.h"
#include "waveform/PositionClock.h"
#include "waveform/StripEditing.h"
#include "waveform/TimeWindow.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <limits>
#include <memory>
#include <vector>

class CaptionDocument;
class CaptionTableModel;
namespace audio {
class PeakEngine;
class Peaks;
}
namespace timing {
class CaptioningSession;
}

namespace waveform {

class WaveformStrip : public QWidget {
    Q_OBJECT
public:
    // How often the position line is redrawn while playing (about the display's rate).
    static constexpr int kRedrawMs = 16;

    WaveformStrip(CaptionDocument* document, timing::CaptioningSession* session, QWidget* parent = nullptr);

    // The engine whose peaks are drawn, with its progress and failures.
    void SetEngine(audio::PeakEngine* engine);
    // The frame rate that maps the position and the captions' frames to the sound's time.
    void SetRate(timing::FrameRate rate);
    // The speed the player plays at, which the line moves on by.
    void SetSpeed(double speed) { mClock.SetSpeed(speed); }
    double Speed() const { return mClock.Speed(); }
    // Playing: the line moves on smoothly and is redrawn kRedrawMs apart;
    // otherwise the strip is redrawn when something it shows changes.
    void SetPlaying(bool playing);
    bool IsPlaying() const { return mPlaying; }
    // The record of the captions that break a timing rule: their bands are
    // marked in the table's warning colour, redrawn as it changes.
    void ShowProblems(const CaptionTableModel* problems);
    // Forgets the sound and the message (Close all).
    void Clear();

    TimeWindow& Window() { return mWindow; }
    const TimeWindow& Window() const { return mWindow; }
    StripEditing& Editing() { return *mEditing; }
    // The message drawn on the strip instead of the sound; empty for none.
    QString Message() const { return mMessage; }
    // The part of the sound decoded so far, 0..1.
    double Progress() const { return mProgress; }
    // The top rows that hold the seconds; the sound is drawn below them.
    int RulerHeight() const;
    // The bar along the foot of a band whose caption breaks a rule.
    int ProblemBarHeight() const;
    // The line's position in frames as a redraw now would draw it.
    double LineNow() { return ReadPosition(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void SeekRequested(qint32 frame);
    void Refused(const QString& reason);
    // The window now shows from `left` for `span` seconds: the sound there is wanted first.
    void ViewMoved(double left, double span);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Tick();
    // The line's position in frames now, and its pixel column.
    double ReadPosition();
    int LineX(double position) const;
    // Keeps mPosition in view; true when the window moved.
    bool FollowPosition();
    void BandsChanged();
    void SoundChanged();
    const std::vector<Band>& Bands();
    // The peaks and the seconds for the window as it stands, drawn once per change.
    void PaintSound(QPainter& painter);
    void PaintBands(QPainter& painter, double position);
    void PaintStatus(QPainter& painter);
    void WindowMoved();

    CaptionDocument* mDocument;
    timing::CaptioningSession* mSession;
    StripEditing* mEditing;
    audio::PeakEngine* mEngine = nullptr;
    const CaptionTableModel* mProblems = nullptr;
    std::shared_ptr<const audio::Peaks> mPeaks;
    TimeWindow mWindow;
    PositionClock mClock;
    QElapsedTimer mSince;
    static constexpr int kNoLine = std::numeric_limits<int>::min();
    double mPosition = 0; // as last drawn
    int mLineX = kNoLine;
    QTimer mRedraw;
    bool mPlaying = false;
    std::vector<Band> mBands;
    bool mBandsStale = true;
    QPixmap mSound;
    bool mSoundStale = true;
    // The window the sound was drawn for: whoever moves it, it is drawn anew.
    double mSoundLeft = -1;
    double mSoundSpan = 0;
    // The peak drawn at the strip's edges (SoundScale), for the sound decoded so far.
    int mReference = 127;
    QString mMessage;
    double mProgress = 0;
    bool mDecoding = false;
};

} // namespace waveform
