// The peaks of one slice of a sound track as it is decoded: each sample goes
// to the 10 ms bin that its time stamp names, so that a gap in the time
// stamps stays a gap and a slice's bins join the next slice's exactly.
// Samples outside the slice are dropped. Qt Core only.
#pragma once

#include "audio/Peaks.h"

#include <vector>

namespace audio {

class SliceBins {
public:
    // The bins [firstBin, endBin); endBin below 0 for a slice that runs to
    // the end of the track, however long it turns out to be.
    SliceBins(qint64 firstBin, qint64 endBin);

    // `count` mono samples at `sampleRate`, the first of them at `startSeconds`.
    // Returns false once a sample lay at or past the slice's end.
    bool Add(const float* samples, int count, double startSeconds, int sampleRate);

    qint64 FirstBin() const { return mFirst; }
    // The slice's planned end; the largest qint64 for a slice to the end.
    qint64 Limit() const { return mEnd; }
    // The end of the bins written so far (for a slice to the end, where its
    // sound stopped).
    qint64 EndBin() const { return mFirst + qint64(mMin.size()); }
    // The bins, 8-bit, from FirstBin() on.
    std::vector<PeakBin> Quantised() const;

private:
    qint64 mFirst;
    qint64 mEnd;
    std::vector<float> mMin;
    std::vector<float> mMax;
};

// A full-scale sample value (-1..1) as a bin's 8-bit value.
qint8 QuantisedPeak(float value);

} // namespace audio
