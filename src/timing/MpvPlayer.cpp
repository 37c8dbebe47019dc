// The libmpv player: starting libmpv, opening files, its events, the play
// state and the commands of the transport controls.
#include "timing/MpvPlayer.h"

#include "timing/MpvFunctions.h"
#include "i18n/OwnTexts.h"
#include "timing/TransportBar.h"
#include "timing/VideoSurface.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

constexpr int kLoadTimeoutMs = 10000;

enum PropertyId : uint64_t { PauseProperty = 1, IdleProperty, EofProperty, DurationProperty };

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
};

const mpv_node* mapValue(const mpv_node& map, const char* key)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i)
        if (std::strcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    return nullptr;
}

bool nodeFlag(const mpv_node* node)
{
    return node && node->format == MPV_FORMAT_FLAG && node->u.flag;
}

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

// Progress of the loadfile that SetMediaFile waits for.
struct MpvPlayer::LoadOutcome {
    QString path;
    int64_t entryId = -1;
    bool started = false;
    bool loaded = false;
    bool ended = false;
    int error = 0;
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

bool MpvPlayer::SetMediaFile(const QString& path, QString* error)
{
    if (error)
        error->clear();
    const auto fail = [&](const QString& why) {
        unload();
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty()) {
        unload();
        return true;
    }
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists())
        return fail(OwnText(OwnKey::FileDoesNotExist).arg(shown));
    if (!info.isFile())
        return fail(OwnText(OwnKey::VideoNotAFile).arg(shown));

    // Every video opens paused, whatever the previous one was doing.
    mMpv->mpv_set_property_string(mHandle, "pause", "yes");
    mPause = true;
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    const char* command[] = {"loadfile", name.constData(), "replace", nullptr};
    mpv_node result{};
    if (const int rc = mMpv->mpv_command_ret(mHandle, command, &result); rc < 0)
        return fail(OwnText(OwnKey::VideoCouldNotBeLoaded).arg(shown, mpvError(rc)));
    LoadOutcome load;
    load.path = path;
    if (const mpv_node* id = mapValue(result, "playlist_entry_id"); id && id->format == MPV_FORMAT_INT64)
        load.entryId = id->u.int64;
    mMpv->mpv_free_node_contents(&result);

    // The previous file is gone from here on, its picture and position with
    // it, so that nothing of it is shown as the new one's; its end is
    // reported on the way.
    forgetFile();
    mSeekPending = true; // cleared when the first frame has been painted

    // Wait for libmpv's verdict on this entry, then for its first frame, so
    // that the picture, the frame rate and position 0 are there on return.
    // libmpv's events are read directly; the Qt event loop is not re-entered.
    const QDeadlineTimer deadline(kLoadTimeoutMs);
    while (!load.ended && (!load.loaded || mSeekPending) && !deadline.hasExpired()) {
        const double wait = load.loaded ? 0.01 : qBound(0.0, deadline.remainingTime() / 1000.0, 0.05);
        const mpv_event* event = mMpv->mpv_wait_event(mHandle, wait);
        if (event->event_id != MPV_EVENT_NONE)
            handleEvent(*event, &load);
        if (load.loaded && !load.ended && !mMediaFile.isEmpty()
            && (mMpv->mpv_render_context_update(mRender) & MPV_RENDER_UPDATE_FRAME))
            render(false);
        if (load.loaded && mMediaFile.isEmpty())
            break; // loaded, but no video in it
    }

