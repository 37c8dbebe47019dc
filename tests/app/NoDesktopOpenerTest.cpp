// The real program on a machine where nothing opens files or addresses for
// it: no opener on its PATH and no browser named. Help, View readme file still
// shows the readme (in the program's own window, its text copied out with
// real keys), and the web links, from the main window and from the start-up
// check, give their address in a message from which Ctrl+C copies it.
#include "app/ProgramProcess.h"
#include "app/frmStart.h"
#include "player/MpvLibrary.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kMainTitle = QStringLiteral("^Cuewright 1\\.0\\.0");
const QString kAddressTitle = QStringLiteral("^Cuewright$");

class NoDesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RealWindowSkipReason().empty())
            GTEST_SKIP() << RealWindowSkipReason();
        ASSERT_TRUE(emptyPath.isValid());
    }

    // Starts `executable` with nothing to open anything: Qt looks for an opener
    // or a browser on PATH and in these variables.
    void Start(const char* executable)
    {
        QProcessEnvironment variables;
        variables.insert(QStringLiteral("PATH"), emptyPath.path());
        for (const char* name : {"BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            variables.insert(QString::fromLatin1(name), QString());
        QString error;
        ASSERT_TRUE(program.Start(QString::fromLocal8Bit(executable), &error, ChildProgram::LanguageChosen, {}, {},
                                  variables))
            << error.toStdString();
    }

    // Opens the Help menu of the main window `window` with its key and
    // presses `keys` in it.
    void ChooseFromHelp(const QString& window, const QStringList& keys)
    {
        const auto shown = [&] { return program.Windows(QStringLiteral(".*")).size(); };
        const qsizetype before = shown();
        ASSERT_NO_FATAL_FAILURE(Answer(window, {QStringLiteral("alt+h")}));
        ASSERT_TRUE(WaitFor([&] { return shown() > before; }, 10000)) << "the Help menu did not open";
        ASSERT_EQ(XDoTool(QStringList{QStringLiteral("key")} + keys).exitCode, 0);
    }

    // What the program's window `id` puts on the clipboard for `keys`.
    QString Copied(const QString& id, const QStringList& keys)
    {
        QGuiApplication::clipboard()->clear();
        Answer(id, keys);
        QString text;
        WaitFor([&] {
            text = QGuiApplication::clipboard()->text();
            return !text.isEmpty();
        }, 10000);
        return text;
    }

    QTemporaryDir emptyPath;
    ChildProgram program;
};

TEST_F(NoDesktopOpenerTest, TheReadmeShowsInTheProgramsOwnWindow)
{
    Start(CUEWRIGHT_PROGRAM);
    const QString window = program.WaitForWindow(kMainTitle);
    ASSERT_FALSE(window.isEmpty()) << program.Output();
    ASSERT_NO_FATAL_FAILURE(ChooseFromHelp(window, {QStringLiteral("Return")}));
    const QString readme = program.WaitForWindow(QStringLiteral("^Readme\\.txt - Cuewright$"));
    ASSERT_FALSE(readme.isEmpty()) << "no readme window " << program.Output();

    QFile file(QFileInfo(QStringLiteral(CUEWRIGHT_PROGRAM)).dir().filePath(QStringLiteral("Readme.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(file.readAll()).trimmed();
    EXPECT_EQ(Copied(readme, {QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}).trimmed().toStdString(),
              expected.toStdString());
}

TEST_F(NoDesktopOpenerTest, TheWebsiteLinkGivesItsAddressToCopy)
{
    Start(CUEWRIGHT_PROGRAM);
    const QString window = program.WaitForWindow(kMainTitle);
    ASSERT_FALSE(window.isEmpty()) << program.Output();
    // View readme file, Shortcut keys..., Review keys..., then Go to Website...
    ASSERT_NO_FATAL_FAILURE(ChooseFromHelp(window, {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    const QString box = program.WaitForWindow(kAddressTitle);
    ASSERT_FALSE(box.isEmpty()) << "the link did nothing " << program.Output();
    EXPECT_EQ(Copied(box, {QStringLiteral("ctrl+c")}).toStdString(), "https://cuewright.example/");
    ASSERT_NO_FATAL_FAILURE(Answer(box, {QStringLiteral("Return")}));
    EXPECT_TRUE(WaitFor([&] { return program.Windows(kAddressTitle).isEmpty(); }, 10000));
}

TEST_F(NoDesktopOpenerTest, TheStartUpChecksLinkGivesItsAddressToCopy)
{
    Start(CUEWRIGHT_PROGRAM_WITHOUT_MPV);
    const QString dialog = program.WaitForWindow(QStringLiteral("^Missing File Detected$"), kMainTitle);
    ASSERT_FALSE(dialog.isEmpty()) << program.Output();
    // Where the link sits: the same dialog built here for the same file.
    frmStart probe;
    probe.Check(MpvLibrary::Inspect(QStringLiteral("libcuewright-absent-mpv.so.2")).fileLookedFor, false, {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe, 60000));
    const QPoint link = probe.lblSite->mapTo(&probe, QPoint(8, probe.lblSite->height() / 2));
    probe.hide();
    ASSERT_EQ(XDoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), dialog, QString::number(link.x()),
                       QString::number(link.y()), QStringLiteral("click"), QStringLiteral("1")})
                  .exitCode,
              0);
    const QString box = program.WaitForWindow(kAddressTitle);
    ASSERT_FALSE(box.isEmpty()) << "the link did nothing " << program.Output();
    EXPECT_EQ(Copied(box, {QStringLiteral("ctrl+c")}).toStdString(), "https://mpv.io/installation/");
    ASSERT_NO_FATAL_FAILURE(Answer(box, {QStringLiteral("Return")}));
    ASSERT_TRUE(WaitFor([&] { return program.Windows(kAddressTitle).isEmpty(); }, 10000));
    // Exit on the check ends the program.
    ASSERT_NO_FATAL_FAILURE(Answer(dialog, {QStringLiteral("Return")}));
    EXPECT_TRUE(program.WaitForEnd());
}

} // namespace
