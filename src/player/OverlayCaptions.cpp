#include "player/OverlayCaptions.h"

#include <algorithm>
#include <cmath>

namespace {

// A frame's own time in whole milliseconds, rounded down: never later than
// the frame, and later than the frame before it (a frame lasts longer than a
// millisecond), whether libmpv rounds the frame's time or truncates it. Where
// the time is a whole number of milliseconds, a division that comes out a
// hair under it gives the millisecond before, which is as good.
qint64 Milliseconds(qint64 frame, double fps)
{
    return qint64(std::floor(double(frame) * 1000.0 / fps));
}

void AppendTime(QByteArray* out, qint64 ms)
{
    ms = std::max<qint64>(0, ms);
    const qint64 hours = ms / 3600000;
    out->append(QByteArray::number(hours).rightJustified(2, '0'));
    out->append(':');
    out->append(QByteArray::number(ms / 60000 % 60).rightJustified(2, '0'));
    out->append(':');
    out->append(QByteArray::number(ms / 1000 % 60).rightJustified(2, '0'));
    out->append(',');
    out->append(QByteArray::number(ms % 1000).rightJustified(3, '0'));
}

// The text as one line of a cue: line breaks become \N, carriage returns go.
// A line that reads like a cue's times would start a cue of its own in
// libmpv's reader; an empty override block in front, which draws nothing,
// keeps it text.
QByteArray CueText(const QString& text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size() + 8);
    for (const char c : utf8) {
        if (c == '\n')
            out.append("\\N");
        else if (c != '\r')
            out.append(c);
    }
    if (out.contains("-->"))
        out.prepend("{}");
    return out;
}

bool Shown(const OverlayCaption& caption)
{
    return caption.end > caption.start && !caption.text.trimmed().isEmpty();
}

} // namespace

QByteArray SubRipText(const QList<OverlayCaption>& captions, double fps)
{
    QByteArray out;
    if (!(fps > 0) || !std::isfinite(fps))
        return out;
    int number = 0;
    for (const OverlayCaption& caption : captions) {
        if (!Shown(caption))
            continue;
        // Blank, it would draw nothing.
        if (caption.text.trimmed().isEmpty())
            continue;
        const QByteArray text = CueText(caption.text);
        out.append(QByteArray::number(++number));
        out.append('\n');
        AppendTime(&out, Milliseconds(caption.start, fps));
        out.append(" --> ");
        AppendTime(&out, Milliseconds(caption.end, fps));
        out.append('\n');
        out.append(text);
        out.append("\n\n");
    }
    return out;
}

void OverlayTrack::SetCaptions(const QList<OverlayCaption>& captions)
{
    if (captions == mCaptions)
        return;
    mCaptions = captions;
    mChanged = true;
}

void OverlayTrack::Forget()
{
    mGiven.reset();
    mChanged = true;
}

bool OverlayTrack::Serves(double frame, double fps) const
{
    return !mChanged && fps == mFps && frame >= mFrom && frame < mRenewAt;
}

std::optional<QByteArray> OverlayTrack::Update(double frame, double fps)
{
    if (!(fps > 0) || !std::isfinite(frame) || Serves(frame, fps))
        return std::nullopt;
    const qint64 at = qint64(std::floor(frame));
    qint64 before = qint64(std::ceil(kSecondsBefore * fps));
    qint64 after = qint64(std::ceil(kSecondsAfter * fps));
    QList<OverlayCaption> excerpt;
    for (;;) {
        excerpt.clear();
        for (const OverlayCaption& caption : mCaptions)
            if (Shown(caption) && caption.end > at - before && caption.start < at + after)
                excerpt.append(caption);
        // Crowded: narrower, down to the frame itself.
        if (excerpt.size() <= kMostCaptions || (before <= 1 && after <= 1))
            break;
        before = std::max<qint64>(1, before / 2);
        after = std::max<qint64>(1, after / 2);
    }
    mFps = fps;
    mFrom = at - before;
    mTo = at + after;
    mRenewAt = at + std::max<qint64>(1, after - after / 4);
    mChanged = false;
    QByteArray text = SubRipText(excerpt, fps);
    if (mGiven && *mGiven == text)
        return std::nullopt;
    mGiven = text;
    return text;
}
