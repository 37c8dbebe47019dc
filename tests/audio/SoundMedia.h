#pragma once
// Sound for the tests of the waveform's engine, made with ffmpeg at test time:
// tone bursts at known times in silence, in the containers and codecs that
// videos carry, and files that are awkward on purpose. Also where ffmpeg
// itself hears the bursts, to compare with.
#include <QString>

#include <optional>
#include <ostream>
#include <vector>

namespace SoundMedia {

enum class Kind {
    AacMkv,    // AAC stereo in Matroska, with a small picture track
    Ac3Mp4,    // AC-3 5.1 in MP4
    OpusMp4,   // Opus stereo in MP4
    Mp3Mkv,    // MP3 stereo in Matroska
    VorbisOgg, // Vorbis stereo in Ogg, which has no index
    FlacMkv,   // FLAC mono in Matroska
    PcmWav,    // 16-bit PCM stereo in WAV
};
const char* KindName(Kind kind);
// How GoogleTest names a kind in its messages.
inline void PrintTo(Kind kind, std::ostream* out) { *out << KindName(kind); }

// The bursts of a file, in seconds: a 1 kHz tone at 0.8 of full scale in
// every channel from `start` to `end`, silence around them.
struct Burst {
    double start;
    double end;
};
// The bursts as made: 4 s of sound, bursts at 1.0-1.2 s and 2.5-2.6 s.
std::vector<Burst> MadeBursts();
QString Bursts(Kind kind, QString* error = nullptr);

// 5 s of AAC in Matroska or Opus in MP4 whose time stamps jump by one second
// at 2 s: bursts made at 1.0-1.2 s and 3.0-3.1 s, the second heard at 4.0 s.
QString GapInStamps(Kind kind, QString* error = nullptr);
// AC-3 in Matroska: 2 s at 48 kHz in 5.1 with a burst at 1.0-1.2 s, then 2 s
// at 32 kHz in stereo with a burst at 1.0-1.1 s of its own.
QString RateAndLayoutChange(QString* error = nullptr);
// 6 s of a tone in pink noise, the noise at its loudest near full scale: the
// codecs' own noise (AC-3's dither, AAC's noise substitution) at work.
QString Noise(Kind kind, QString* error = nullptr);
// A video without a sound track.
QString PictureOnly(QString* error = nullptr);
// 30 minutes of Opus in MP4 (a few seconds looped without encoding again), for
// work that is cancelled long before its end.
QString LongSound(QString* error = nullptr);

// Where ffmpeg's own decoding of the file hears sound above -20 dBFS, on the
// same clock as the player (its time stamps minus the file's start time).
std::optional<std::vector<Burst>> FfmpegBursts(const QString& path, QString* error = nullptr);

} // namespace SoundMedia
