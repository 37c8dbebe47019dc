// The test programs that open real dialogs or write settings keep out of the
// configuration folder of whoever runs them: each is run here with a home
// and a configuration folder made for it, which must stay empty. Qt's file
// dialogs keep their history in QtProject.conf of that folder.
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every file under `folder`, relative to it, separated by spaces.
std::string FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files.join(QLatin1Char(' ')).toStdString();
}

struct Program {
    const char* name;
    const char* path;
};

// Those that open real dialogs and windows of the program, and those that
// store settings.
const Program kPrograms[] = {
    {"file_dialogs_test", CUEWRIGHT_FILE_DIALOGS_TEST},
    {"settings_test", CUEWRIGHT_SETTINGS_TEST},
    {"help_commands_test", CUEWRIGHT_HELP_COMMANDS_TEST},
};

TEST(PrivateConfigurationTest, TestProgramsLeaveTheUsersConfigurationFolderAlone)
{
    // The user's configuration folder named by XDG_CONFIG_HOME, and the
    // default one under HOME when that variable is not set.
    for (const bool variableSet : {true, false}) {
        for (const Program& program : kPrograms) {
            SCOPED_TRACE(std::string(program.name) + (variableSet ? " with XDG_CONFIG_HOME" : " under HOME"));
            QTemporaryDir user;
            ASSERT_TRUE(user.isValid());
            const QString home = user.filePath(QStringLiteral("home"));
            const QString config = user.filePath(QStringLiteral("config"));
            ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(config));

            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), home);
            if (variableSet)
                environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            else
                environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(QString::fromLocal8Bit(program.path), QStringList());
            ASSERT_TRUE(process.waitForFinished(300000)) << process.errorString().toStdString();
            const std::string output = process.readAll().toStdString();
            // A program that failed would show nothing about its folders.
            ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << output;
            ASSERT_EQ(process.exitCode(), 0) << output;

            EXPECT_EQ(FilesUnder(variableSet ? config : home + QStringLiteral("/.config")), "");
        }
    }
}

} // namespace
