# Sources of src/dialogs: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/dialogs/Addresses.h
    src/dialogs/FontChoice.cpp
    src/dialogs/FontChoice.h
)
target_sources(cuewright_gui PRIVATE
    src/dialogs/FontDialog.h
    src/dialogs/frmFont.cpp
    src/dialogs/frmFont.h
)
