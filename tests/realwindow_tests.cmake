# Tests on a real X server: real X11 input on a private Xvfb. Their own main
# starts that server before the QApplication, so they do not use the shared
# test main (nor its offscreen platform).
add_library(cuewright_xvfbmain STATIC support/XvfbMain.cpp support/XvfbMain.h
    timing/XvfbServer.cpp timing/XvfbServer.h)
target_link_libraries(cuewright_xvfbmain PUBLIC cuewright_gui GTest::gtest Qt6::Test)
target_include_directories(cuewright_xvfbmain PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
cuewright_test_headers(cuewright_xvfbmain)

# Real-window tests: the whole window with the real libmpv player.
add_library(cuewright_realwindow STATIC support/RealWindow.cpp support/RealWindow.h
    support/TestVideo.cpp support/TestVideo.h support/ScriptedPrompter.h)
target_link_libraries(cuewright_realwindow PUBLIC cuewright_xvfbmain)
target_include_directories(cuewright_realwindow PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
cuewright_test_headers(cuewright_realwindow)

# cuewright_add_realwindow_test(name sources...): one such program, its cases
# registered with CTest under the label "realwindow"; the target
# realwindow_tests builds them all (`ninja realwindow_tests && ctest -L
# realwindow` after a change of the player or the timing).
add_custom_target(realwindow_tests)
function(cuewright_add_realwindow_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE cuewright_realwindow)
    cuewright_test_headers(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 LABELS realwindow)
    add_dependencies(realwindow_tests ${name})
endfunction()

cuewright_add_realwindow_test(real_window_test window/RealWindowTest.cpp)
cuewright_add_realwindow_test(real_window_commands_test window/RealWindowCommandsTest.cpp)
cuewright_add_realwindow_test(real_window_keyboard_test window/RealWindowKeyboardTest.cpp)
cuewright_add_realwindow_test(real_window_input_test window/RealWindowInputTest.cpp)
cuewright_add_realwindow_test(real_window_video_rate_test window/RealWindowVideoRateTest.cpp)
cuewright_add_realwindow_test(real_window_undo_test window/RealWindowUndoTest.cpp)
cuewright_add_realwindow_test(real_window_rotation_test window/RealWindowRotationTest.cpp)
cuewright_add_realwindow_test(real_window_waveform_test window/RealWindowWaveformTest.cpp)

# The Language and Encoding dialog with real keys and pointer.
add_executable(language_dialog_real_test app/StartupTestSupport.h dialogs/frmLanguageRealTest.cpp
    support/FakePlayer.h support/LanguageDialogAnswer.h)
target_link_libraries(language_dialog_real_test PRIVATE cuewright_xvfbmain)
cuewright_test_headers(language_dialog_real_test)
gtest_discover_tests(language_dialog_real_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# Text pasted into the Add and Edit boxes with real keys.
add_executable(real_window_paste_test app/StartupTestSupport.h window/RealWindowPasteTest.cpp support/FakePlayer.h
    support/ModalAnswer.h)
target_link_libraries(real_window_paste_test PRIVATE cuewright_xvfbmain)
cuewright_test_headers(real_window_paste_test)
gtest_discover_tests(real_window_paste_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# The Help menu, the logo and the About box with real clicks and keys.
add_executable(help_real_test app/StartupTestSupport.h dialogs/HelpRealTest.cpp support/FakePlayer.h
    support/ModalAnswer.h support/RecordingOpener.h)
target_link_libraries(help_real_test PRIVATE cuewright_xvfbmain)
cuewright_test_headers(help_real_test)
gtest_discover_tests(help_real_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# The program's questions answered by their buttons' access keys, with real keys.
add_executable(message_keys_real_test app/StartupTestSupport.h window/MessageKeysRealTest.cpp support/FakePlayer.h
    support/ModalAnswer.h support/ScriptedPrompter.h)
target_link_libraries(message_keys_real_test PRIVATE cuewright_xvfbmain)
cuewright_test_headers(message_keys_real_test)
gtest_discover_tests(message_keys_real_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# Subtitle files of other formats opened, saved as MicroDVD and read back by ffmpeg; the frame rate changed.
cuewright_add_realwindow_test(real_window_formats_test window/RealWindowFormatsTest.cpp)

# The caption table with real keys and pointer, against ffmpeg's reading of the saved file.
cuewright_add_realwindow_test(real_window_table_test window/RealWindowTableTest.cpp)

# Reviewing what was timed: Preview only, frame steps, nudges, speed, captions over the picture.
cuewright_add_realwindow_test(real_window_review_test window/RealWindowReviewTest.cpp)
