// The libmpv player: starting libmpv, its events, the play state and the
// commands of the transport controls.
#include "player/MpvPlayer.h"

#include "player/MpvFunctions.h"
#include "i18n/OwnTexts.h"
#include "player/TransportBar.h"
#include "player/VideoSurface.h"

#include <QMetaObject>
#include <QMutex>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

enum PropertyId : uint64_t { PauseProperty = 1, IdleProperty, EofProperty, DurationProperty, SpeedProperty };

struct OptionSetting {
    const char* name;
    const char* value;
    bool optional; // only present in some builds of libmpv (Lua, zimg)
};

// The player of an embedded editor, the same on every machine: no user
// configuration, no on-screen display or key bindings of its own, exact seeks,
// paused after a load, the last frame kept at the end, and sound through the
// normal outputs or, without a device, silently.
constexpr OptionSetting kOptions[] = {
    {"config", "no", false},
    {"terminal", "no", false},
    {"vo", "libmpv", false},
    {"hwdec", "no", false},
    {"keep-open", "yes", false},
    {"pause", "yes", false},
    {"idle", "yes", false},
    {"osc", "no", true},
    {"osd-level", "0", false},
    {"input-default-bindings", "no", false},
    {"input-vo-keyboard", "no", false},
    {"load-scripts", "no", false},
    {"ytdl", "no", true},
    {"hr-seek", "yes", false},
    {"video-timing-offset", "0", false},
    // Set again for each file, by its container (see IndexedContainer).
    {"hr-seek-demuxer-offset", "3", false},
    {"audio-fallback-to-null", "yes", false},
    // Subtitle files next to the video are what the user is timing; drawing
    // them into the picture would only get in the way.
    {"sub-auto", "no", false},
    // The picture is converted once, by libswscale's fast paths: at the
    // video's own size its direct YUV to RGB conversion costs a fraction of
    // zimg's conversion followed by repacking to RGB.
    {"sws-allow-zimg", "no", true},
    {"sws-fast", "yes", false},
    // libmpv 0.35's software renderer stops the whole process on a picture
    // turned a quarter (an assertion in mp_image_crop) and ignores a half
    // turn; the surface turns the picture as the file's display matrix says.
    {"video-rotate", "no", false},
};

} // namespace

// What libmpv's callbacks, which run on libmpv's threads, may touch: they only
// post one call to the GUI thread until that call has run.
struct MpvPlayer::Bridge {
    QMutex mutex;
    MpvPlayer* player = nullptr;
    std::atomic<bool> eventsQueued{false};
    std::atomic<bool> renderQueued{false};

    template <typename Slot>
    void post(std::atomic<bool>& queued, Slot slot)
    {
        if (queued.exchange(true))
            return;
        QMutexLocker lock(&mutex);
        if (player)
            QMetaObject::invokeMethod(player, [p = player, slot] { (p->*slot)(); }, Qt::QueuedConnection);
    }
    static void onWakeup(void* data)
    {
        auto* bridge = static_cast<Bridge*>(data);
        bridge->post(bridge->eventsQueued, &MpvPlayer::processEvents);
    }
    static void onUpdate(void* data)
    {
        auto* bridge = static_cast<Bridge*>(data);
        bridge->post(bridge->renderQueued, &MpvPlayer::renderUpdate);
    }
};

MpvPlayer* MpvPlayer::Create(QWidget* parent, QString* error, const Options& options, const MpvLibrary& library)
{
    if (!library.IsLoaded()) {
        if (error)
            *error = library.Error();
        return nullptr;
    }
    auto* player = new MpvPlayer(parent, library.Functions());
    QString why;
    if (!player->initialise(options, &why)) {
        delete player;
        if (error)
            *error = why;
        return nullptr;
    }
    if (error)
        error->clear();
    return player;
}

