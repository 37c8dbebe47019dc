# Sources of src/dialogs: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/dialogs/FreeMemory.h
    src/dialogs/FreeMemory.cpp
    src/dialogs/ReadmeLocation.h
    src/dialogs/ReadmeLocation.cpp
    src/dialogs/FontChoice.cpp
    src/dialogs/FontChoice.h
)
target_sources(cuewright_gui PRIVATE
    src/dialogs/TimingRulesDialog.cpp
    src/dialogs/TimingRulesDialog.h
    src/dialogs/frmAbout.cpp
    src/dialogs/HelpTexts.cpp
    src/dialogs/HelpTexts.h
    src/dialogs/frmAbout.h
    src/dialogs/frmFont.cpp
    src/dialogs/frmFont.h
    src/dialogs/frmFrameRate.cpp
    src/dialogs/frmFrameRate.h
    src/dialogs/frmLanguage.cpp
    src/dialogs/frmLanguage.h
    src/dialogs/frmReadme.cpp
    src/dialogs/frmReadme.h
    src/dialogs/OpenAddress.cpp
    src/dialogs/OpenAddress.h
    src/dialogs/LanguageDialog.cpp
    src/dialogs/LanguageDialog.h
    src/dialogs/modDialog.cpp
    src/dialogs/PreviewFontDialog.cpp
    src/dialogs/PreviewFontDialog.h
    src/dialogs/modDialog.h
)
# The About box's pictures (drawn by pictures/draw.sh).
qt_add_resources(cuewright_gui about_pictures PREFIX /about BASE src/dialogs/pictures FILES
    src/dialogs/pictures/top.png
    src/dialogs/pictures/corner.png
    src/dialogs/pictures/bottom.png
    src/dialogs/pictures/icon.png
)
