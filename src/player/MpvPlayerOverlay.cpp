// The captions over the picture in the libmpv player: an excerpt of them as
// a SubRip file of the player's own, loaded as a subtitle track that
// libmpv's renderer draws into the picture it renders in software.
#include "player/MpvPlayer.h"

#include "player/MpvFunctions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

void MpvPlayer::SetOverlayCaptions(const QList<OverlayCaption>& captions)
{
    mOverlay.SetCaptions(captions);
    refreshOverlay(FramePosition());
}

void MpvPlayer::SetOverlayVisible(bool visible)
{
    if (visible == mOverlayVisible)
        return;
    mOverlayVisible = visible;
    // The track first, so that what appears is the list as it is now.
    refreshOverlay(FramePosition());
    sendOverlayVisibility();
}

void MpvPlayer::sendOverlayVisibility()
{
    int flag = mOverlayVisible ? 1 : 0;
    if (mMpv->mpv_set_property_async(mHandle, VisibilityReply, "sub-visibility", MPV_FORMAT_FLAG, &flag) >= 0)
        ++mOverlayBusy;
}

void MpvPlayer::refreshOverlay(double frame)
{
    // Hidden, libmpv is left with what it has until the overlay is shown.
    if (!mOverlayVisible || mMediaFile.isEmpty())
        return;
    // One command on the track at a time: the file is rewritten only
    // while libmpv is not reading it.
    if (mOverlayBusy > 0) {
        mOverlayStale = true;
        return;
    }
    mOverlayStale = false;
    const std::optional<QByteArray> text = mOverlay.Update(frame, frameRate());
    if (!text)
        return;
    if (text->isEmpty()) {
        // libmpv refuses a track without a cue: the one it has goes.
        if (mOverlayTrack) {
            const char* command[] = {"sub-remove", nullptr};
            if (mMpv->mpv_command_async(mHandle, OverlayReply, command) >= 0)
                ++mOverlayBusy;
            mOverlayTrack = false;
        }
        return;
    }
    if (!mOverlayDir)
        mOverlayDir = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("cuewright-overlay-XXXXXX")));
    const QString path = mOverlayDir->filePath(QStringLiteral("captions.srt"));
    QFile file(path);
    if (!mOverlayDir->isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(*text) != text->size() || !file.flush()) {
        mOverlay.Forget();
        return;
    }
    file.close();
    // Our track is the one selected (added with "select"), so a reload
    // without a number is a reload of it.
    const QByteArray name = QFile::encodeName(path);
    const char* add[] = {"sub-add", name.constData(), "select", nullptr};
    const char* reload[] = {"sub-reload", nullptr};
    if (mMpv->mpv_command_async(mHandle, OverlayReply, mOverlayTrack ? reload : add) < 0) {
        mOverlay.Forget();
        return;
    }
    ++mOverlayBusy;
    mOverlayTrack = true;
}

void MpvPlayer::overlayReplied(const mpv_event& reply)
{
    if (mOverlayBusy > 0)
        --mOverlayBusy;
    if (mSeekPending || mStepping)
        mOverlayReloadDue = true;
    if (reply.reply_userdata == OverlayReply && reply.error < 0) {
        // A reload takes the old track away before it loads the file again;
        // failed, there is none. The next change gives the captions anew.
        mOverlayTrack = false;
        mOverlay.Forget();
    }
    if (mOverlayStale) {
        refreshOverlay(FramePosition());
        if (mOverlayBusy > 0)
            return;
    }
    // Paused, libmpv's picture gains its captions only when drawn again.
    // During a seek or a step the frame it reaches may have been drawn
    // before libmpv switched to the new track (it loads the file while the
    // seek goes on): that frame is drawn again once the seek is over.
    if (mOverlayBusy == 0 && !mMediaFile.isEmpty()) {
        mOverlayRedrawDue = true;
        redrawOverlay();
    }
}

void MpvPlayer::redrawOverlay()
{
    if (!mOverlayRedrawDue || mOverlayBusy > 0 || mSeekPending || mStepping)
        return;
    mOverlayRedrawDue = false;
    if (mPause && !mMediaFile.isEmpty())
        render(true);
}
