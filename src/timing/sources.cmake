# Sources of src/timing: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/timing/CaptionSheet.h
    src/timing/CaptioningSession.cpp
    src/timing/CaptioningSession.h
    src/timing/FrameMath.cpp
    src/timing/FrameMath.h
    src/timing/FrameRate.cpp
    src/timing/FrameRate.h
    src/timing/TimeText.cpp
    src/timing/TimeText.h
    src/timing/TimingRules.cpp
    src/timing/TimingRules.h
    src/timing/HeldKeys.cpp
    src/timing/HeldKeys.h
    src/timing/KeyRules.cpp
    src/timing/KeyRules.h
)
target_sources(cuewright_gui PRIVATE
    src/timing/KeyClassifier.cpp
    src/timing/KeyClassifier.h
    src/timing/X11AutoRepeat.cpp
    src/timing/X11AutoRepeat.h
)
