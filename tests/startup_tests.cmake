# The start-up check on a real X server: the dialog answered with real keys,
# and the real program started where libmpv is there, broken or missing. Its
# main starts a private Xvfb before the QApplication; xcb closes the program's
# windows as a window manager would.
add_executable(startup_real_test app/StartupTestSupport.h app/ChildProgram.h app/frmStartRealTest.cpp)
target_link_libraries(startup_real_test PRIVATE cuewright_xvfbmain PkgConfig::XCB)
cuewright_test_headers(startup_real_test)
gtest_discover_tests(startup_real_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# What the program tests start: the program itself, and the same program
# built to look for a libmpv file name that exists nowhere; not_mpv comes from
# timing/tests.cmake.
add_executable(cuewright_absent_mpv ${PROJECT_SOURCE_DIR}/src/main.cpp)
target_compile_definitions(cuewright_absent_mpv PRIVATE CUEWRIGHT_MPV_FILE_NAME="libcuewright-absent-mpv.so.2")
target_link_libraries(cuewright_absent_mpv PRIVATE cuewright_gui)
target_sources(startup_real_test PRIVATE app/ProgramProcess.h app/StartupProgramTest.cpp app/KilledProgramTest.cpp
    app/NoDesktopOpenerTest.cpp
    app/SettingsFileProgramTest.cpp
    support/TestVideo.cpp support/TestVideo.h)
target_compile_definitions(startup_real_test PRIVATE
    CUEWRIGHT_PROGRAM="$<TARGET_FILE:cuewright>"
    CUEWRIGHT_PROGRAM_WITHOUT_MPV="$<TARGET_FILE:cuewright_absent_mpv>"
    CUEWRIGHT_NOT_MPV_LIBRARY="$<TARGET_FILE:not_mpv>")
add_dependencies(startup_real_test cuewright cuewright_absent_mpv not_mpv)
