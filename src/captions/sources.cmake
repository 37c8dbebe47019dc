# Sources of src/captions: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/captions/CaptionLine.h
    src/captions/CaptionLine.cpp
    src/captions/CaptionListModel.h
    src/captions/CaptionListModel.cpp
    src/captions/CaptionChange.h
    src/captions/CaptionChange.cpp
    src/captions/CaptionFile.h
    src/captions/CaptionFile.cpp
    src/captions/SubRip.h
    src/captions/SubRip.cpp
    src/captions/StyleCodes.h
    src/captions/StyleCodes.cpp
    src/captions/CueText.h
    src/captions/CueText.cpp
    src/captions/OverrideTags.h
    src/captions/OverrideTags.cpp
    src/captions/SubRipReader.h
    src/captions/SubRipReader.cpp
    src/captions/WebVttReader.h
    src/captions/WebVttReader.cpp
    src/captions/WebVtt.h
    src/captions/WebVtt.cpp
    src/captions/TextEncoding.h
    src/captions/TextEncoding.cpp
    src/captions/Autosave.h
    src/captions/Autosave.cpp
    src/captions/AutosaveWriter.h
    src/captions/AutosaveWriter.cpp
)
target_sources(cuewright_gui PRIVATE
    src/captions/CaptionDocument.cpp
    src/captions/CaptionDocument.h
    src/captions/CaptionHistory.h
    src/captions/CaptionHistory.cpp
)
