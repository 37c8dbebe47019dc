# Tests of src/app.
cuewright_add_test(settings_test app/SettingsTest.cpp app/DurationLimitsTest.cpp app/SettingsFormatTest.cpp)
cuewright_add_test(file_kinds_test app/FileKindsTest.cpp)
cuewright_add_test(window_layout_test app/WindowLayoutTest.cpp)
cuewright_add_test(desktop_integration_test app/DesktopIntegrationTest.cpp)
target_compile_definitions(desktop_integration_test PRIVATE CUEWRIGHT_DESKTOP_FILE="${CUEWRIGHT_DESKTOP_FILE}")
cuewright_add_test(bad_stored_files_test app/BadStoredFilesTest.cpp)
cuewright_add_test(open_document_test app/OpenDocumentTest.cpp support/RecordingOpener.h)
# The test programs that open real dialogs or store settings, run with a
# configuration folder of their own that must stay empty.
cuewright_add_test(private_configuration_test app/PrivateConfigurationTest.cpp)
target_compile_definitions(private_configuration_test PRIVATE
    CUEWRIGHT_FILE_DIALOGS_TEST="$<TARGET_FILE:file_dialogs_test>"
    CUEWRIGHT_SETTINGS_TEST="$<TARGET_FILE:settings_test>"
    CUEWRIGHT_HELP_COMMANDS_TEST="$<TARGET_FILE:help_commands_test>")
add_dependencies(private_configuration_test file_dialogs_test settings_test help_commands_test)