MpvPlayer::MpvPlayer(QWidget* parent, const MpvFunctions& functions)
    : MediaPlayer(parent)
    , mMpv(std::make_unique<const MpvFunctions>(functions))
    , mBridge(std::make_unique<Bridge>())
    , mSurface(new VideoSurface(this))
    , mTransport(new TransportBar(this))
    , mBuffer(nullptr, std::free)
{
    // Focus stays with the window's own controls (a held key on Apply).
    setFocusPolicy(Qt::NoFocus);
    mSurface->setObjectName(QStringLiteral("videoSurface"));
    mTransport->setObjectName(QStringLiteral("transportBar"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSurface, 1);
    layout->addWidget(mTransport);

    connect(mTransport, &TransportBar::playPauseClicked, this, [this] {
        if (mState == Playing)
            Pause();
        else
            Play();
    });
    connect(mTransport, &TransportBar::stopClicked, this, &MpvPlayer::Stop);
    connect(mTransport, &TransportBar::seekRequested, this, [this](int frame) { SetFramePosition(frame); });
    connect(mTransport, &TransportBar::speedChosen, this, &MpvPlayer::SetSpeed);
    connect(this, &MpvPlayer::SpeedChange, mTransport, &TransportBar::setSpeed);
    connect(mSurface, &VideoSurface::resized, this, [this] {
        if (!mMediaFile.isEmpty())
            render(true);
    });
}

bool MpvPlayer::initialise(const Options& options, QString* error)
{
    mHandle = mMpv->mpv_create();
    if (!mHandle) {
        *error = OwnText(OwnKey::PlayerNotCreated);
        return false;
    }
    for (const OptionSetting& option : kOptions) {
        const int rc = mMpv->mpv_set_option_string(mHandle, option.name, option.value);
        if (rc < 0 && !(option.optional && rc == MPV_ERROR_OPTION_NOT_FOUND)) {
            *error = OwnText(OwnKey::PlayerOptionRefused)
                         .arg(QString::fromLatin1(option.name), QString::fromLatin1(option.value), mpvError(rc));
            return false;
        }
    }
    for (const auto& [name, value] : options) {
        const int rc = mMpv->mpv_set_option_string(mHandle, name.constData(), value.constData());
        if (rc < 0) {
            *error = OwnText(OwnKey::PlayerOptionRefused)
                         .arg(QString::fromUtf8(name), QString::fromUtf8(value), mpvError(rc));
            return false;
        }
    }
    if (const int rc = mMpv->mpv_initialize(mHandle); rc < 0) {
        *error = OwnText(OwnKey::PlayerNotInitialised).arg(mpvError(rc));
        return false;
    }
    mMpv->mpv_observe_property(mHandle, PauseProperty, "pause", MPV_FORMAT_FLAG);
    mMpv->mpv_observe_property(mHandle, IdleProperty, "idle-active", MPV_FORMAT_FLAG);
    mMpv->mpv_observe_property(mHandle, EofProperty, "eof-reached", MPV_FORMAT_FLAG);
    mMpv->mpv_observe_property(mHandle, DurationProperty, "duration", MPV_FORMAT_DOUBLE);
    mMpv->mpv_observe_property(mHandle, SpeedProperty, "speed", MPV_FORMAT_DOUBLE);

    // The render context must exist before the first file is loaded, or
    // libmpv would open a video window of its own.
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int rc = mMpv->mpv_render_context_create(&mRender, mHandle, params); rc < 0) {
        mRender = nullptr;
        *error = OwnText(OwnKey::PlayerNoSoftwareRendering).arg(mpvError(rc));
        return false;
    }
    mBridge->player = this;
    mMpv->mpv_set_wakeup_callback(mHandle, &Bridge::onWakeup, mBridge.get());
    mMpv->mpv_render_context_set_update_callback(mRender, &Bridge::onUpdate, mBridge.get());
    return true;
}

