#include "player/KeyframeIndex.h"

#include <QFile>

namespace keyframeindex {

namespace {

// Enough for the header, the Segment's start and the SeekHead before the
// first Cluster, as muxers write them (ffmpeg and mkvmerge reserve a few
// hundred bytes to a few KiB for it).
constexpr qint64 kHeadBytes = 64 * 1024;

} // namespace

bool MatroskaNamesCues(const QByteArray& head)
{
    // EBML magic, then a Seek entry whose SeekID (0x53AB, one byte of
    // size: 4) is the Cues element's ID 0x1C53BB6B.
    static const QByteArray ebml("\x1A\x45\xDF\xA3", 4);
    static const QByteArray cuesSeekId("\x53\xAB\x84\x1C\x53\xBB\x6B", 7);
    return head.startsWith(ebml) && head.contains(cuesSeekId);
}

bool Lists(const QByteArray& format, const QString& path)
{
    if (format == "mov,mp4,m4a,3gp,3g2,mj2" || format == "avi")
        return true;
    // libmpv's own Matroska demuxer calls it "mkv"; FFmpeg's, "matroska,webm".
    if (format != "mkv" && format != "matroska,webm")
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && MatroskaNamesCues(file.read(kHeadBytes));
}

} // namespace keyframeindex
