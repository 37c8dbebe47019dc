#pragma once
// The video player of the program, built on libmpv: the picture rendered in
// software into a plain widget, the player's own transport controls under it,
// and positions counted in frames of the picture actually shown.
#include "player/MediaPlayer.h"
#include "player/MpvLibrary.h"
#include "player/OverlayCaptions.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <cstdint>
#include <functional>
#include <memory>

class QTemporaryDir;

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;
struct MpvFunctions;
class TransportBar;
class VideoSurface;

class MpvPlayer : public MediaPlayer {
    Q_OBJECT
public:
    // libmpv options applied after the built-in ones, e.g. {"ao", "null"}.
    using Options = QList<QPair<QByteArray, QByteArray>>;

    // Starts libmpv from `library` and returns the player, or returns nullptr
    // and says why (in `error`) when the library is not loaded or libmpv
    // cannot be created or initialised.
    static MpvPlayer* Create(QWidget* parent = nullptr, QString* error = nullptr, const Options& options = {},
                             const MpvLibrary& library = MpvLibrary::Process());
    ~MpvPlayer() override;

    QString MediaFile() const override;
    bool SetMediaFile(const QString& path, QString* error = nullptr) override;
    double FramePosition() const override;
    void SetFramePosition(double frame) override;
    int PlaybackState() const override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void StepForward() override;
    void StepBackward() override;
    double Speed() const override { return mSpeed; }
    void SetSpeed(double speed) override;
    // The speed libmpv reports that it plays at, once it has taken the one asked for.
    double PlayingSpeed() const { return mPlaySpeed; }
    void PlayRange(double from, double to) override;
    bool RangePlaying() const override { return mRange == Range::Playing; }
    void SetOverlayCaptions(const QList<OverlayCaption>& captions) override;
    void SetOverlayVisible(bool visible) override;
    bool OverlayVisible() const override { return mOverlayVisible; }

    double FrameRate() const override;
    bool VariableFrameRate() const override;
    // Number of frames of the loaded video (from its duration); 0 if unknown.
    int FrameCount() const;
    // A copy of the picture on screen, at the size it was rendered.
    QImage CurrentImage() const;
    // True from a seek or a frame step until the frame it reached has been
    // painted, and while steps asked for meanwhile wait.
    bool SeekPending() const { return mSeekPending || mStepping || !mQueued.isEmpty(); }
    // How many seconds before a frame an exact seek in this file starts
    // looking for a keyframe: 0 where the container lists them.
    double SeekMargin() const { return mSeekMargin; }
    // True while libmpv is still to load the captions over the picture as
    // they were last given, or for the frame on screen.
    bool OverlayPending() const { return mOverlayBusy > 0 || mOverlayStale || mOverlayRedrawDue || mOverlayReloadDue; }

    // Running counts for measuring whether every frame reaches the screen:
    // new frames rendered and painted here, libmpv's estimate of the frame
    // number playback is at, and the frames its output (counted afresh from
    // each seek) and decoder dropped.
    struct FrameCounts {
        qint64 rendered = 0;
        qint64 painted = 0;
        qint64 videoFrame = 0;
        qint64 outputDropped = 0;
        qint64 decoderDropped = 0;
    };
    FrameCounts Counts() const;
    // A libmpv property read as a number (e.g. "audio-pts"), NAN when it has none now.
    double NumberProperty(const char* name) const;

    VideoSurface* surface() const { return mSurface; }
    TransportBar* transportBar() const { return mTransport; }

signals:
    // A new video frame was painted; `frame` is its position in frames.
    void FramePainted(double frame);

private:
    struct Bridge;
    // Progress of the loadfile that SetMediaFile waits for.
    struct LoadOutcome {
        QString path;
        int64_t entryId = -1;
        bool started = false;
        bool loaded = false;
        // Tells this load's replies from those of one given up on.
        uint64_t number = 0;
        // What the loaded file holds, asked for when it has loaded.
        int repliesDue = 0;
        bool probed = false;
        bool video = false;
        int rotation = 0; // clockwise, as its display matrix says
        double duration = 0;
        double fps = 0;
        QByteArray format; // libmpv's name of the container
        bool ended = false;
        int error = 0;
    };

    // Replies to commands of their own; a load's are numbered from 8 up.
    enum CommandReply : uint64_t { StepReply = 1, OverlayReply, VisibilityReply };

    MpvPlayer(QWidget* parent, const MpvFunctions& functions);
    bool initialise(const Options& options, QString* error);
    QString mpvError(int code) const;

