# Tests of the main window and the start-up check.
cuewright_add_test(main_window_test app/frmMainTest.cpp)
cuewright_add_test(main_window_texts_test app/frmMainTextsTest.cpp)
cuewright_add_test(captioning_test timing/frmMainTimingTest.cpp)
cuewright_add_test(video_rate_window_test timing/frmMainVideoRateTest.cpp)
cuewright_add_test(caption_commands_test captions/frmMainCaptionsTest.cpp)
cuewright_add_test(startup_check_test app/frmStartTest.cpp)
cuewright_add_test(file_dialogs_test dialogs/FileDialogsTest.cpp)
cuewright_add_test(font_command_test dialogs/FontCommandTest.cpp)
