// GoogleTest main for every test program: a QApplication on the offscreen
// platform (unless the caller chose another), and a settings folder of its own
// so that no test reads or writes the user's settings.
#include "support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestEnvironment environment;

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
