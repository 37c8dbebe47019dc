# Tests of src/captions.
cuewright_add_test(captions_line_test captions/CaptionLineTest.cpp captions/CaptionEdgesTest.cpp)
cuewright_add_test(captions_model_test captions/CaptionListModelTest.cpp captions/CaptionsOnScreenTest.cpp
    captions/OverlayListTest.cpp)
cuewright_add_test(caption_rules_test captions/ReaderTextTest.cpp captions/RuleCheckTest.cpp)
cuewright_add_test(caption_table_test captions/CaptionTableModelTest.cpp captions/CaptionTableMarksTest.cpp
    captions/CaptionTableFixture.h)
cuewright_add_test(captions_file_test captions/CaptionFileLoadTest.cpp captions/CaptionFileSaveTest.cpp
    captions/TextEncodingTest.cpp captions/SubRipTest.cpp)
cuewright_add_test(captions_formats_test captions/SubRipReaderTest.cpp captions/WebVttTest.cpp
    captions/SubStationReaderTest.cpp captions/SubtitleKindTest.cpp captions/RateConversionTest.cpp
    captions/FormatRoundTripTest.cpp)
cuewright_add_test(caption_charset_test window/frmMainCharsetTest.cpp)
cuewright_add_test(captions_change_test captions/CaptionChangeTest.cpp)
cuewright_add_test(autosave_test captions/AutosaveTest.cpp)
cuewright_add_test(caption_document_test captions/CaptionDocumentTest.cpp)
cuewright_add_test(bad_input_window_test window/BadInputWindowTest.cpp)
# The save steps under a file size limit, in a process of their own.
add_executable(save_under_limit_helper captions/SaveUnderLimitHelper.cpp captions/BadSaveSteps.h support/FakePlayer.h)
target_link_libraries(save_under_limit_helper PRIVATE cuewright_gui GTest::gtest)
target_include_directories(save_under_limit_helper PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(bad_input_window_test PRIVATE
    CUEWRIGHT_SAVE_UNDER_LIMIT_HELPER="$<TARGET_FILE:save_under_limit_helper>")
add_dependencies(bad_input_window_test save_under_limit_helper)

# The safe writes on a full disk (a tmpfs in the program's own mount namespace).
add_executable(full_disk_write_test captions/FullDiskWriteTest.cpp support/PrivateMountsMain.cpp support/PrivateMounts.h)
target_link_libraries(full_disk_write_test PRIVATE cuewright_testsupport)
cuewright_test_headers(full_disk_write_test)
gtest_discover_tests(full_disk_write_test DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
