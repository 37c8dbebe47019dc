# Sources of src/app: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/app/Addresses.h
    src/app/DurationLimits.h
    src/app/DurationLimits.cpp
    src/app/ReviewSettings.h
    src/app/ReviewSettings.cpp
    src/app/FailureRecord.h
    src/app/FailureRecord.cpp
    src/app/FileKinds.h
    src/app/FileKinds.cpp
    src/app/FileNames.h
    src/app/FileNames.cpp
    src/app/FileSizeSignal.h
    src/app/FileSizeSignal.cpp
    src/app/RecentFiles.h
    src/app/RecentFiles.cpp
    src/app/Settings.h
    src/app/Settings.cpp
    src/app/SettingsFormat.h
    src/app/SettingsFormat.cpp
    src/app/WindowLayout.h
    src/app/WindowLayout.cpp
)
target_sources(cuewright_gui PRIVATE
    src/app/frmStart.cpp
    src/app/frmStart.h
    src/app/OpenDocument.cpp
    src/app/OpenDocument.h
    src/app/ProgramIcon.h
    src/app/ProgramIcon.cpp
)
