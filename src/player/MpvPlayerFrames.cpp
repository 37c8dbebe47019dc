// The frames side of the libmpv player: rendering into the picture, knowing
// which frame that picture is, and moving to a frame.
#include "player/MpvPlayer.h"

#include "player/MpvFunctions.h"
#include "player/TransportBar.h"
#include "player/VideoSurface.h"

#include <cmath>
#include <cstdlib>

namespace {

const char* const kPixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "bgr0" : "0rgb";

} // namespace

bool MpvPlayer::render(bool force)
{
    if (!mRender)
        return false;
    // A frame waiting to be rendered stays put until it has been rendered:
    // libmpv hands over the next one only after that.
    mpv_render_frame_info next{};
    mMpv->mpv_render_context_get_info(mRender, {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next});
    const bool present = next.flags & MPV_RENDER_FRAME_INFO_PRESENT;
    const bool newFrame = present && !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW);
    const bool shown = !mMediaFile.isEmpty();
    if (!present && !force)
        return false;
    // The first frame of a seek or load, paused or playing, is the one
    // libmpv waits on, and reading a property now would wait on libmpv in
    // turn until it gave up on the frame (200 ms). Its position comes with
    // the restart event.
    const bool seekFrame = mSeekPending && !mRestartSeen;
    const double time = newFrame && !seekFrame && shown ? frameTime(next.target_time) : NAN;

    const QSize size = mSurface->renderSize();
    std::unique_ptr<unsigned char, void (*)(void*)> fresh(nullptr, std::free);
    qsizetype stride = mStride;
    if (size != mBufferSize || !mBuffer) {
        stride = (qsizetype(size.width()) * 4 + 63) / 64 * 64;
        fresh.reset(static_cast<unsigned char*>(std::aligned_alloc(64, size_t(stride) * size.height())));
        if (!fresh)
            return false;
    }
    unsigned char* target = fresh ? fresh.get() : mBuffer.get();
    int sizeParam[2] = {size.width(), size.height()};
    size_t strideParam = size_t(stride);
    int block = 0; // never wait on the GUI thread for a frame's display time
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, sizeParam},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(kPixelFormat)},
        {MPV_RENDER_PARAM_SW_STRIDE, &strideParam},
        {MPV_RENDER_PARAM_SW_POINTER, target},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mMpv->mpv_render_context_render(mRender, params) < 0)
        return false;

    // A new QImage each time, so that nothing caches a stale picture by key.
    mImage = QImage(target, size.width(), size.height(), stride, QImage::Format_RGB32);
    mImage.setDevicePixelRatio(mSurface->devicePixelRatioF());
    mSurface->setImage(shown ? mImage : QImage(), newFrame);
    if (fresh) {
        mBuffer = std::move(fresh);
        mBufferSize = size;
        mStride = stride;
    }

    if (!shown) {
        // Rendered only so that libmpv need not wait (a last picture of the
        // file before, or a first one of a file not yet known to be a video):
        // nothing of it is shown or kept.
        mImage = QImage();
        return true;
    }
    if (newFrame && seekFrame) {
        // Still seeking: the restart that follows tells the frame's
        // position and reports it.
        ++mFramesRendered;
        mPaintedSinceSeek = true;
        mPaintedTimeKnown = false;
        return true;
    }
    if (newFrame && !std::isnan(time)) {
        ++mFramesRendered;
        mPaintedSinceSeek = true;
        if (mSeekPending && mRestartSeen)
            mSeekPending = false;
        mPaintedTimeKnown = true;
        noteFrame();
        setPaintedTime(time);
        emit FramePainted(FramePosition());
        checkSteadyRate();
        afterFrame();
    }
    return true;
}

void MpvPlayer::checkSteadyRate()
{
    // A steady video's frames are one container frame apart, so libmpv's
    // estimate from the last ten agrees with the container's rate; a
    // variable one drifts away from it once it plays.
    if (mPause || mSeekPending || mVariableRate || ++mPlayedFrames < 15)
        return;
    double estimate = 0;
    const double fps = frameRate();
    if (fps <= 0 || mMpv->mpv_get_property(mHandle, "estimated-vf-fps", MPV_FORMAT_DOUBLE, &estimate) < 0
        || !(estimate > 0))
        return;
    if (std::abs(estimate - fps) > 0.01 * fps) {
        mVariableRate = true;
        emit FrameRateChange();
    }
}

double MpvPlayer::readTimePos() const
{
    double time = 0;
    return mMpv->mpv_get_property(mHandle, "time-pos", MPV_FORMAT_DOUBLE, &time) >= 0 ? time : NAN;
}