    void processEvents();
    void handleEvent(const mpv_event& event, LoadOutcome* load);
    // Asks libmpv what a loaded file holds, without waiting for the answers;
    // answered() takes each reply to the load, probed() all the answers.
    void probe(LoadOutcome* load);
    void answered(const mpv_event& reply, LoadOutcome* load);
    void probed(LoadOutcome* load);
    // After playback restarted: ends a seek (or load) whose frame is painted.
    void settleSeek();
    void renderUpdate();
    // Renders a waiting frame, or with `force` the current picture again;
    // false when nothing was rendered.
    bool render(bool force);
    double readTimePos() const;
    double frameTime(int64_t targetTime);
    double frameRate() const;
    void unload();
    void forgetFile();
    void updateState();
    void setPaintedTime(double seconds);
    void seekToTime(double seconds);
    void seekToFrame(double frame);
    void checkSteadyRate();
    void setPause(bool pause);

    // Frame steps, speed and ranges (MpvPlayerReview.cpp).
    // A command given while libmpv steps a frame (or, for a step, while a
    // seek is under way) waits for it; `steps` is 0 for any but a step.
    struct Command {
        int steps = 0;
        std::function<void()> run;
    };
    bool later(Command command);
    void runQueued();
    void step(int steps);
    // A new frame has been painted: a step is over once libmpv has paused
    // again; after the frame's signals a range may end and queued commands run.
    void noteFrame();
    void afterFrame();
    void stepOver();
    void endRange();

    // The captions over the picture (MpvPlayerOverlay.cpp).
    void refreshOverlay(double frame);
    void overlayReplied(const mpv_event& reply);
    // Draws the paused picture again for captions that came during a seek or step.
    void redrawOverlay();
    void sendOverlayVisibility();

    // A copy of the library's functions, which the player may outlive.
    std::unique_ptr<const MpvFunctions> mMpv;
    std::unique_ptr<Bridge> mBridge;
    mpv_handle* mHandle = nullptr;
    mpv_render_context* mRender = nullptr;
    VideoSurface* mSurface = nullptr;
    TransportBar* mTransport = nullptr;

    QString mMediaFile;
    int64_t mEntryId = -1;
    mutable double mFps = 0;
    double mSeekMargin = 3;
    double mDuration = 0;
    bool mPause = true;
    bool mIdle = true;
    bool mEof = false;
    int mState = Stopped;

    // Time position of the frame last painted; the frame number follows from
    // it and the frame rate, which an Ogg file reveals only after decoding.
    double mPaintedTime = 0;
    // False while the frame on screen is a paused seek's, whose position
    // the restart event brings; mPaintedTime is still the frame before.
    bool mPaintedTimeKnown = true;
    // A frame whose time position was certain, and when it was due on screen;
    // valid until a seek, a load or Play starts the display times afresh.
    struct Reference {
        bool valid = false;
        int64_t targetTime = 0;
        double time = 0;
    } mReference;
    // A seek (or load) runs until its frame is painted after libmpv has
    // restarted playback; before the restart the position is the target.
    bool mSeekPending = false;
    bool mRestartSeen = false;
    bool mPaintedSinceSeek = false;
    // Numbers the loads from 1, so that replies to one given up on are told apart.
    uint64_t mLoads = 0;
    // Frames painted while playing since the last load, seek or Play; the
    // decoder's rate estimate covers the last ten of them.
    int mPlayedFrames = 0;
    bool mVariableRate = false;
    qint64 mFramesRendered = 0;

    // The speed asked for, and the one libmpv reports it plays at; frames
    // follow each other by their duration over the latter.
    double mSpeed = 1.0;
    double mPlaySpeed = 1.0;
    // libmpv plays one frame for a step forward, unpaused meanwhile; the
    // player stays paused throughout for the rest of the program.
    bool mStepping = false;
    bool mStepPainted = false;
    QList<Command> mQueued;
    // Landing: paused on its last frame, which a frame libmpv still hands
    // over is not allowed to replace until the next command.
    enum class Range { None, Playing, Landing };
    Range mRange = Range::None;
    double mRangeEnd = 0;

    OverlayTrack mOverlay;
    bool mOverlayVisible = false;
    // A track of ours is loaded for this file; commands on it or on its
    // visibility under way; the captions or the frame changed meanwhile.
    bool mOverlayTrack = false;
    int mOverlayBusy = 0;
    bool mOverlayStale = false;
    // The captions changed while a seek or step went on: its frame is drawn again after it.
    bool mOverlayRedrawDue = false;
    // A load of the track overlapped a seek or a step: libmpv may then not
    // draw it on the frame reached, so it is loaded again once that is over.
    bool mOverlayReloadDue = false;
    std::unique_ptr<QTemporaryDir> mOverlayDir;

    // The render target: 64-byte aligned rows, the alignment libmpv's
    // software renderer works fastest with.
    std::unique_ptr<unsigned char, void (*)(void*)> mBuffer;
    QSize mBufferSize;
    qsizetype mStride = 0;
    QImage mImage;
};
