// The real program started on the private X server: with libmpv there it
// opens the main window directly; with libmpv broken or missing it shows the
// start-up check, where Ignore (real keys) opens the main window and Exit ends
// the program with status 0. Files named on its command line open in the
// main window. Whichever window comes first carries the program's icon.
#include "app/ProgramProcess.h"
#include "app/FileNames.h"
#include "support/FileBytes.h"
#include "support/TestVideo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kDialogTitle = QStringLiteral("^Missing File Detected$");
const QString kMainTitle = QStringLiteral("^Cuewright 1\\.0\\.0");

class StartupProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RealWindowSkipReason().empty())
            GTEST_SKIP() << RealWindowSkipReason();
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

struct FirstWindow {
    const char* name;
    const char* executable;
    ChildProgram::Settings stored;
    const char* title;
    bool answerAtEnd; // the first start's language dialog is answered, not closed
};

void PrintTo(const FirstWindow& w, std::ostream* os)
{
    *os << w.name;
}

class FirstWindowIconTest : public StartupProgramTest, public ::testing::WithParamInterface<FirstWindow> {};

// Whichever window comes first, the desktop gets the program's icon for it
// in every size the theme has, though it is set only after that first paint.
TEST_P(FirstWindowIconTest, TheFirstWindowCarriesTheProgramsIcon)
{
    Program program;
    QString error;
    ASSERT_TRUE(program.Start(QString::fromUtf8(GetParam().executable), Library::System, &error, GetParam().stored))
        << error.toStdString();
    const QString window = program.WaitForWindow(QString::fromUtf8(GetParam().title));
    ASSERT_FALSE(window.isEmpty()) << program.Output();
    const QList<int> allSizes{16, 22, 24, 32, 48, 64, 128, 256};
    WaitFor([&] { return WindowIconSizes(window) == allSizes; });
    EXPECT_EQ(WindowIconSizes(window), allSizes);
    if (GetParam().answerAtEnd)
        Answer(window, {QStringLiteral("Return")});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FirstWindowIconTest,
    ::testing::Values(FirstWindow{"MainWindow", CUEWRIGHT_PROGRAM, ChildProgram::LanguageChosen, "^Cuewright 1\\.0\\.0", false},
                      FirstWindow{"LanguageDialog", CUEWRIGHT_PROGRAM, ChildProgram::Fresh, "^Language and Encoding$", true},
                      FirstWindow{"StartupCheck", CUEWRIGHT_PROGRAM_WITHOUT_MPV, ChildProgram::LanguageChosen,
                                  "^Missing File Detected$", false}),
    [](const ::testing::TestParamInfo<FirstWindow>& info) { return std::string(info.param.name); });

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

// Names that are not UTF-8 on the command line open by their bytes: Qt's own
// reading of the arguments puts U+FFFD in their place, and the program said
// that the files did not exist. The text is then read and the video played
// by the names' bytes.
TEST_F(CommandLineProgramTest, NamesThatAreNotUtf8OpenByTheirBytes)
{
    const QByteArray folder = QFile::encodeName(files.path());
    const QByteArray textBytes = folder + "/caf\xe9.txt";
    const QByteArray videoBytes = folder + "/clip\xe9.mp4";
    ASSERT_EQ(::rename(QFile::encodeName(text).constData(), textBytes.constData()), 0);
    ASSERT_EQ(::rename(QFile::encodeName(video).constData(), videoBytes.constData()), 0);
    // QProcess passes arguments as UTF-8; the shell's printf makes the bytes.
    Program program;
    QString error;
    ASSERT_TRUE(program.Start(QStringLiteral("/bin/sh"), Library::System, &error, Program::LanguageChosen,
                              {QStringLiteral("-c"),
                               QStringLiteral("exec \"$0\" \"$(printf %b \"$1\")\" \"$(printf %b \"$2\")\""),
                               QStringLiteral(CUEWRIGHT_PROGRAM), files.path() + QStringLiteral("/caf\\0351.txt"),
                               files.path() + QStringLiteral("/clip\\0351.mp4")}))
        << error.toStdString();
    ASSERT_FALSE(program.WaitForWindow(kMainTitle).isEmpty()) << program.Output();
    const QStringList expected{files::FileNameFromBytes(videoBytes), files::FileNameFromBytes(textBytes)};
    EXPECT_TRUE(WaitFor([&] { return Opened(program) == expected || !program.Windows(QStringLiteral("^Cuewright$")).isEmpty(); }));
    EXPECT_EQ(Opened(program), expected);
    EXPECT_TRUE(program.Windows(QStringLiteral("^Cuewright$")).isEmpty()) << "a message was shown";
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
