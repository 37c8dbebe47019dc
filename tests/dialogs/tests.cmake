# Tests of src/dialogs.
cuewright_add_test(free_memory_test dialogs/FreeMemoryTest.cpp)
cuewright_add_test(readme_location_test dialogs/ReadmeLocationTest.cpp)
target_compile_definitions(readme_location_test PRIVATE
    CUEWRIGHT_PROGRAM="$<TARGET_FILE:cuewright>"
    CUEWRIGHT_SOURCE_README="${PROJECT_SOURCE_DIR}/Readme.txt"
    CUEWRIGHT_BINARY_DIR="${PROJECT_BINARY_DIR}"
    CUEWRIGHT_CMAKE="${CMAKE_COMMAND}")
add_dependencies(readme_location_test cuewright)
cuewright_add_test(help_commands_test dialogs/HelpCommandsTest.cpp dialogs/AboutBoxTest.cpp
    support/RecordingOpener.h support/ModalAnswer.h)
cuewright_add_test(font_dialog_test dialogs/frmFontTest.cpp)
cuewright_add_test(language_dialog_test dialogs/frmLanguageTest.cpp dialogs/WorkingCharsetTest.cpp)
cuewright_add_test(timing_rules_dialog_test dialogs/TimingRulesDialogTest.cpp)
