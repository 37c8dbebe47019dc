# The real-window test: real libmpv player, real X11 input on a private Xvfb.
# It has its own main, which starts that server before the QApplication, so it
# does not use the shared test main (nor its offscreen platform).
add_executable(real_window_test timing/RealWindowTest.cpp timing/XvfbServer.cpp timing/XvfbServer.h
    support/TestVideo.cpp support/TestVideo.h support/ScriptedPrompter.h)
target_link_libraries(real_window_test PRIVATE cuewright_gui GTest::gtest Qt6::Test)
target_include_directories(real_window_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
gtest_discover_tests(real_window_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
