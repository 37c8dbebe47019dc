# Tests of src/waveform: the time window, the position clock and the pointer
# editing without a widget, then the strip drawing real sound.
cuewright_add_test(waveform_view_test waveform/TimeWindowTest.cpp waveform/PositionClockTest.cpp
    waveform/StripEditingTest.cpp)
cuewright_add_test(waveform_strip_test waveform/WaveformStripTest.cpp)
