#pragma once
// Test media made with ffmpeg at test time, and reading back which frame a
// picture shows. Every generated frame carries its own number as a barcode:
// on a green background, a row of 16 black-or-white cells with the number's
// bits (most significant first) above a row with the inverted bits. The
// number is also written in digits for people looking at screenshots.
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace TestVideo {

enum class Format {
    H264Mp4,   // H.264 in MP4, one keyframe every 250 frames, with an AAC sound track
    Mpeg4Avi,  // MPEG-4 Visual in AVI, a keyframe every 100 frames
    TheoraOgg, // Theora in Ogg, which has no container frame rate
    H264Mkv,   // the H.264 and AAC of H264Mp4 in Matroska, whose index lists each keyframe
};

// A short name of the format for test names and messages ("mp4", "avi", "ogg", "mkv").
const char* FormatName(Format format);

// A frame rate as ffmpeg takes it: 25, or 24000/1001 for 23.976.
struct Rate {
    int num = 25;
    int den = 1;
    Rate(int fps) : num(fps) {}
    Rate(int numerator, int denominator) : num(numerator), den(denominator) {}
    double Value() const { return double(num) / den; }
    // "25" or "24000/1001", as ffmpeg's options take it.
    QString Text() const;
    // "25" or "23.976", for test names ("23_976") and messages.
    QString Name() const;
};

// Path of a 320x240 video of `frames` frames at `fps`, generated on first use
// and cached for the rest of the test process, or for every test process
// of the run where CUEWRIGHT_TEST_MEDIA names a folder to share. Empty when
// ffmpeg failed, with the reason in `error`. Tests copy a video before
// changing it.
QString Video(Format format, Rate fps, int frames, QString* error = nullptr);

// An H.264 MP4 video without a steady frame rate: `frames` frames, the first
// third 1/30 s apart, the rest 1/15 s apart.
QString VariableRateVideo(int frames, QString* error = nullptr);

// Runs ffmpeg with `arguments` (after -nostdin -hide_banner -v error -y) and
// returns what it wrote on its standard output; nullopt, with the reason in
// `error`, when it could not run or failed.
std::optional<QByteArray> Ffmpeg(const QStringList& arguments, QString* error = nullptr);

// The start and end of each cue, in milliseconds, that ffmpeg reads from the
// subtitle input given by `input` (e.g. {"-i", path}); empty, with the reason
// in `error`, when ffmpeg fails.
std::vector<std::pair<qint64, qint64>> FfmpegCues(const QStringList& input, QString* error = nullptr);

// An H.264 MP4 as phones write it: 25 fps, its pictures stored turned and
// a display matrix that tells players to turn them `clockwise` degrees (90,
// 180 or 270) to show them upright. Turned so, each frame shows its number
// as Video() does, 320x240; unturned (or turned the wrong way) it reads as
// no number, or for 180 as another one. Empty, with the reason in `error`,
// for another angle or when ffmpeg failed.
QString RotatedVideo(int clockwise, int frames, QString* error = nullptr);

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

// `fileName` made by ffmpeg from `arguments` (the output path is appended),
// once per test process, or once per run in CUEWRIGHT_TEST_MEDIA, as the
// videos above are. Empty, with the reason in `error`, when ffmpeg failed.
QString Generated(const QString& fileName, const QStringList& arguments, QString* error = nullptr);

} // namespace TestVideo
