#pragma once
// The real program as a child process on the private X server, with
// settings, data and home folders of its own: by default a language already
// chosen, so that the main window opens without asking; `Fresh` starts with
// no settings at all. Its windows are found with xdotool.
#include "app/StartupTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

class ChildProgram {
public:
    enum Settings { LanguageChosen, Fresh };

    ChildProgram() = default;
    // Keeps its settings, data and home folder in `home`, which outlives it:
    // a program started later in the same place finds what this one left.
    explicit ChildProgram(const QString& home) : mHome(home) {}

    // `arguments` are handed to the program, which runs in `folder` when one
    // is given, with `variables` added to this process's environment.
    bool Start(const QString& executable, QString* error, Settings stored = LanguageChosen,
               const QStringList& arguments = {}, const QString& folder = {},
               const QProcessEnvironment& variables = {})
    {
        if (mHome.isEmpty() && !mDir.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        QFile settings(SettingsPath());
        for (const char* sub : {"config", "data", "state", "home"})
            QDir(Home()).mkpath(QString::fromLatin1(sub));
        if (stored == LanguageChosen) {
            if (!settings.open(QIODevice::WriteOnly)) {
                *error = settings.errorString();
                return false;
            }
            settings.write("[Settings]\nLanguage=ENGLISH\n");
            settings.close();
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Home() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Home() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), Home() + QStringLiteral("/state"));
        environment.insert(QStringLiteral("HOME"), Home() + QStringLiteral("/home"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(variables);
        mProcess.setProcessEnvironment(environment);
        mProcess.setProcessChannelMode(QProcess::MergedChannels);
        if (!folder.isEmpty())
            mProcess.setWorkingDirectory(folder);
        mProcess.start(executable, arguments);
        if (!mProcess.waitForStarted(60000)) {
            *error = mProcess.errorString();
            return false;
        }
        return true;
    }

    ~ChildProgram()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished(60000);
        }
    }

    // The visible windows of the program whose title matches `title`.
    QStringList Windows(const QString& title)
    {
        const ToolRun run = XDoTool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--pid"), QString::number(mProcess.processId()),
                                     QStringLiteral("--name"), title});
        return run.exitCode == 0 ? run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }

    // Waits for a window titled `title`; its id, or empty when the program
    // ended, a window titled `instead` came first, or none came at all.
    QString WaitForWindow(const QString& title, const QString& instead = {})
    {
        QString id;
        WaitFor([&] {
            if (mProcess.state() == QProcess::NotRunning)
                return true;
            id = Windows(title).value(0);
            return !id.isEmpty() || (!instead.isEmpty() && !Windows(instead).isEmpty());
        });
        return id;
    }

    // The settings file the program reads and writes.
    QString SettingsPath() const { return Home() + QStringLiteral("/config/Tavrel.ini"); }
    // A stored setting as the program last wrote it.
    QString Setting(const QString& key) const
    {
        return QSettings(SettingsPath(), QSettings::IniFormat).value(QStringLiteral("Settings/") + key).toString();
    }

    bool WaitForEnd() { return WaitFor([&] { return mProcess.state() == QProcess::NotRunning; }); }

    QProcess& Process() { return mProcess; }
    // What the program wrote, for a failure's message.
    std::string Output() { return QString::fromLocal8Bit(mProcess.readAll()).toStdString(); }
    // The folder that holds the program's own folders.
    QString Home() const { return mHome.isEmpty() ? mDir.path() : mHome; }

private:
    QString mHome;
    QTemporaryDir mDir;
    QProcess mProcess;
};

// Gives the program's window `id` the keyboard focus, then presses `keys`.
inline void Answer(const QString& id, const QStringList& keys)
{
    const ToolRun focus = XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
    ASSERT_EQ(focus.exitCode, 0) << focus.output.toStdString();
    const ToolRun press = XDoTool(QStringList{QStringLiteral("key")} + keys);
    ASSERT_EQ(press.exitCode, 0) << press.output.toStdString();
}
