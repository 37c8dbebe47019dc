# Sources of src/waveform: the strip that draws the sound under the picture
# and its pointer editing, a view of the caption document and an input of the
# captioning session.
target_sources(cuewright_gui PRIVATE
    src/waveform/CaptionBands.cpp
    src/waveform/CaptionBands.h
    src/waveform/PositionClock.cpp
    src/waveform/PositionClock.h
    src/waveform/StripEditing.cpp
    src/waveform/StripEditing.h
    src/waveform/TimeWindow.cpp
    src/waveform/TimeWindow.h
    src/waveform/WaveformStrip.cpp
    src/waveform/WaveformStrip.h
    src/waveform/SoundScale.cpp
    src/waveform/SoundScale.h
)
