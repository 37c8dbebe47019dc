// The real program started on the private X server: with libmpv there it
// opens the main window directly; with libmpv broken or missing it shows the
// start-up check, where Ignore (real keys) opens the main window and Exit ends
// the program with status 0. Files named on its command line open in the
// main window.
#include "app/StartupTestSupport.h"
#include "support/FileBytes.h"
#include "support/TestVideo.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

const QString kDialogTitle = QStringLiteral("^Missing File Detected$");
const QString kMainTitle = QStringLiteral("^Cuewright 1\\.0\\.0");

// Where the program finds libmpv.so.2 first.
enum class Library {
    System,    // the one installed
    NotElf,    // a file of that name that is no shared library
    NotMpv,    // a shared library of that name without libmpv's functions
};

// Asks the X window `id` to close, as a window manager's close button does.
void AskToClose(const QString& id)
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

// The program as a child process with a settings folder of its own: by
// default a language already chosen, so that the main window opens without
// asking; `Fresh` starts with no settings at all. A program still running at
// the end has its windows closed and must then end with status 0; whatever it
// wrote must hold no sanitizer report. Both catch a sanitizer build's errors
// and leaks in the program, which a kill would hide.
class Program {
public:
    enum Settings { LanguageChosen, Fresh };

    // `arguments` are handed to the program, which runs in `folder` when one is given.
    bool Start(const QString& executable, Library library, QString* error, Settings stored = LanguageChosen,
               const QStringList& arguments = {}, const QString& folder = {})
    {
        if (!mDir.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        QFile settings(SettingsPath());
        QDir(mDir.path()).mkpath(QStringLiteral("config"));
        if (stored == LanguageChosen) {
            if (!settings.open(QIODevice::WriteOnly)) {
                *error = settings.errorString();
                return false;
            }
            settings.write("[Settings]\nLanguage=ENGLISH\n");
            settings.close();
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), mDir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const QString libraries = mDir.filePath(QStringLiteral("lib"));
        QDir(mDir.path()).mkpath(QStringLiteral("lib"));
        const QString libmpv = libraries + QStringLiteral("/libmpv.so.2");
        if (library == Library::NotElf) {
            QFile junk(libmpv);
            if (!junk.open(QIODevice::WriteOnly) || junk.write("not a shared library\n") < 0) {
                *error = junk.errorString();
                return false;
            }
        } else if (library == Library::NotMpv && !QFile::copy(QStringLiteral(CUEWRIGHT_NOT_MPV_LIBRARY), libmpv)) {
            *error = QStringLiteral("cannot copy ") + QStringLiteral(CUEWRIGHT_NOT_MPV_LIBRARY);
            return false;
        }
        if (library != Library::System)
            environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries);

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

    ~Program()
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
                mProcess.kill();
                mProcess.waitForFinished(60000);
            }
        }
        const std::string output = Output();
        for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
            EXPECT_EQ(output.find(report), std::string::npos) << output;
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
    QString SettingsPath() const { return mDir.filePath(QStringLiteral("config/Tavrel.ini")); }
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

private:
    QTemporaryDir mDir;
    QProcess mProcess;
    QByteArray mOutput;
};

class StartupProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RealWindowSkipReason().empty())
            GTEST_SKIP() << RealWindowSkipReason();
    }

    // Gives the start-up dialog `id` the keyboard focus, then presses `keys`.
    static void Answer(const QString& id, const QStringList& keys)
    {
        const ToolRun focus = XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
        ASSERT_EQ(focus.exitCode, 0) << focus.output.toStdString();
        const ToolRun press = XDoTool(QStringList{QStringLiteral("key")} + keys);
        ASSERT_EQ(press.exitCode, 0) << press.output.toStdString();
    }
};

TEST_F(StartupProgramTest, WithLibmpvTheMainWindowOpensWithoutTheCheck)
{
    Program program;
    QString error;
    ASSERT_TRUE(program.Start(QStringLiteral(CUEWRIGHT_PROGRAM), Library::System, &error)) << error.toStdString();
    ASSERT_FALSE(program.WaitForWindow(kMainTitle, kDialogTitle).isEmpty()) << program.Output();
    EXPECT_TRUE(program.Windows(kDialogTitle).isEmpty());
}

