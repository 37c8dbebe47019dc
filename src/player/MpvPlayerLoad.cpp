// Opening a file in the libmpv player: loading it, asking libmpv what it
// holds without waiting on libmpv, and waiting for its first frame.
#include "player/MpvPlayer.h"

#include "app/FileNames.h"

#include "player/KeyframeIndex.h"
#include "player/MpvFunctions.h"
#include "i18n/OwnTexts.h"
#include "player/TransportBar.h"
#include "player/VideoSurface.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

constexpr int kLoadTimeoutMs = 10000;

// The replies a load waits for: the id of one is the load's number times
// kReplies plus one of these.
enum ReplyId : uint64_t { LoadfileReply = 0, TrackListReply, DurationReply, RateReply, FormatReply, kReplies = 8 };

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

// The video track that libmpv's `track-list` has selected, unless it is
// cover art or a still image; nullptr when there is none.
const mpv_node* SelectedVideo(const mpv_node& tracks)
{
    if (tracks.format != MPV_FORMAT_NODE_ARRAY)
        return nullptr;
    for (int i = 0; i < tracks.u.list->num; ++i) {
        const mpv_node& track = tracks.u.list->values[i];
        const mpv_node* type = mapValue(track, "type");
        if (type && type->format == MPV_FORMAT_STRING && std::strcmp(type->u.string, "video") == 0
            && nodeFlag(mapValue(track, "selected")) && !nodeFlag(mapValue(track, "albumart"))
            && !nodeFlag(mapValue(track, "image")))
            return &track;
    }
    return nullptr;
}

// How far a track's pictures are to be turned clockwise, from the file's
// display matrix. With `video-rotate=no`, libmpv's `video-params/rotate` is
// always 0; the demuxer's figure is the one it would have used, and it is
// known before the first frame.
int Rotation(const mpv_node& track)
{
    const mpv_node* rotation = mapValue(track, "demux-rotation");
    return rotation && rotation->format == MPV_FORMAT_INT64 ? int(rotation->u.int64 % 360) : 0;
}

// A positive, finite number from a property reply, else 0.
double PositiveDouble(const mpv_event& reply)
{
    const auto* property = static_cast<const mpv_event_property*>(reply.data);
    if (reply.error < 0 || property->format != MPV_FORMAT_DOUBLE)
        return 0;
    const double value = *static_cast<const double*>(property->data);
    return value > 0 && std::isfinite(value) ? value : 0;
}

} // namespace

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
    const QString shown = QDir::toNativeSeparators(files::ShownFileName(path));
    // By the name's bytes, which libmpv takes as they are.
    switch (files::EntryOf(path)) {
    case files::Entry::Missing:
        return fail(OwnText(files::NameLostBytes(path) ? OwnKey::FileNameUnreadable : OwnKey::FileDoesNotExist)
                        .arg(shown));
    case files::Entry::Folder:
    case files::Entry::Other:
        return fail(OwnText(OwnKey::VideoNotAFile).arg(shown));
    case files::Entry::File:
        break;
    }

    // Every video opens paused, whatever the previous one was doing. Both
    // are sent, not waited for: libmpv's core may be waiting on a last
    // picture of the file before, which only this thread can render.
    int pause = 1;
    mMpv->mpv_set_property_async(mHandle, 0, "pause", MPV_FORMAT_FLAG, &pause);
    mPause = true;
    LoadOutcome load;
    load.path = path;
    load.number = ++mLoads;
    const QByteArray name = files::FileNameBytes(info.absoluteFilePath());
    const char* command[] = {"loadfile", name.constData(), "replace", nullptr};
    if (const int rc = mMpv->mpv_command_async(mHandle, load.number * kReplies + LoadfileReply, command); rc < 0)
        return fail(OwnText(OwnKey::VideoCouldNotBeLoaded).arg(shown, mpvError(rc)));

    // The previous file is gone from here on, its picture and position with
    // it, so that nothing of it is shown as the new one's; its end is
    // reported on the way.
    forgetFile();
    mSeekPending = true; // cleared when the first frame has been painted

    // Wait for the entry's id, libmpv's verdict on it and what it holds,
    // then for its first frame, so that the picture, the frame rate and
    // position 0 are there on return. libmpv's events are read directly; the Qt event loop
    // is not re-entered. Every frame libmpv hands over meanwhile is rendered
    // at once, shown or not (a last one of the file before, one of this file
    // before it is known to be a video): libmpv waits on it, and its core
    // with it, for 200 ms.
    const QDeadlineTimer deadline(kLoadTimeoutMs);
    while (!load.ended && (!load.probed || mSeekPending) && !deadline.hasExpired()) {
        const mpv_event* event = mMpv->mpv_wait_event(mHandle, 0.01);
        if (event->event_id != MPV_EVENT_NONE)
            handleEvent(*event, &load);
        if (mMpv->mpv_render_context_update(mRender) & MPV_RENDER_UPDATE_FRAME)
            render(false);
        if (load.probed && mMediaFile.isEmpty())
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
    if (!load.probed || (mSeekPending && !mMediaFile.isEmpty()))
        return fail(OwnText(OwnKey::VideoTookTooLong).arg(shown));
    if (mMediaFile.isEmpty())
        return fail(OwnText(OwnKey::VideoHasNoVideo).arg(shown));
    // A file without a frame rate of its own (Ogg) tells it once decoding.
    mTransport->setFrameCount(FrameCount());
    // The captions over the picture, which a new file starts without.
    refreshOverlay(0);
    return true;
}

