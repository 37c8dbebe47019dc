// The real program on a settings file that is no regular file: a pipe held
// it before its window, stuck opening the file; a link to a device was
// replaced by a regular file when the first setting was written. It starts
// with the usual settings, says once why none are kept, and leaves the file
// as it found it.
#include "app/ProgramProcess.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>

namespace {

const QString kMainTitle = QStringLiteral("^Cuewright 1\\.0\\.0");
const QString kLanguageTitle = QStringLiteral("^Language and Encoding$");
const QString kMessageTitle = QStringLiteral("^Cuewright$");

struct OddFile {
    const char* name;
    std::function<bool(const QString& path)> make;
    // What the path must still be once the program has ended.
    std::function<bool(const QString& path)> unchanged;
};

void PrintTo(const OddFile& f, std::ostream* os)
{
    *os << f.name;
}

class SettingsFileProgramTest : public ::testing::TestWithParam<OddFile> {
protected:
    void SetUp() override
    {
        if (!RealWindowSkipReason().empty())
            GTEST_SKIP() << RealWindowSkipReason();
    }
};

TEST_P(SettingsFileProgramTest, TheProgramStartsSaysOnceThatNothingIsKeptAndLeavesTheFile)
{
    Program program;
    ASSERT_TRUE(QDir(program.Home()).mkpath(QStringLiteral("config")));
    const QString path = program.SettingsPath();
    if (!GetParam().make(path))
        GTEST_SKIP() << "cannot make " << GetParam().name << " (a device needs root)";
    QString error;
    ASSERT_TRUE(program.Start(QStringLiteral(CUEWRIGHT_PROGRAM), Library::System, &error, Program::Fresh))
        << error.toStdString();

    // No language could be read: the first start's dialog asks, then the
    // message says why, in that language, before the main window opens.
    const QString dialog = program.WaitForWindow(kLanguageTitle, kMainTitle);
    ASSERT_FALSE(dialog.isEmpty()) << "no window: " << program.Output();
    ASSERT_NO_FATAL_FAILURE(Answer(dialog, {QStringLiteral("Return")}));
    const QString message = program.WaitForWindow(kMessageTitle, kMainTitle);
    ASSERT_FALSE(message.isEmpty()) << "nothing said: " << program.Output();
    ASSERT_NO_FATAL_FAILURE(Answer(message, {QStringLiteral("Return")}));
    ASSERT_FALSE(program.WaitForWindow(kMainTitle).isEmpty()) << program.Output();
    Settle(300);
    EXPECT_TRUE(program.Windows(kMessageTitle).isEmpty()) << "said again";

    // Closing writes the window's state, which is not kept either.
    for (const QString& id : program.Windows(QStringLiteral(".")))
        AskToClose(id);
    ASSERT_TRUE(program.WaitForEnd()) << program.Output();
    EXPECT_EQ(program.Process().exitCode(), 0) << program.Output();
    EXPECT_TRUE(GetParam().unchanged(path));
}

// A null device beside the settings file, made once: never one of the
// system's, as a write through the link replaces the device itself by a
// regular file. Only root may make one.
QString OwnDevice(const QString& settingsPath)
{
    const QString device = QFileInfo(settingsPath).absolutePath() + QStringLiteral("/null");
    if (!QFileInfo(device).exists())
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3));
    return device;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsFileProgramTest,
    ::testing::Values(
        OddFile{"Pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
                [](const QString& p) {
                    struct stat st {};
                    return ::lstat(QFile::encodeName(p).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
                }},
        OddFile{"LinkToADevice", [](const QString& p) { return QFile::link(OwnDevice(p), p); },
                [](const QString& p) {
                    struct stat st {};
                    return QFileInfo(p).symLinkTarget() == OwnDevice(p) &&
                           ::stat(QFile::encodeName(OwnDevice(p)).constData(), &st) == 0 && S_ISCHR(st.st_mode);
                }}),
    [](const ::testing::TestParamInfo<OddFile>& info) { return std::string(info.param.name); });

} // namespace
