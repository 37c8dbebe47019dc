# Tests of src/audio: the peaks, slices and cache without a decoder, then the
# engine on media that ffmpeg makes at test time.
cuewright_add_test(audio_peaks_test audio/PeaksTest.cpp audio/PeakCacheTest.cpp)
target_link_libraries(audio_peaks_test PRIVATE cuewright_audio)