MpvPlayer::~MpvPlayer()
{
    {
        QMutexLocker lock(&mBridge->mutex);
        mBridge->player = nullptr;
    }
    mSurface->setImage(QImage()); // it shares mBuffer, which goes first
    // The render context has to go before the core it renders for.
    if (mRender) {
        mMpv->mpv_render_context_set_update_callback(mRender, nullptr, nullptr);
        mMpv->mpv_render_context_free(mRender);
    }
    if (mHandle) {
        mMpv->mpv_set_wakeup_callback(mHandle, nullptr, nullptr);
        mMpv->mpv_terminate_destroy(mHandle);
    }
}

QString MpvPlayer::mpvError(int code) const
{
    return QString::fromUtf8(mMpv->mpv_error_string(code));
}

QString MpvPlayer::MediaFile() const
{
    return mMediaFile;
}

void MpvPlayer::processEvents()
{
    mBridge->eventsQueued = false;
    while (mHandle) {
        const mpv_event* event = mMpv->mpv_wait_event(mHandle, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event, nullptr);
    }
}

void MpvPlayer::handleEvent(const mpv_event& event, LoadOutcome* load)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        const bool flag = property->format == MPV_FORMAT_FLAG && *static_cast<int*>(property->data);
        switch (event.reply_userdata) {
        case PauseProperty:
            mPause = flag;
            break;
        case IdleProperty:
            mIdle = flag;
            break;
        case EofProperty:
            mEof = flag;
            break;
        case DurationProperty:
            mDuration = property->format == MPV_FORMAT_DOUBLE ? *static_cast<double*>(property->data) : 0.0;
            mTransport->setFrameCount(FrameCount());
            break;
        case SpeedProperty:
            if (property->format == MPV_FORMAT_DOUBLE && *static_cast<double*>(property->data) > 0) {
                mPlaySpeed = *static_cast<double*>(property->data);
                // Display times no longer follow from the last sure frame's.
                mReference.valid = false;
            }
            break;
        default:
            break;
        }
        // A range that met the end of the video ends there.
        if (mRange == Range::Playing && mEof)
            mRange = Range::None;
        // libmpv pauses again once it has played the frame of a step, or
        // at the end should there have been no frame to play.
        if (mStepping && mPause && (mStepPainted || mEof))
            stepOver();
        else
            updateState();
        break;
    }
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (event.reply_userdata == VisibilityReply)
            overlayReplied(event);
        break;
    case MPV_EVENT_START_FILE:
        if (load && static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id == load->entryId)
            load->started = true;
        break;
    case MPV_EVENT_FILE_LOADED:
        // FILE_LOADED carries no entry id; it belongs to the entry last started.
        if (load && load->started && !load->loaded) {
            load->loaded = true;
            mRestartSeen = false;
            probe(load);
        }
        break;
    case MPV_EVENT_COMMAND_REPLY:
        if (event.reply_userdata == StepReply) {
            // A step libmpv refused (no frame to play) is over at once.
            if (event.error < 0 && mStepping)
                stepOver();
            break;
        }
        if (event.reply_userdata == OverlayReply) {
            overlayReplied(event);
            break;
        }
        [[fallthrough]];
    case MPV_EVENT_GET_PROPERTY_REPLY:
        if (load)
            answered(event, load);
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (load && end->playlist_entry_id == load->entryId) {
            load->ended = true;
            load->error = end->reason == MPV_END_FILE_REASON_ERROR ? end->error : 0;
        } else if (end->playlist_entry_id == mEntryId) {
            // The file went away under us (a read error, say): nothing is loaded.
            mEntryId = -1;
            unload();
        }
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        mRestartSeen = true;
        settleSeek();
        break;
    default:
        break;
    }
}

