#pragma once
// The captions a player draws over the picture, and the part of them that is
// handed to libmpv's subtitle renderer at a time, written as SubRip text.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A caption over the picture: on screen from frame `start` until frame `end`
// appears, as a MicroDVD line {start}{end} plays. A line feed in `text`
// breaks the line; SubRip's tags (<i>, <b> ...) and libass's {\...}
// overrides act as they do in any SubRip file.
struct OverlayCaption {
    qint64 start = 0;
    qint64 end = 0;
    QString text;
    bool operator==(const OverlayCaption&) const = default;
};

// SubRip text of `captions` at `fps` frames a second, in their order, for a
// renderer that shows a cue from its start up to, not including, its end:
// each time is the frame's own time rounded down to the millisecond, so that
// frame `start` is the first to show the caption and frame `end` the first
// without it. Captions without text or frames are left out. Each cue's text
// is one line, its breaks written \N, so that no text ends a cue early.
QByteArray SubRipText(const QList<OverlayCaption>& captions, double fps);

// The captions over the picture and the excerpt of them that libmpv holds:
// libmpv loads a subtitle track on its core thread, playback waiting, and a
// thousand captions load in 15 to 20 ms where 32,767 hold the picture for a
// tenth of a second or more (see docs/player.md). So it is given the
// captions about the frame on screen and given the next excerpt well before
// playback reaches the end of the one it has.
class OverlayTrack {
public:
    // At most this many captions go into one excerpt.
    static constexpr int kMostCaptions = 1000;
    // An excerpt reaches this far before and after the frame it is made for,
    // in seconds, unless that would hold more than kMostCaptions.
    static constexpr double kSecondsBefore = 30;
    static constexpr double kSecondsAfter = 120;

    void SetCaptions(const QList<OverlayCaption>& captions);
    const QList<OverlayCaption>& Captions() const { return mCaptions; }

    // The SubRip text libmpv is to be given for showing frame `frame` at
    // `fps`, or nothing while what it was given last still serves: the
    // captions have not changed and the frame lies in the excerpt's first
    // part (it reaches a quarter of its length after it beyond the frame).
    // An empty text means that no caption lies about the frame.
    std::optional<QByteArray> Update(double frame, double fps);
    // libmpv holds nothing of it any more (a new video, a failed load).
    void Forget();

    // The frames the last excerpt was made for, from and up to.
    qint64 ExcerptFrom() const { return mFrom; }
    qint64 ExcerptTo() const { return mTo; }

private:
    bool Serves(double frame, double fps) const;

    QList<OverlayCaption> mCaptions;
    bool mChanged = true;
    std::optional<QByteArray> mGiven;
    double mFps = 0;
    qint64 mFrom = 0;
    qint64 mTo = 0;
    qint64 mRenewAt = 0;
};
