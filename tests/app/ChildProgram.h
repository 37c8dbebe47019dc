#pragma once
// The real program as a child process on the private X server, with
// settings, data and home folders of its own: by default a language already
// chosen, so that the main window opens without asking; `Fresh` starts with
// no settings at all. Its windows are found with xdotool. A program still
// running at the end has its windows closed and must then end with status 0,
// and whatever it wrote must hold no sanitizer report: both catch a sanitizer
// build's errors and leaks in the program, which a kill would hide.
#include "app/StartupTestSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <xcb/xcb.h>

// Asks the X window `id` to close, as a window manager's close button does.
inline void AskToClose(const QString& id)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* connection = x11->connection();
    const auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return found;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id.toUInt();
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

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
            // Again while it runs: closing one window may bring up the next.
            const bool ended = WaitFor([&] {
                for (const QString& id : Windows(QStringLiteral(".")))
                    AskToClose(id);
                return WaitFor([&] { return mProcess.state() == QProcess::NotRunning; }, 1000);
            });
            if (ended) {
                EXPECT_EQ(mProcess.exitStatus(), QProcess::NormalExit) << Output();
                EXPECT_EQ(mProcess.exitCode(), 0) << Output();
            } else {
                ADD_FAILURE() << "the program did not end when its windows were closed\n" << Output();
                Kill();
            }
        }
        const std::string output = Output();
        for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
            EXPECT_EQ(output.find(report), std::string::npos) << output;
    }

    // Ends the program at once, as a crash would.
    void Kill()
    {
        mProcess.kill();
        mProcess.waitForFinished(60000);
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
    // All that the program wrote so far, for a failure's message.
    std::string Output()
    {
        mOutput += mProcess.readAll();
        return QString::fromLocal8Bit(mOutput).toStdString();
    }
    // The folder that holds the program's own folders.
    QString Home() const { return mHome.isEmpty() ? mDir.path() : mHome; }

private:
    QString mHome;
    QTemporaryDir mDir;
    QProcess mProcess;
    QByteArray mOutput;
};

// Gives the program's window `id` the keyboard focus, then presses `keys`.
inline void Answer(const QString& id, const QStringList& keys)
{
    const ToolRun focus = XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
    ASSERT_EQ(focus.exitCode, 0) << focus.output.toStdString();
    const ToolRun press = XDoTool(QStringList{QStringLiteral("key")} + keys);
    ASSERT_EQ(press.exitCode, 0) << press.output.toStdString();
}
