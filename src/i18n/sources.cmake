# Sources of src/i18n: core_sources link Qt Core only, gui_sources need widgets.
target_sources(cuewright_core PRIVATE
    src/i18n/Charsets.h
    src/i18n/Charsets.cpp
    src/i18n/StringTable.h
    src/i18n/StringTable.cpp
    src/i18n/StringTableData.h
    src/i18n/OwnTexts.h
    src/i18n/OwnTexts.cpp
    src/i18n/StringsEnglish.cpp
    src/i18n/StringsSpanish.cpp
    src/i18n/StringsDutch.cpp
    src/i18n/StringsGreek.cpp
    src/i18n/StringsItalian.cpp
    src/i18n/LanguageNames.h
    src/i18n/LanguageNames.cpp
    src/i18n/LanguageDialogRules.h
    src/i18n/LanguageDialogRules.cpp
    src/i18n/LanguageState.cpp
    src/i18n/LanguageState.h
    src/i18n/AccessKeys.h
    src/i18n/AccessKeys.cpp
)
target_sources(cuewright_gui PRIVATE
)
