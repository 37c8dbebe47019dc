#pragma once
// Test media made with ffmpeg at test time, and reading back which frame a
// picture shows. Every generated frame carries its own number as a barcode:
// on a green background, a row of 16 black-or-white cells with the number's
// bits (most significant first) above a row with the inverted bits. The
// number is also written in digits for people looking at screenshots.
#include <QImage>
#include <QString>

namespace TestVideo {

enum class Format {
    H264Mp4,   // H.264 in MP4, one keyframe every 250 frames, with an AAC sound track
    Mpeg4Avi,  // MPEG-4 Visual in AVI, a keyframe every 100 frames
    TheoraOgg, // Theora in Ogg, which has no container frame rate
};

// A short name of the format for test names and messages ("mp4", "avi", "ogg").
const char* FormatName(Format format);

// Path of a 320x240 video of `frames` frames at `fps`, generated on first use
// and cached for the rest of the test process. Empty when ffmpeg failed, with
// the reason in `error`.
QString Video(Format format, int fps, int frames, QString* error = nullptr);

// A sound file without video (a sine tone in Ogg Vorbis).
QString AudioOnly(QString* error = nullptr);
// A still picture (PNG) with the barcode of frame 0.
QString StillImage(QString* error = nullptr);
// A text file named like a video (.avi).
QString TextFileNamedAvi(QString* error = nullptr);

// Frame `frame` of `path` as ffmpeg decodes it, for comparing with a player.
QImage ExtractFrame(const QString& path, int frame, QString* error = nullptr);

// The frame number shown in `image`, or -1 when no readable barcode is in it.
// The video may be scaled and letterboxed anywhere in the image, as long as
// the picture is at least about 80x60 pixels and nothing else in the image
// is the background green.
int FrameNumberIn(const QImage& image);

} // namespace TestVideo
