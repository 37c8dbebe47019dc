# Sources of src/player: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/player/KeyframeIndex.cpp
    src/player/KeyframeIndex.h
    src/player/LibraryFile.cpp
    src/player/LibraryFile.h
    src/player/MpvFunctions.h
    src/player/MpvLibrary.cpp
    src/player/MpvLibrary.h
    src/player/OverlayCaptions.cpp
    src/player/OverlayCaptions.h
)
target_sources(cuewright_gui PRIVATE
    src/player/DeferredPlayer.cpp
    src/player/DeferredPlayer.h
    src/player/MediaPlayer.h
    src/player/MpvPlayer.cpp
    src/player/MpvPlayer.h
    src/player/MpvPlayerFrames.cpp
    src/player/MpvPlayerLoad.cpp
    src/player/MpvPlayerOverlay.cpp
    src/player/MpvPlayerReview.cpp
    src/player/NullPlayer.cpp
    src/player/NullPlayer.h
    src/player/TransportBar.cpp
    src/player/TransportBar.h
    src/player/VideoSurface.cpp
    src/player/VideoSurface.h
)
