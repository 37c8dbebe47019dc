# Tests of src/audio: the peaks, slices and cache without a decoder, then the
# engine on media that ffmpeg makes at test time.
cuewright_add_test(audio_peaks_test audio/PeaksTest.cpp audio/PeakCacheTest.cpp)
target_link_libraries(audio_peaks_test PRIVATE cuewright_audio)
cuewright_add_test(audio_decoding_test audio/SoundDecodingTest.cpp audio/PeakEngineTest.cpp
    audio/EngineRun.h audio/SoundMedia.cpp audio/SoundMedia.h)
target_link_libraries(audio_decoding_test PRIVATE cuewright_audio)