void MpvPlayer::settleSeek()
{
    if (!mSeekPending || mMediaFile.isEmpty())
        return;
    // The frame the seek reached may be waiting.
    render(false);
    if (!mSeekPending)
        return;
    const double now = readTimePos();
    if (std::isnan(now))
        return;
    // Or it went by unrendered: libmpv waits 200 ms for a frame to be
    // rendered and then takes it as shown (the GUI thread was busy, or
    // itself waiting on libmpv). Paused, no other frame follows; that
    // one is libmpv's current picture, which a forced render draws.
    if (!mPaintedSinceSeek && mPause && render(true))
        mPaintedSinceSeek = true;
    // Or it was painted before this event: until now libmpv reported
    // the seek's target as the position, and past the end that is
    // later than the last frame, which is what the picture shows.
    // Paused, the position now is the frame's own. Playing, it is too
    // for a frame painted without its position (none newer was waiting:
    // that was painted above); for one painted with it, a later frame
    // may be the position, and the next frame painted ends the seek.
    if (mPaintedSinceSeek && (mPause || !mPaintedTimeKnown || now < mPaintedTime)) {
        mSeekPending = false;
        mPaintedTimeKnown = true;
        setPaintedTime(now);
        emit FramePainted(FramePosition());
        afterFrame();
    }
}

void MpvPlayer::renderUpdate()
{
    mBridge->renderQueued = false;
    if (mRender && (mMpv->mpv_render_context_update(mRender) & MPV_RENDER_UPDATE_FRAME))
        render(false);
}

void MpvPlayer::unload()
{
    // Sent, not waited for: libmpv's core may be waiting on a frame that
    // only this thread can render. Its reply (id 0) belongs to no load.
    if (mHandle) {
        const char* command[] = {"stop", nullptr};
        mMpv->mpv_command_async(mHandle, 0, command);
    }
    forgetFile();
}

void MpvPlayer::forgetFile()
{
    const double oldFrame = FramePosition();
    // A new file starts without steps, ranges or captions of ours in libmpv.
    mStepping = false;
    mStepPainted = false;
    mQueued.clear();
    mRange = Range::None;
    mOverlayTrack = false;
    mOverlayRedrawDue = false;
    mOverlayReloadDue = false;
    mOverlay.Forget();
    mMediaFile.clear();
    mEntryId = -1;
    mFps = 0;
    mDuration = 0;
    mSeekPending = false;
    mRestartSeen = false;
    mPaintedSinceSeek = false;
    mReference.valid = false;
    mPlayedFrames = 0;
    mVariableRate = false;
    mPaintedTime = 0;
    mPaintedTimeKnown = true;
    mImage = QImage();
    mSurface->setImage(QImage());
    mSurface->setRotation(0);
    mTransport->setFrameCount(0);
    mTransport->setPosition(0);
    if (oldFrame != 0)
        emit PositionChange(oldFrame, 0);
    updateState();
}

void MpvPlayer::updateState()
{
    // Playing: a file loaded, not paused, not idle, not at its end. Loaded
    // otherwise is paused (Stop included, and a frame step, which libmpv
    // plays unpaused); nothing loaded is stopped.
    const int state = mMediaFile.isEmpty()                        ? Stopped
                      : (!mPause && !mIdle && !mEof && !mStepping) ? Playing
                                                                   : Paused;
    if (state == mState)
        return;
    const int old = mState;
    mState = state;
    mTransport->setPlaying(state == Playing);
    emit PlaybackStateChange(old, state);
}

int MpvPlayer::PlaybackState() const
{
    return mState;
}

void MpvPlayer::Play()
{
    if (mMediaFile.isEmpty() || later({0, [this] { Play(); }}))
        return;
    mRange = Range::None;
    // At the end, play starts over rather than doing nothing.
    if (mEof)
        seekToTime(0);
    setPause(false);
}

void MpvPlayer::Pause()
{
    if (mMediaFile.isEmpty() || later({0, [this] { Pause(); }}))
        return;
    mRange = Range::None;
    setPause(true);
}

void MpvPlayer::setPause(bool pause)
{
    // Display times start afresh after a pause.
    if (!pause) {
        mReference.valid = false;
        mPlayedFrames = 0;
    }
    mMpv->mpv_set_property_string(mHandle, "pause", pause ? "yes" : "no");
}

void MpvPlayer::Stop()
{
    if (mMediaFile.isEmpty() || later({0, [this] { Stop(); }}))
        return;
    Pause();
    SetFramePosition(0);
}
