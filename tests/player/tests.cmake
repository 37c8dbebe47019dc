# Tests of src/player.
cuewright_add_test(mpv_player_test player/MpvPlayerTest.cpp player/MpvPlayerLoadTest.cpp player/MpvPlayerRotationTest.cpp
    player/MpvPlayerReviewTest.cpp player/MpvPlayerOverlayTest.cpp
    player/TestVideoTest.cpp player/MpvLibraryTest.cpp)
# libmpv's log of the player at work, each case alone on the machine.
add_executable(player_log_test player/MpvPlayerLogTest.cpp)
target_link_libraries(player_log_test PRIVATE cuewright_testsupport)
cuewright_test_headers(player_log_test)
gtest_discover_tests(player_log_test DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL TRUE)
cuewright_add_test(library_file_test player/LibraryFileTest.cpp)
cuewright_add_test(overlay_captions_test player/OverlayCaptionsTest.cpp)
cuewright_add_test(deferred_player_test player/DeferredPlayerTest.cpp)
cuewright_add_test(keyframe_index_test player/KeyframeIndexTest.cpp)

# Shared libraries named libmpv.so.2 that are not libmpv. No soname, so that
# loaded by path beside the real libmpv they never stand in for it.
foreach(kind not partly)
    add_library(${kind}_mpv SHARED player/NotMpv.cpp)
    set_target_properties(${kind}_mpv PROPERTIES OUTPUT_NAME mpv PREFIX lib SUFFIX .so.2 NO_SONAME ON
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${kind}-mpv)
endforeach()
target_compile_definitions(partly_mpv PRIVATE PARTLY_MPV)
target_compile_definitions(mpv_player_test PRIVATE
    CUEWRIGHT_NOT_MPV_LIBRARY="$<TARGET_FILE:not_mpv>"
    CUEWRIGHT_PARTLY_MPV_LIBRARY="$<TARGET_FILE:partly_mpv>")
add_dependencies(mpv_player_test not_mpv partly_mpv)
cuewright_add_test(bad_video_window_test player/BadVideoWindowTest.cpp)
target_compile_definitions(library_file_test PRIVATE
    CUEWRIGHT_NOT_MPV_LIBRARY="$<TARGET_FILE:not_mpv>"
    CUEWRIGHT_PARTLY_MPV_LIBRARY="$<TARGET_FILE:partly_mpv>")
add_dependencies(library_file_test not_mpv partly_mpv)