TEST_F(StartupProgramTest, TheFirstStartAsksForTheLanguageBeforeTheMainWindow)
{
    const QString languageTitle = QStringLiteral("^Language and Encoding$");
    Program program;
    QString error;
    ASSERT_TRUE(program.Start(QStringLiteral(CUEWRIGHT_PROGRAM), Library::System, &error, Program::Fresh))
        << error.toStdString();
    const QString dialog = program.WaitForWindow(languageTitle, kMainTitle);
    ASSERT_FALSE(dialog.isEmpty()) << program.Output();
    EXPECT_TRUE(program.Windows(kMainTitle).isEmpty());

    // Enter presses OK, which stores the language shown and lets the main window open.
    Answer(dialog, {QStringLiteral("Return")});
    ASSERT_FALSE(program.WaitForWindow(kMainTitle).isEmpty()) << program.Output();
    EXPECT_TRUE(program.Windows(languageTitle).isEmpty());
    QSettings stored(program.SettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Settings/Language")).toString(), QStringLiteral("ENGLISH"));
    EXPECT_TRUE(stored.contains(QStringLiteral("Settings/Charset")));
}

struct Broken {
    const char* name;
    const char* executable;
    Library library;
};

void PrintTo(const Broken& b, std::ostream* os)
{
    *os << b.name;
}

class StartupBrokenLibraryTest : public StartupProgramTest, public ::testing::WithParamInterface<Broken> {
protected:
    // Starts the case's program and waits for the start-up check, not the main window.
    void StartToTheCheck()
    {
        QString error;
        ASSERT_TRUE(program.Start(QString::fromUtf8(GetParam().executable), GetParam().library, &error))
            << error.toStdString();
        dialog = program.WaitForWindow(kDialogTitle, kMainTitle);
        ASSERT_FALSE(dialog.isEmpty()) << program.Output();
    }

    Program program;
    QString dialog;
};

TEST_P(StartupBrokenLibraryTest, TheCheckShowsAndIgnoreOpensTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartToTheCheck());
    EXPECT_TRUE(program.Windows(kMainTitle).isEmpty());

    // Exit has the focus at first sight; Ignore is the button before it.
    Answer(dialog, {QStringLiteral("shift+Tab"), QStringLiteral("Return")});
    ASSERT_FALSE(program.WaitForWindow(kMainTitle).isEmpty()) << program.Output();
    EXPECT_TRUE(program.Windows(kDialogTitle).isEmpty());
    EXPECT_EQ(program.Process().state(), QProcess::Running);
}

TEST_P(StartupBrokenLibraryTest, ExitEndsTheProgramWithStatusZero)
{
    ASSERT_NO_FATAL_FAILURE(StartToTheCheck());

    Answer(dialog, {QStringLiteral("Return")});
    ASSERT_TRUE(program.WaitForEnd());
    EXPECT_EQ(program.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.Process().exitCode(), 0) << program.Output();
    EXPECT_TRUE(program.Windows(kMainTitle).isEmpty());
}

