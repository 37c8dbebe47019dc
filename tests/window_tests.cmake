# Tests of the main window and the start-up check.
cuewright_add_test(main_window_test window/frmMainTest.cpp)
cuewright_add_test(main_window_texts_test window/frmMainTextsTest.cpp window/StatusLinesTest.cpp)
cuewright_add_test(captioning_test window/frmMainTimingTest.cpp)
cuewright_add_test(video_rate_window_test window/frmMainVideoRateTest.cpp)
cuewright_add_test(caption_commands_test window/frmMainCaptionsTest.cpp)
cuewright_add_test(files_from_anywhere_test window/frmMainFilesTest.cpp)
cuewright_add_test(startup_check_test app/frmStartTest.cpp)
cuewright_add_test(file_dialogs_test dialogs/FileDialogsTest.cpp)
cuewright_add_test(font_command_test dialogs/FontCommandTest.cpp)
cuewright_add_test(undo_window_test window/UndoWindowTest.cpp)
cuewright_add_test(autosave_window_test window/AutosaveWindowTest.cpp)
cuewright_add_test(typed_caption_window_test window/TypedCaptionWindowTest.cpp)
# Autosaves that cannot be written, on file systems the test mounts in a
# mount namespace of its own, which its main enters first.
add_executable(autosave_failure_test window/AutosaveFailureTest.cpp support/PrivateMountsMain.cpp support/PrivateMounts.h)
target_link_libraries(autosave_failure_test PRIVATE cuewright_testsupport)
cuewright_test_headers(autosave_failure_test)
gtest_discover_tests(autosave_failure_test DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
