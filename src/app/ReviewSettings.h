#pragma once
// What the user chose for reviewing the timing, remembered across starts: the
// length of an edge's replay and whether the captions show over the picture.
namespace settings {

// The replays' lengths offered, in seconds; the design's is 1.
inline constexpr double kReplaySecondsChoices[] = {0.5, 1, 2, 3, 5};
inline constexpr double kDefaultReplaySeconds = 1;

// The stored length when it is one of the choices, else the design's.
double ReadReplaySeconds();
void SaveReplaySeconds(double seconds);
// Off unless the user turned it on.
bool ReadOverlayCaptions();
void SaveOverlayCaptions(bool shown);

} // namespace settings