    if (load.ended) {
        switch (load.error) {
        case MPV_ERROR_UNKNOWN_FORMAT:
            return fail(OwnText(OwnKey::VideoFormatNotRecognised).arg(shown));
        case MPV_ERROR_NOTHING_TO_PLAY:
            return fail(OwnText(OwnKey::VideoNothingToPlay).arg(shown));
        case MPV_ERROR_LOADING_FAILED:
            return fail(OwnText(OwnKey::VideoCouldNotBeOpened).arg(shown));
        default:
            return fail(OwnText(OwnKey::VideoCouldNotBeLoaded).arg(shown, mpvError(load.error)));
        }
    }
    // Loaded without its first frame on screen is no success either.
    if (!load.loaded || (mSeekPending && !mMediaFile.isEmpty()))
        return fail(OwnText(OwnKey::VideoTookTooLong).arg(shown));
    if (mMediaFile.isEmpty())
        return fail(OwnText(OwnKey::VideoHasNoVideo).arg(shown));
    return true;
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
        default:
            break;
        }
        updateState();
        break;
    }
    case MPV_EVENT_START_FILE:
        if (load && static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id == load->entryId)
            load->started = true;
        break;
    case MPV_EVENT_FILE_LOADED:
        // FILE_LOADED carries no entry id; it belongs to the entry last started.
        if (load && load->started && !load->loaded) {
            load->loaded = true;
            mRestartSeen = false;
            if (hasVideoTrack()) {
                mEntryId = load->entryId;
                mMediaFile = load->path;
                // Read now: its change event may come only after the load returns.
                if (mMpv->mpv_get_property(mHandle, "duration", MPV_FORMAT_DOUBLE, &mDuration) < 0)
                    mDuration = 0;
                mTransport->setFrameCount(FrameCount());
                updateState();
            }
        }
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
        if (mSeekPending && !mMediaFile.isEmpty()) {
            // The frame the seek reached may be waiting.
            render(false);
            if (!mSeekPending)
                break;
            const double now = readTimePos();
            if (std::isnan(now))
                break;
            // Or it went by unrendered: libmpv waits 200 ms for a frame to be
            // rendered and then takes it as shown (the GUI thread was busy, or
            // itself waiting on libmpv). Paused, no other frame follows; that
            // one is libmpv's current picture, which a forced render draws.
            if (!mPaintedSinceSeek && mPause && render(true))
                mPaintedSinceSeek = true;
            // Or it was painted before this event: until now libmpv reported
            // the seek's target as the position, and past the end that is
            // later than the last frame, which is what the picture shows.
            // Paused, the position now is the frame's own; playing, a later
            // one may be, and the next frame painted ends the seek instead.
            if (mPaintedSinceSeek && (mPause || (mPaintedTimeKnown && now < mPaintedTime))) {
                mSeekPending = false;
                mPaintedTimeKnown = true;
                setPaintedTime(now);
                emit FramePainted(FramePosition());
            }
        }
        break;
    default:
        break;
    }
}

void MpvPlayer::renderUpdate()
{
    mBridge->renderQueued = false;
    if (mRender && (mMpv->mpv_render_context_update(mRender) & MPV_RENDER_UPDATE_FRAME))
        render(false);
}

bool MpvPlayer::hasVideoTrack() const
{
    mpv_node tracks{};
    if (mMpv->mpv_get_property(mHandle, "track-list", MPV_FORMAT_NODE, &tracks) < 0)
        return false;
    bool found = false;
    if (tracks.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < tracks.u.list->num && !found; ++i) {
            const mpv_node& track = tracks.u.list->values[i];
            const mpv_node* type = mapValue(track, "type");
            // Cover art and still images are pictures, not video.
            found = type && type->format == MPV_FORMAT_STRING && std::strcmp(type->u.string, "video") == 0
                && nodeFlag(mapValue(track, "selected")) && !nodeFlag(mapValue(track, "albumart"))
                && !nodeFlag(mapValue(track, "image"));
        }
    }
    mMpv->mpv_free_node_contents(&tracks);
    return found;
}

void MpvPlayer::unload()
{
    if (mHandle) {
        const char* command[] = {"stop", nullptr};
        mMpv->mpv_command(mHandle, command);
    }
    forgetFile();
}

void MpvPlayer::forgetFile()
{
    const double oldFrame = FramePosition();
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
    mTransport->setFrameCount(0);
    mTransport->setPosition(0);
    if (oldFrame != 0)
        emit PositionChange(oldFrame, 0);
    updateState();
}

void MpvPlayer::updateState()
{
    // Playing: a file loaded, not paused, not idle, not at its end. Loaded
    // otherwise is paused (Stop included); nothing loaded is stopped.
    const int state = mMediaFile.isEmpty() ? Stopped : (!mPause && !mIdle && !mEof) ? Playing : Paused;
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
    if (mMediaFile.isEmpty())
        return;
    // At the end, play starts over rather than doing nothing.
    if (mEof)
        seekToTime(0);
    // Display times start afresh after a pause.
    mReference.valid = false;
    mPlayedFrames = 0;
    mMpv->mpv_set_property_string(mHandle, "pause", "no");
}

void MpvPlayer::Pause()
{
    if (!mMediaFile.isEmpty())
        mMpv->mpv_set_property_string(mHandle, "pause", "yes");
}

void MpvPlayer::Stop()
{
    if (mMediaFile.isEmpty())
        return;
    Pause();
    SetFramePosition(0);
}
