// Main of the start-up tests on a real X server: starts a private Xvfb before
// the QApplication, which connects to it once; the programs these tests start
// inherit its display.
#include "app/StartupTestSupport.h"
#include "support/TestEnvironment.h"
#include "timing/XvfbServer.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

std::string gStartupSkipReason;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<XvfbServer> server;
    const bool listing = GTEST_FLAG_GET(list_tests);
    if (!listing) {
        std::string error;
        server = std::make_unique<XvfbServer>();
        if (!server->Start(&error))
            gStartupSkipReason = error;
        else if (XvfbServer::FindProgram("xdotool").empty())
            gStartupSkipReason = "xdotool is not installed (Debian package xdotool)";
    }
    qputenv("QT_QPA_PLATFORM", gStartupSkipReason.empty() && !listing ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    const TestEnvironment environment;
    return RUN_ALL_TESTS();
}
