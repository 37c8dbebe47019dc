# The main window, the start-up check, the dialogs seam and the language state.
# frmMain is one class whose implementation is split by concern across folders.
target_sources(cuewright_gui PRIVATE
    src/app/FailureRecord.h
    src/app/frmMain.cpp
    src/app/frmMainControls.cpp
    src/app/frmMainFiles.cpp
    src/app/frmMain.h
    src/app/frmMainTexts.cpp
    src/app/frmStart.cpp
    src/app/frmStart.h
    src/app/MenuShortcuts.cpp
    src/app/MenuShortcuts.h
    src/app/SplitterStrip.h
    src/captions/frmMainCaptions.cpp
    src/captions/frmMainCharset.cpp
    src/captions/frmMainExport.cpp
    src/timing/frmMainTiming.cpp
    src/timing/frmMainVideoRate.cpp
    src/timing/X11AutoRepeat.cpp
    src/timing/X11AutoRepeat.h
    src/i18n/LanguageState.cpp
    src/i18n/LanguageState.h
    src/i18n/frmLanguage.cpp
    src/i18n/frmLanguage.h
    src/dialogs/modDialog.cpp
    src/dialogs/modDialog.h
    src/dialogs/OpenDocument.cpp
    src/dialogs/OpenDocument.h
    src/dialogs/frmAbout.cpp
    src/dialogs/frmAbout.h
    src/dialogs/frmMainHelp.cpp
    src/dialogs/frmMainFont.cpp
)
