# Sources of src/timing: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/timing/FrameMath.cpp
    src/timing/FrameMath.h
    src/timing/FrameRate.cpp
    src/timing/FrameRate.h
    src/timing/LibraryFile.cpp
    src/timing/LibraryFile.h
    src/timing/MpvFunctions.h
    src/timing/MpvLibrary.cpp
    src/timing/MpvLibrary.h
    src/timing/HeldKeys.cpp
    src/timing/HeldKeys.h
    src/timing/KeyRules.cpp
    src/timing/KeyRules.h
)
target_sources(cuewright_gui PRIVATE
    src/timing/DeferredPlayer.cpp
    src/timing/DeferredPlayer.h
    src/timing/MediaPlayer.h
    src/timing/MpvPlayer.cpp
    src/timing/MpvPlayer.h
    src/timing/MpvPlayerFrames.cpp
    src/timing/MpvPlayerLoad.cpp
    src/timing/NullPlayer.cpp
    src/timing/NullPlayer.h
    src/timing/TransportBar.cpp
    src/timing/TransportBar.h
    src/timing/VideoSurface.cpp
    src/timing/VideoSurface.h
)
