// How tall the strip draws the sound: the peaks are scaled so that the
// track's loud parts reach the strip's edges, whatever level it was recorded
// at, since a quiet recording drawn at full scale is a flat line to time
// against. The reference is a high share of the peaks (of 160 ms bins)
// rather than the very loudest, so that one click does not shrink the rest;
// near silence is lifted by at most kMostGain, so that hiss stays small.
#pragma once

namespace audio {
class Peaks;
}

namespace waveform {

class SoundScale {
public:
    // The share of the bins whose peaks lie within the reference.
    static constexpr double kShare = 0.995;
    // The level whose bins are counted: 160 ms, cheap to go through for hours of sound.
    static constexpr int kLevel = 2;
    // The quietest reference, in peak units of 127: about -36 dB of full scale.
    static constexpr int kQuietest = 2;
    static constexpr int kMostGain = 127 / kQuietest;

    // The peak (kQuietest..127) drawn at the strip's edges, from the part of
    // `peaks` decoded so far; 127 while nothing with sound is decoded.
    static int Reference(const audio::Peaks& peaks);
};

} // namespace waveform
