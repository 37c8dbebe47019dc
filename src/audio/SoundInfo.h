// What is known of a file's sound track before and after decoding it, and
// why a file gives no sound to show. Qt Core only.
#pragma once

#include <QString>

namespace audio {

enum class SoundError {
    None,
    FileMissing,      // no file at the path
    NotMedia,         // FFmpeg cannot read the file as media
    NoSound,          // a media file without a sound track, or with nothing in it
    CodecUnsupported, // a sound track that no decoder here reads
    DecodeFailed,     // the track's packets could not be decoded
};

struct SoundInfo {
    double seconds = 0; // the file's length on the player's clock, 0 when unknown
    int sampleRate = 0; // as the file announces them; the frames may change both
    int channels = 0;
    QString codec;      // FFmpeg's short name of the codec
};

} // namespace audio
