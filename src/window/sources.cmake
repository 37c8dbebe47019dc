# The main window: the view, and its wiring to the captioning session, the
# caption document and the player. Nothing outside this folder includes it.
target_sources(cuewright_gui PRIVATE
    src/window/frmMain.cpp
    src/window/frmMain.h
    src/window/frmMainAutosave.cpp
    src/window/frmMainCaptions.cpp
    src/window/frmMainCharset.cpp
    src/window/frmMainEdit.cpp
    src/window/frmMainFiles.cpp
    src/window/frmMainFont.cpp
    src/window/frmMainHelp.cpp
    src/window/frmMainKeys.cpp
    src/window/frmMainTexts.cpp
    src/window/frmMainTiming.cpp
    src/window/frmMainUi.cpp
    src/window/frmMainUi.h
    src/window/frmMainVideo.cpp
    src/window/MainWindowLayout.cpp
    src/window/MainWindowLayout.h
    src/window/MenuShortcuts.cpp
    src/window/MenuShortcuts.h
    src/window/RecentFilesMenu.cpp
    src/window/RecentFilesMenu.h
    src/window/ReadyToTime.cpp
    src/window/ReadyToTime.h
    src/window/SplitterStrip.h
    src/window/StatusLine.cpp
    src/window/StatusLine.h
    src/window/WaveformPane.cpp
    src/window/WaveformPane.h
)
