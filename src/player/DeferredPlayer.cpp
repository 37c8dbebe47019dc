/*
 * Paints black and answers as an empty, stopped player until the real one exists, then forwards
 * calls to it. The first paint queues StartPreparing, whose thread runs mPrepare and then queues a
 * call to Player() on the GUI thread. SetMediaFile with a path calls Player() directly and may get
 * there first. Player() is where the real player is made and given the speed and captions set so
 * far.
 */
#include "player/DeferredPlayer.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

DeferredPlayer::DeferredPlayer(std::function<void()> prepare, std::function<MediaPlayer*()> create, QWidget* parent)
    : MediaPlayer(parent), mPrepare(std::move(prepare)), mCreate(std::move(create))
{
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// A std::thread still joinable when destroyed ends the process, and this one uses mPrepare and
// this object until it returns.
DeferredPlayer::~DeferredPlayer()
{
    // The library is the process's; only its loading must be over.
    if (mPreparing.joinable())
        mPreparing.join();
}

void DeferredPlayer::paintEvent(QPaintEvent*)
{
    if (!mPlayer)
        QPainter(this).fillRect(rect(), Qt::black);
    // Queued, so that the window's first paint reaches the screen first.
    if (!mPrepareStarted) {
        // Set before the call is queued, so that further paints before it runs do not queue
        // another.
        mPrepareStarted = true;
        QTimer::singleShot(0, this, &DeferredPlayer::StartPreparing);
    }
}

void DeferredPlayer::StartPreparing()
{
    // Player() may have run between the paint and this queued call; nothing is left to prepare
    // then.
    if (mPlayer || mPreparing.joinable())
        return;
    mPreparing = std::thread([this] {
        mPrepare();
        // Dropped should the player go before the queued call runs.
        QMetaObject::invokeMethod(this, [this] { Player(); }, Qt::QueuedConnection);
    });
}

MediaPlayer* DeferredPlayer::Player()
{
    if (mPlayer)
        return mPlayer;
    // A running thread is waited for, so that mPrepare does not run twice; the call it queued
    // later finds mPlayer set and returns at once.
    if (mPreparing.joinable())
        mPreparing.join();
    else
        mPrepare();
    mPrepareStarted = true;
    mPlayer = mCreate();
    // This widget now owns the player. setParent also hides it, hence the show() below.
    mPlayer->setParent(this);
    layout()->addWidget(mPlayer);
    connect(mPlayer, &MediaPlayer::PlaybackStateChange, this, &MediaPlayer::PlaybackStateChange);
    connect(mPlayer, &MediaPlayer::PositionChange, this, &MediaPlayer::PositionChange);
    connect(mPlayer, &MediaPlayer::FrameRateChange, this, &MediaPlayer::FrameRateChange);
    // What was asked of it before it started, the speed told already; a
    // player that cannot keep the speed asked for tells so.
    if (mSpeed != 1.0)
        mPlayer->SetSpeed(mSpeed);
    // Connected only after the kept speed is handed over, so that it is not announced twice. If
    // 1.5 was kept and the player stays at 1.0, the check below emits SpeedChange(1.0).
    connect(mPlayer, &MediaPlayer::SpeedChange, this, &MediaPlayer::SpeedChange);
    if (mPlayer->Speed() != mSpeed)
        emit SpeedChange(mPlayer->Speed());
    if (!mOverlayCaptions.isEmpty())
        mPlayer->SetOverlayCaptions(std::exchange(mOverlayCaptions, {}));
    if (mOverlayVisible)
        mPlayer->SetOverlayVisible(true);
    mPlayer->show();
    // Last, so that listeners find the player in place with its settings applied.
    emit PlayerStarted();
    return mPlayer;
}

QString DeferredPlayer::MediaFile() const
{
    return mPlayer ? mPlayer->MediaFile() : QString();
}

bool DeferredPlayer::SetMediaFile(const QString& path, QString* error)
{
    // Nothing is loaded before the player starts, so unloading needs none.
    if (path.isEmpty() && !mPlayer)
        return true;
    return Player()->SetMediaFile(path, error);
}

double DeferredPlayer::FramePosition() const
{
    return mPlayer ? mPlayer->FramePosition() : 0;
}

void DeferredPlayer::SetFramePosition(double frame)
{
    // A position set before the start is dropped, as there is no video it could belong to.
    if (mPlayer)
        mPlayer->SetFramePosition(frame);
}

double DeferredPlayer::FrameRate() const
{
    return mPlayer ? mPlayer->FrameRate() : 0;
}

bool DeferredPlayer::VariableFrameRate() const
{
    return mPlayer && mPlayer->VariableFrameRate();
}

int DeferredPlayer::PlaybackState() const
{
    return mPlayer ? mPlayer->PlaybackState() : Stopped;
}

// Without a player nothing is loaded, so there is nothing to play or stop.
void DeferredPlayer::Play()
{
    if (mPlayer)
        mPlayer->Play();
}

void DeferredPlayer::Pause()
{
    if (mPlayer)
        mPlayer->Pause();
}

void DeferredPlayer::Stop()
{
    if (mPlayer)
        mPlayer->Stop();
}

void DeferredPlayer::StepForward()
{
    if (mPlayer)
        mPlayer->StepForward();
}

void DeferredPlayer::StepBackward()
{
    if (mPlayer)
        mPlayer->StepBackward();
}

double DeferredPlayer::Speed() const
{
    return mPlayer ? mPlayer->Speed() : mSpeed;
}

void DeferredPlayer::SetSpeed(double speed)
{
    if (mPlayer) {
        mPlayer->SetSpeed(speed);
        return;
    }
    // std::clamp would let NaN through and turn an infinity into a limit; both are ignored
    // instead.
    if (!std::isfinite(speed))
        return;
    // Clamped before comparing: 3.0 becomes 2.0, and at 2.0 already no signal follows.
    speed = std::clamp(speed, kSlowestSpeed, kFastestSpeed);
    if (speed == mSpeed)
        return;
    mSpeed = speed;
    emit SpeedChange(speed);
}

void DeferredPlayer::PlayRange(double from, double to)
{
    if (mPlayer)
        mPlayer->PlayRange(from, to);
}

bool DeferredPlayer::RangePlaying() const
{
    return mPlayer && mPlayer->RangePlaying();
}

void DeferredPlayer::SetOverlayCaptions(const QList<OverlayCaption>& captions)
{
    if (mPlayer)
        mPlayer->SetOverlayCaptions(captions);
    else
        mOverlayCaptions = captions;
}

void DeferredPlayer::SetOverlayVisible(bool visible)
{
    if (mPlayer)
        mPlayer->SetOverlayVisible(visible);
    else
        mOverlayVisible = visible;
}

bool DeferredPlayer::OverlayVisible() const
{
    return mPlayer ? mPlayer->OverlayVisible() : mOverlayVisible;
}
