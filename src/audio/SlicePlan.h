// The slices in which a sound track is decoded and the order in which they
// are handed out: a fixed grid over the track, so that the peaks do not
// depend on the number of threads; first the slices around the position on
// screen, then onwards to the end, then from the start, so that the file is
// read front to back with as few seeks as can be. Not thread-safe: its
// owner locks. Qt Core only.
#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace audio {

struct Slice {
    qint64 firstBin = 0;
    qint64 endBin = -1; // below 0: to the end of the track, however long it is
    friend bool operator==(const Slice&, const Slice&) = default;
};

class SlicePlan {
public:
    // Slices of `sliceSeconds` over `trackSeconds` (one slice when the length
    // is unknown), the last of them open-ended; `windowSeconds` around the
    // focus come first.
    SlicePlan(double trackSeconds, double sliceSeconds, double windowSeconds = 30);

    // From now on the slices around `seconds` come first.
    void SetFocus(double seconds);
    // The next slice to decode, or nothing once every slice was handed out.
    std::optional<Slice> Take();

    int Count() const { return int(mSlices.size()); }
    int Remaining() const { return int(mPending.size()); }
    const std::vector<Slice>& Slices() const { return mSlices; }

private:
    std::vector<Slice> mSlices;
    std::vector<int> mPending; // indexes into mSlices, the next one last
    double mWindowSeconds;
};

} // namespace audio
