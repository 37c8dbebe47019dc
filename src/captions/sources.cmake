# Sources of src/captions: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/captions/CaptionLine.h
    src/captions/CaptionLine.cpp
    src/captions/CaptionListModel.h
    src/captions/CaptionListModel.cpp
    src/captions/ReaderText.h
    src/captions/ReaderText.cpp
    src/captions/RuleCheck.h
    src/captions/RuleCheck.cpp
    src/captions/ProblemRows.h
    src/captions/ProblemRows.cpp
    src/captions/RuleTexts.h
    src/captions/RuleTexts.cpp
    src/captions/CaptionTableModel.h
    src/captions/CaptionTableModel.cpp
    src/captions/CaptionChange.h
    src/captions/CaptionChange.cpp
    src/captions/CaptionFile.h
    src/captions/CaptionFile.cpp
    src/captions/SubRip.h
    src/captions/SubRip.cpp
    src/captions/TextEncoding.h
    src/captions/TextEncoding.cpp
    src/captions/TypedCaption.h
    src/captions/TypedCaption.cpp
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
