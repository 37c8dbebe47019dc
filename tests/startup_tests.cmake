# The start-up check on a real X server: the dialog answered with real keys,
# and the real program started where libmpv is there, broken or missing. Its
# own main starts a private Xvfb before the QApplication.
add_executable(startup_real_test app/StartupTestMain.cpp app/StartupTestSupport.h app/frmStartRealTest.cpp
    timing/XvfbServer.cpp timing/XvfbServer.h)
target_link_libraries(startup_real_test PRIVATE cuewright_gui GTest::gtest Qt6::Test)
target_include_directories(startup_real_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
gtest_discover_tests(startup_real_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