double MpvPlayer::frameTime(int64_t targetTime)
{
    // The time position is that of the last frame libmpv queued for display.
    // It queues the next one at that frame's display time, so while we are
    // less than a frame late with the waiting frame, the position is its own.
    const double position = readTimePos();
    const double fps = frameRate();
    if (std::isnan(position) || fps <= 0 || targetTime <= 0)
        return position;
    // In the video's own time: at twice the speed a second on the clock
    // plays two seconds of video.
    const double duration = 1.0 / fps;
    const double late = (mMpv->mpv_get_time_us(mHandle) - targetTime) / 1e6 * mPlaySpeed;
    if (late < 0.75 * duration) {
        mReference = {true, targetTime, position};
        return position;
    }
    // Later than that, the next frame may have been queued already: the
    // waiting frame is the position or the frame before it, whichever lies
    // nearer to where the display times since the last sure frame put it.
    const double previous = position - duration;
    if (mReference.valid) {
        const double expected = mReference.time + (targetTime - mReference.targetTime) / 1e6 * mPlaySpeed;
        return std::abs(previous - expected) < std::abs(position - expected) ? previous : position;
    }
    // Without such a frame (just after Play), the waiting frame is at least
    // newer than the one on screen.
    if (!mSeekPending && previous > mPaintedTime + 0.5 * duration)
        return previous;
    return position;
}

double MpvPlayer::frameRate() const
{
    if (mFps > 0 || mMediaFile.isEmpty())
        return mMediaFile.isEmpty() ? 0.0 : mFps;
    // Until a load or seek has restarted playback, libmpv's core may be
    // waiting on a frame for this thread to render, and a read on the core.
    if (mSeekPending && !mRestartSeen)
        return 0;
    // An Ogg file has no container rate; the decoder's estimate exists once
    // the first frame has been decoded.
    for (const char* name : {"container-fps", "estimated-vf-fps"}) {
        double fps = 0;
        if (mMpv->mpv_get_property(mHandle, name, MPV_FORMAT_DOUBLE, &fps) >= 0 && fps > 0 && std::isfinite(fps)) {
            mFps = fps;
            break;
        }
    }
    return mFps;
}

void MpvPlayer::setPaintedTime(double seconds)
{
    const double old = FramePosition();
    mPaintedTime = seconds;
    const double now = FramePosition();
    mTransport->setPosition(qRound(now));
    emit PositionChange(old, now);
}

double MpvPlayer::FramePosition() const
{
    const double fps = frameRate();
    if (fps <= 0)
        return 0;
    // Time stamps are whole frames; drop the rounding noise of the division.
    const double frame = mPaintedTime * fps;
    const double whole = std::round(frame);
    return std::abs(frame - whole) < 1e-3 ? whole : frame;
}

void MpvPlayer::SetFramePosition(double frame)
{
    if (mMediaFile.isEmpty() || !std::isfinite(frame) || later({0, [this, frame] { SetFramePosition(frame); }}))
        return;
    mRange = Range::None;
    seekToFrame(frame);
}

void MpvPlayer::seekToFrame(double frame)
{
    const double fps = frameRate();
    if (mMediaFile.isEmpty() || fps <= 0 || !std::isfinite(frame))
        return;
    double target = std::max(0.0, frame);
    // Past the end libmpv shows the last frame but reports a time after it
    // (the target, or where the sound ends), so go to the last frame itself,
    // at its own time stamp: the duration is not always a whole number of
    // frames (a 23.976 fps MP4 reports a little more), so the last frame is
    // counted, not the duration less one frame.
    if (const int count = FrameCount(); count > 0 && target > count - 1)
        target = count - 1;
    // The captions over the picture reach the frame before libmpv shows it.
    if (mOverlayVisible)
        refreshOverlay(target);
    if (mOverlayBusy > 0)
        mOverlayReloadDue = true;
    seekToTime(target / fps);
}

void MpvPlayer::seekToTime(double seconds)
{
    // libmpv shows the first frame at or after the target, so the target is
    // the frame's own time stamp, written out in full.
    const QByteArray target = QByteArray::number(seconds, 'g', 17);
    const char* command[] = {"seek", target.constData(), "absolute+exact", nullptr};
    if (mMpv->mpv_command(mHandle, command) >= 0) {
        mSeekPending = true;
        mPlayedFrames = 0;
        mRestartSeen = false;
        mPaintedSinceSeek = false;
        mReference.valid = false;
    }
}

double MpvPlayer::FrameRate() const
{
    return frameRate();
}

bool MpvPlayer::VariableFrameRate() const
{
    return !mMediaFile.isEmpty() && mVariableRate;
}

int MpvPlayer::FrameCount() const
{
    const double fps = frameRate();
    return fps > 0 && mDuration > 0 ? qRound(mDuration * fps) : 0;
}

QImage MpvPlayer::CurrentImage() const
{
    // A copy: the image shares the render buffer, which the next frame overwrites.
    return mMediaFile.isEmpty() ? QImage() : mSurface->uprightImage();
}

MpvPlayer::FrameCounts MpvPlayer::Counts() const
{
    FrameCounts counts;
    counts.rendered = mFramesRendered;
    counts.painted = mSurface->framesPainted();
    const auto read = [this](const char* name) {
        int64_t value = 0;
        return mMpv->mpv_get_property(mHandle, name, MPV_FORMAT_INT64, &value) >= 0 ? qint64(value) : 0;
    };
    counts.videoFrame = read("estimated-frame-number");
    counts.outputDropped = read("frame-drop-count");
    counts.decoderDropped = read("decoder-frame-drop-count");
    return counts;
}

double MpvPlayer::NumberProperty(const char* name) const
{
    double value = 0;
    return mMpv->mpv_get_property(mHandle, name, MPV_FORMAT_DOUBLE, &value) >= 0 ? value : NAN;
}
