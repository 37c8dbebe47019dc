# Sources of src/dialogs: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/dialogs/Addresses.h
    src/dialogs/FreeMemory.h
    src/dialogs/FreeMemory.cpp
    src/dialogs/ReadmeLocation.h
    src/dialogs/ReadmeLocation.cpp
)
target_sources(cuewright_gui PRIVATE
)
