# Sources of src/audio: Qt Core and FFmpeg's libraries, in a library of their
# own so that only what draws the sound loads FFmpeg.
target_sources(cuewright_audio PRIVATE
    src/audio/PeakCache.cpp
    src/audio/PeakCache.h
    src/audio/PeakEngine.cpp
    src/audio/PeakEngine.h
    src/audio/Peaks.cpp
    src/audio/Peaks.h
    src/audio/SliceBins.cpp
    src/audio/SliceBins.h
    src/audio/SlicePlan.cpp
    src/audio/SlicePlan.h
    src/audio/SoundFile.cpp
    src/audio/SoundFile.h
    src/audio/SoundInfo.h
)
