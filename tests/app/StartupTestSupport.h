#pragma once
// What the start-up tests on a real X server share: xdotool and other tools run to completion.
#include "support/EventWait.h"
#include "support/XvfbMain.h"

#include <QProcess>
#include <QStringList>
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
