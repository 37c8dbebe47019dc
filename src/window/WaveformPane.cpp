/*
 * Links the waveform strip to the player, the decoding engine and the stored settings. The
 * player's signals drive the strip, and the strip's requests go back to the player or the engine.
 * The height is settled in a round: the handle changes the wanted height and asks for a layout,
 * ReservedHeight() limits it to the room there is, and Place() records the height really given,
 * from which the next drag starts.
 */
#include "window/WaveformPane.h"

#include "app/Settings.h"
#include "audio/PeakEngine.h"
#include "i18n/OwnTexts.h"
#include "player/MediaPlayer.h"
#include "timing/CaptioningSession.h"
#include "waveform/WaveformStrip.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {
const QString kShownKey = QStringLiteral("Waveform/Shown");
const QString kHeightKey = QStringLiteral("Waveform/Height");
constexpr int kHandleHeight = 5;
} // namespace

// The thin bar above the strip: dragged up or down, it makes the strip taller or shorter.
class WaveformPane::Handle : public QWidget {
public:
    Handle(WaveformPane* pane, QWidget* parent) : QWidget(parent), mPane(pane)
    {
        setObjectName(QStringLiteral("imgWaveformSize"));
        setCursor(Qt::SizeVerCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Global, because the handle itself moves with each layout during the drag and a local y
        // would shift under the pointer.
        mGrab = event->globalPosition().y();
        mGrabHeight = mPane->mShownHeight;
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        // Grabbed at y 500 with a height of 90, the pointer at 470 gives 120; at 560 it would give
        // 30 and is held at 40. The upper limit is left to ReservedHeight().
        mPane->mHeight = std::max(kMinHeight, mGrabHeight + int(mGrab - event->globalPosition().y()));
        emit mPane->LayoutWanted();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // A drag beyond the room leaves the wanted height above the one shown; the shown one is
        // kept and stored.
        mPane->mHeight = mPane->mShownHeight;
        settings::Save(kHeightKey, QString::number(mPane->mHeight));
    }

private:
    WaveformPane* mPane;
    double mGrab = 0;
    int mGrabHeight = 0;
};

WaveformPane::WaveformPane(QWidget* client, QMenu* settingsMenu, CaptionDocument* document,
                           timing::CaptioningSession* session, MediaPlayer* player)
    : QObject(client), mPlayer(player), mEngine(new audio::PeakEngine(this)),
      mStrip(new waveform::WaveformStrip(document, session, client)), mHandle(new Handle(this, client))
{
    mStrip->SetEngine(mEngine);
    mStrip->hide();
    mHandle->hide();
    // Without a readable number the default height stays.
    if (const auto height = settings::ToInt32(settings::Read(kHeightKey)))
        mHeight = std::max(kMinHeight, *height);
    mShownHeight = mHeight;

    mItem = new QAction(settingsMenu);
    mItem->setObjectName(QStringLiteral("mnuWaveform"));
    mItem->setCheckable(true);
    // Set before toggled is connected, so that restoring the choice does not save it again.
    mItem->setChecked(settings::ToBool(settings::Read(kShownKey)).value_or(true));
    // Last, apart from the design's items.
    settingsMenu->addSeparator();
    settingsMenu->addAction(mItem);
    connect(mItem, &QAction::toggled, this, [this](bool checked) {
        settings::Save(kShownKey, settings::BoolText(checked));
        ShowOrHide();
    });

    connect(mStrip, &waveform::WaveformStrip::SeekRequested, this,
            [this](qint32 frame) { mPlayer->SetFramePosition(frame); });
    connect(mStrip, &waveform::WaveformStrip::Refused, this, &WaveformPane::Note);
    connect(mStrip, &waveform::WaveformStrip::ViewMoved, this,
            [this](double left, double span) { mEngine->SetFocus(left + span / 2); });
    connect(mPlayer, &MediaPlayer::PlaybackStateChange, mStrip,
            [this](int, int state) { mStrip->SetPlaying(state == MediaPlayer::Playing); });
    connect(mPlayer, &MediaPlayer::PositionChange, mStrip, qOverload<>(&QWidget::update));
    connect(mPlayer, &MediaPlayer::SpeedChange, mStrip, &waveform::WaveformStrip::SetSpeed);
    // The signal tells of changes only, so the speed of this moment is passed on once by hand.
    mStrip->SetSpeed(mPlayer->Speed());
    connect(mPlayer, &MediaPlayer::FrameRateChange, this,
            [this] { SetRate(timing::FrameRate::FromFps(mPlayer->FrameRate())); });
    ApplyTexts();
}

WaveformPane::~WaveformPane() = default;

bool WaveformPane::Shown() const
{
    return mVideoOpen && mItem->isChecked();
}

void WaveformPane::VideoOpening(const QString& path)
{
    mStrip->Clear();
    mEngine->Open(path, 0); // a video opens on its first frame
}

void WaveformPane::VideoOpened(const QString& path)
{
    mVideoOpen = true;
    SetRate(timing::FrameRate::FromFps(mPlayer->FrameRate()));
    // Decoding that VideoOpening() began for this path goes on undisturbed. Otherwise it starts at
    // the player's position in seconds: frame 250 at 25 frames per second gives 10, and an unknown
    // rate gives 0.
    if (mEngine->Path() != path) {
        mStrip->Clear();
        const double fps = mPlayer->FrameRate();
        mEngine->Open(path, fps > 0 ? mPlayer->FramePosition() / fps : 0);
    }
    ShowOrHide();
}

void WaveformPane::VideoClosed()
{
    // Cleared before ShowOrHide(), which reads it through Shown().
    mVideoOpen = false;
    mEngine->Close();
    mStrip->Clear();
    ShowOrHide();
}

void WaveformPane::SetRate(timing::FrameRate rate)
{
    mStrip->SetRate(rate);
}

void WaveformPane::ShowOrHide()
{
    const bool shown = Shown();
    if (mStrip->isVisible() == shown && mHandle->isVisible() == shown)
        return;
    mStrip->setVisible(shown);
    mHandle->setVisible(shown);
    emit LayoutWanted();
}

int WaveformPane::ReservedHeight(int listHeight) const
{
    if (!Shown())
        return 0;
    // A list height of 400 leaves 195 for the strip, so a wanted 90 takes 95 with the handle. A
    // height of 80 leaves 35, less than the minimum, and nothing is reserved.
    const int room = int(listHeight * kMostOfList) - kHandleHeight;
    if (room < kMinHeight)
        return 0;
    // The limit does not change mHeight, so the strip gets its wanted height back when the window
    // grows.
    return std::min(mHeight, room) + kHandleHeight;
}

void WaveformPane::Place(const QRect& area)
{
    mHandle->setGeometry(area.x(), area.y(), area.width(), kHandleHeight);
    mShownHeight = std::max(0, area.height() - kHandleHeight);
    mStrip->setGeometry(area.x(), area.y() + kHandleHeight, area.width(), mShownHeight);
}

void WaveformPane::ApplyTexts()
{
    mItem->setText(i18n::OwnText(i18n::OwnKey::WaveformShowItem));
    mStrip->update();
}
