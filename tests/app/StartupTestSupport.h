#pragma once
// What the start-up tests on a real X server share: xdotool and other tools run to completion.
#include "support/EventWait.h"
#include "support/XvfbMain.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <string>

struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Runs `program` with `arguments` to its end, the event loop turning
// meanwhile so that a window of this process can answer the input.
inline ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    ToolRun run;
    if (!tool.waitForStarted(60000)) {
        run.output = tool.errorString();
        return run;
    }
    WaitFor([&] { return tool.state() == QProcess::NotRunning; });
    run.output = QString::fromLocal8Bit(tool.readAll());
    if (tool.exitStatus() == QProcess::NormalExit)
        run.exitCode = tool.exitCode();
    return run;
}

// Runs xdotool with `arguments` to its end.
inline ToolRun XDoTool(const QStringList& arguments)
{
    return RunTool(QStringLiteral("xdotool"), arguments);
}

// The sizes of the icon the window with X id `window` carries for the desktop
// (_NET_WM_ICON), smallest first; none when it carries none. xprop, told to
// read the whole property, heads each size "Icon (W x H):".
inline QList<int> WindowIconSizes(const QString& window)
{
    const ToolRun icon = RunTool(QStringLiteral("xprop"), {QStringLiteral("-len"), QStringLiteral("4000000"),
                                                           QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ICON")});
    QList<int> sizes;
    const QRegularExpression heading(QStringLiteral("Icon \\((\\d+) x \\1\\):"));
    for (const QRegularExpressionMatch& size : heading.globalMatch(icon.output))
        sizes << size.captured(1).toInt();
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}