void MpvPlayer::probe(LoadOutcome* load)
{
    // Asked, not read: a read waits on libmpv's core, which may be waiting
    // on a frame that only this thread can render.
    const struct {
        ReplyId id;
        const char* name;
        mpv_format format;
    } questions[] = {
        {TrackListReply, "track-list", MPV_FORMAT_NODE},
        {DurationReply, "duration", MPV_FORMAT_DOUBLE},
        {RateReply, "container-fps", MPV_FORMAT_DOUBLE},
        {FormatReply, "file-format", MPV_FORMAT_STRING},
    };
    for (const auto& question : questions)
        if (mMpv->mpv_get_property_async(mHandle, load->number * kReplies + question.id, question.name, question.format) >= 0)
            ++load->repliesDue;
    if (load->repliesDue == 0)
        probed(load);
}

void MpvPlayer::probed(LoadOutcome* load)
{
    load->probed = true;
    if (!load->video)
        return;
    mEntryId = load->entryId;
    mMediaFile = load->path;
    mDuration = load->duration;
    // Before the first frame is shown, which is rendered at the turned size.
    mSurface->setRotation(load->rotation);
    if (load->fps > 0)
        mFps = load->fps;
    // For this file's seeks from now on (an option libmpv keeps across files).
    // Where the container lists each keyframe, libmpv's exact seek finds the
    // one before the frame by itself (the seek tests show every frame exact
    // there). Elsewhere (MPEG-TS and other streams without an index, Ogg's
    // search by bisection, Matroska without Cues, formats not tried) its
    // search starts 3 s before the frame, which costs a step back at 1080p
    // up to twice the decoding (see docs/performance.md).
    mSeekMargin = keyframeindex::Lists(load->format, load->path) ? 0 : 3;
    mMpv->mpv_set_property_async(mHandle, 0, "hr-seek-demuxer-offset", MPV_FORMAT_DOUBLE, &mSeekMargin);
    mTransport->setFrameCount(FrameCount());
    updateState();
    // A first frame rendered before the answers was not shown; the restart
    // shows libmpv's picture, which is that frame. It may have come already.
    if (mRestartSeen)
        settleSeek();
}

void MpvPlayer::answered(const mpv_event& reply, LoadOutcome* load)
{
    // Replies for an earlier load, given up on, are no longer waited for.
    if (reply.reply_userdata / kReplies != load->number)
        return;
    if (reply.event_id == MPV_EVENT_COMMAND_REPLY) {
        if (reply.reply_userdata % kReplies != LoadfileReply)
            return;
        // Before anything else of the entry: libmpv starts it only after
        // the command has run.
        if (reply.error < 0) {
            load->ended = true;
            load->error = reply.error;
        } else if (const mpv_node* id
                   = mapValue(static_cast<const mpv_event_command*>(reply.data)->result, "playlist_entry_id");
                   id && id->format == MPV_FORMAT_INT64) {
            load->entryId = id->u.int64;
        }
        return;
    }
    if (reply.event_id != MPV_EVENT_GET_PROPERTY_REPLY || !load->loaded || load->probed)
        return;
    switch (reply.reply_userdata % kReplies) {
    case TrackListReply: {
        const auto* property = static_cast<const mpv_event_property*>(reply.data);
        const mpv_node* track = reply.error >= 0 && property->format == MPV_FORMAT_NODE
            ? SelectedVideo(*static_cast<const mpv_node*>(property->data))
            : nullptr;
        load->video = track != nullptr;
        load->rotation = track ? Rotation(*track) : 0;
        break;
    }
    case DurationReply:
        load->duration = PositiveDouble(reply);
        break;
    case RateReply:
        load->fps = PositiveDouble(reply);
        break;
    case FormatReply: {
        const auto* property = static_cast<const mpv_event_property*>(reply.data);
        if (reply.error >= 0 && property->format == MPV_FORMAT_STRING)
            load->format = *static_cast<const char* const*>(property->data);
        break;
    }
    default:
        break;
    }
    if (--load->repliesDue == 0)
        probed(load);
}
