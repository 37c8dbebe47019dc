#pragma once
// The waveform strip as the main window holds it: the strip and the handle
// above it that sizes it, the Settings menu's "Show waveform", the engine
// that decodes the open video's sound, and the settings that remember the
// strip's height and whether it is shown. The strip is shown while a video
// is open and the item is checked (as it is until the user unchecks it).
#include "timing/FrameRate.h"

#include <QObject>
#include <QRect>

class CaptionDocument;
class MediaPlayer;
class QAction;
class QMenu;
class QWidget;
namespace audio {
class PeakEngine;
}
namespace timing {
class CaptioningSession;
}
namespace waveform {
class WaveformStrip;
}

class WaveformPane : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultHeight = 90; // pixels
    static constexpr int kMinHeight = 40;
    // The strip takes at most half of the height the list and the player
    // would have without it: the picture stays large enough to time against.
    static constexpr double kMostOfList = 0.5;

    // The item goes at the end of `settingsMenu`.
    WaveformPane(QWidget* client, QMenu* settingsMenu, CaptionDocument* document,
                 timing::CaptioningSession* session, MediaPlayer* player);
    ~WaveformPane() override;

    waveform::WaveformStrip* Strip() const { return mStrip; }
    QAction* MenuItem() const { return mItem; }
    audio::PeakEngine* Engine() const { return mEngine; }
    bool Shown() const;

    // A video is about to be loaded: its sound is decoded from its start
    // while the player loads the picture.
    void VideoOpening(const QString& path);
    // The video was opened (its sound decoded unless VideoOpening began it,
    // the part at the position first), or none is open any more.
    void VideoOpened(const QString& path);
    void VideoClosed();
    void SetRate(timing::FrameRate rate);

    // The pixels the strip and its handle take below the list, of
    // `listHeight` there are; 0 while it is hidden.
    int ReservedHeight(int listHeight) const;
    // Puts the handle and the strip into `area` (ReservedHeight high).
    void Place(const QRect& area);
    void ApplyTexts();

signals:
    // The strip came, went or changed its height: the window lays out again.
    void LayoutWanted();
    // A status note for the user (an edit the strip refused).
    void Note(const QString& text);

private:
    class Handle;
    void ShowOrHide();

    MediaPlayer* mPlayer;
    audio::PeakEngine* mEngine;
    waveform::WaveformStrip* mStrip;
    Handle* mHandle;
    QAction* mItem;
    bool mVideoOpen = false;
    int mHeight = kDefaultHeight;
    int mShownHeight = kDefaultHeight; // as the last layout allowed it
};