// The files the command-line tests hand over: captions, and a generated video.
class CommandLineProgramTest : public StartupProgramTest {
protected:
    void SetUp() override
    {
        StartupProgramTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(files.isValid());
        QString error;
        const QString generated = TestVideo::Video(TestVideo::Format::H264Mp4, 25, 50, &error);
        ASSERT_FALSE(generated.isEmpty()) << error.toStdString();
        video = files.filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(QFile::copy(generated, video));
        text = files.filePath(QStringLiteral("captions.txt"));
        Write(text, "Hello\r\nWorld\r\n");
    }
    // The files the program opened, newest first: the menu's Recent files,
    // which takes a file only once it opened (the status lines cannot be
    // read from outside, and the title names no file).
    static QStringList Opened(const Program& program)
    {
        return program.Setting(QStringLiteral("RecentFiles")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir files;
    QString video, text;
};

struct Arguments {
    const char* name;
    bool videoFirst;
    bool relative; // names relative to the folder the program runs in
};

void PrintTo(const Arguments& a, std::ostream* os)
{
    *os << a.name;
}

class CommandLineOrderTest : public CommandLineProgramTest, public ::testing::WithParamInterface<Arguments> {};

TEST_P(CommandLineOrderTest, ATextAndAVideoOnTheCommandLineBothOpen)
{
    const auto name = [&](const QString& path) { return GetParam().relative ? QFileInfo(path).fileName() : path; };
    // Qt's own options are Qt's: "-platform xcb" names no file.
    const QStringList arguments = GetParam().videoFirst
                                      ? QStringList{name(video), QStringLiteral("-platform"), QStringLiteral("xcb"), name(text)}
                                      : QStringList{name(text), name(video)};
    Program program;
    QString error;
    ASSERT_TRUE(program.Start(QStringLiteral(CUEWRIGHT_PROGRAM), Library::System, &error, Program::LanguageChosen,
                              arguments, GetParam().relative ? files.path() : QString()))
        << error.toStdString();
    ASSERT_FALSE(program.WaitForWindow(kMainTitle).isEmpty()) << program.Output();
    const QStringList expected = GetParam().videoFirst ? QStringList{text, video} : QStringList{video, text};
    EXPECT_TRUE(WaitFor([&] { return Opened(program) == expected; })) << Opened(program).join(u' ').toStdString();
    EXPECT_EQ(program.Setting(QStringLiteral("LastFolder")), files.path() + u'/');
    // Nothing was reported, and the title is the program's own.
    EXPECT_TRUE(program.Windows(QStringLiteral("^Cuewright$")).isEmpty());
    EXPECT_EQ(program.Windows(QStringLiteral("^Cuewright 1\\.0\\.0$")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, CommandLineOrderTest,
                         ::testing::Values(Arguments{"TextThenVideo", false, false},
                                           Arguments{"VideoThenTextRelative", true, true}),
                         [](const ::testing::TestParamInfo<Arguments>& info) { return std::string(info.param.name); });

TEST_F(CommandLineProgramTest, AFileThatIsNeitherIsReportedAndTheNextStillOpens)
{
    const QString junk = files.filePath(QStringLiteral("junk.dat"));
    Write(junk, QByteArray("\0\0\0\x20junk", 8));
    Program program;
    QString error;
    ASSERT_TRUE(program.Start(QStringLiteral(CUEWRIGHT_PROGRAM), Library::System, &error, Program::LanguageChosen,
                              {junk, text}))
        << error.toStdString();
    ASSERT_FALSE(program.WaitForWindow(kMainTitle).isEmpty()) << program.Output();
    // The message box, titled with the product name, holds the next file back.
    const QString box = program.WaitForWindow(QStringLiteral("^Cuewright$"));
    ASSERT_FALSE(box.isEmpty()) << program.Output();
    EXPECT_TRUE(Opened(program).isEmpty());
    Answer(box, {QStringLiteral("Return")});
    EXPECT_TRUE(WaitFor([&] { return Opened(program) == QStringList{text}; }));
    EXPECT_EQ(program.Process().state(), QProcess::Running);
}

TEST_F(CommandLineProgramTest, TheFilesOpenAfterTheFirstStartsLanguageDialog)
{
    const QString languageTitle = QStringLiteral("^Language and Encoding$");
    Program program;
    QString error;
    ASSERT_TRUE(program.Start(QStringLiteral(CUEWRIGHT_PROGRAM), Library::System, &error, Program::Fresh,
                              {text, video}))
        << error.toStdString();
    const QString dialog = program.WaitForWindow(languageTitle, kMainTitle);
    ASSERT_FALSE(dialog.isEmpty()) << program.Output();
    Settle(500); // the files would have had time to open
    EXPECT_TRUE(Opened(program).isEmpty());
    Answer(dialog, {QStringLiteral("Return")});
    ASSERT_FALSE(program.WaitForWindow(kMainTitle).isEmpty()) << program.Output();
    EXPECT_TRUE(WaitFor([&] { return Opened(program) == QStringList{video, text}; }));
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, StartupBrokenLibraryTest,
    ::testing::Values(Broken{"NotElf", CUEWRIGHT_PROGRAM, Library::NotElf},
                      Broken{"NotMpv", CUEWRIGHT_PROGRAM, Library::NotMpv},
                      // Built to look for a library name that exists nowhere.
                      Broken{"NotFound", CUEWRIGHT_PROGRAM_WITHOUT_MPV, Library::System}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

} // namespace
