// The start-up dialog on a real X server, answered with real keys: which
// button Enter presses at first sight and after moving the focus.
#include "app/StartupTestSupport.h"
#include "app/frmStart.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The three numbers are totals expected once the keys have been handled, so a zero claims that
// this outcome did not happen at all.
struct KeyCase {
    const char* name;
    QStringList keys; // xdotool key names, pressed one after the other
    int exitClicks;
    int rejects;
    int ignores;
};

// GoogleTest finds this by argument lookup and prints the case by name in its messages, not as raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartupDialogRealTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(StartupDialogRealTest, KeysAtFirstSightPressTheRightButton)
{
    if (!RealWindowSkipReason().empty())
        GTEST_SKIP() << RealWindowSkipReason();
    const KeyCase& c = GetParam();

    frmStart start;
    int ignores = 0;
    // With `false` for the library the dialog stays open, and the callback counts uses of Ignore.
    start.Check(QStringLiteral("/nowhere/libmpv.so.2"), false, [&] { ++ignores; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start, 60000));
    // The later key command names no window, so its keys go to whichever window holds the X focus.
    const ToolRun focus = XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                   QString::number(start.winId())});
    ASSERT_EQ(focus.exitCode, 0) << focus.output.toStdString();
    // xdotool sees the focus on the server; Qt marks the window active only after handling the
    // event itself.
    ASSERT_TRUE(WaitFor([&] { return start.isActiveWindow(); }));

    QSignalSpy exitClicks(start.cmdExit, &QPushButton::clicked);
    QSignalSpy rejects(&start, &QDialog::rejected);
    const ToolRun keys = XDoTool(QStringList{QStringLiteral("key")} + c.keys);
    ASSERT_EQ(keys.exitCode, 0) << keys.output.toStdString();
    // Waiting for an outcome of either sort lets a wrong button fail on the counts below, not on a
    // timeout.
    ASSERT_TRUE(WaitFor([&] { return exitClicks.count() + rejects.count() + ignores > 0; }));
    Settle(200); // a second button must not follow
    EXPECT_EQ(exitClicks.count(), c.exitClicks);
    EXPECT_EQ(rejects.count(), c.rejects);
    EXPECT_EQ(ignores, c.ignores);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StartupDialogRealTest,
    ::testing::Values(KeyCase{"EnterPressesExit", {QStringLiteral("Return")}, 1, 0, 0},
                      KeyCase{"KeypadEnterPressesExit", {QStringLiteral("KP_Enter")}, 1, 0, 0},
                      KeyCase{"EscapeCancels", {QStringLiteral("Escape")}, 0, 1, 0},
                      KeyCase{"EnterOnIgnorePressesIgnore", {QStringLiteral("shift+Tab"), QStringLiteral("Return")},
                              0, 0, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace
