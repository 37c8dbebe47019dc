// The main of every test program that needs a real X server: starts the
// private Xvfb before the QApplication, which connects to it once; programs
// the tests start inherit its display.
#include "support/XvfbMain.h"
#include "support/TestEnvironment.h"
#include "timing/XvfbServer.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
std::string gSkipReason;
std::string gDisplay;
} // namespace

const std::string& RealWindowSkipReason() { return gSkipReason; }
const std::string& RealWindowDisplay() { return gDisplay; }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<XvfbServer> server;
    const bool listing = GTEST_FLAG_GET(list_tests);
    if (!listing) {
        std::string error;
        server = std::make_unique<XvfbServer>();
        if (!server->Start(&error))
            gSkipReason = error;
        else if (XvfbServer::FindProgram("xdotool").empty())
            gSkipReason = "xdotool is not installed (Debian package xdotool)";
        else
            gDisplay = server->Display();
    }
    qputenv("QT_QPA_PLATFORM", gSkipReason.empty() && !listing ? "xcb" : "offscreen");
    QApplication app(argc, argv);

    const TestEnvironment environment;

    return RUN_ALL_TESTS();
}
