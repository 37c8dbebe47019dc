# Tests of src/app.
cuewright_add_test(settings_test app/SettingsTest.cpp app/SettingsFormatTest.cpp)
cuewright_add_test(file_kinds_test app/FileKindsTest.cpp)
cuewright_add_test(window_layout_test app/WindowLayoutTest.cpp)
cuewright_add_test(desktop_integration_test app/DesktopIntegrationTest.cpp)
target_compile_definitions(desktop_integration_test PRIVATE CUEWRIGHT_DESKTOP_FILE="${CUEWRIGHT_DESKTOP_FILE}")
cuewright_add_test(bad_stored_files_test app/BadStoredFilesTest.cpp)
cuewright_add_test(open_document_test app/OpenDocumentTest.cpp support/RecordingOpener.h)
