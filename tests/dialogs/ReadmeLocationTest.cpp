// Where "View readme file" finds Readme.txt: beside the program, or in the
// documentation folder of an install made by the build's install rules.
#include "dialogs/ReadmeLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReadmeLocationTest, FindsTheReadmeBesideTheProgramOrInTheInstalledDocumentation)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString doc = root.filePath(QStringLiteral("share/doc/cuewright/Readme.txt"));
    QDir().mkpath(bin);
    EXPECT_EQ(help::DocumentationFromProgram(), QStringLiteral("../share/doc/cuewright"));

    EXPECT_EQ(help::FindReadme(bin), std::nullopt);

    Write(doc, "installed");
    EXPECT_EQ(help::FindReadme(bin), doc);

    // Beside the program wins: an unpacked copy or the build.
    Write(bin + QStringLiteral("/Readme.txt"), "beside");
    EXPECT_EQ(help::FindReadme(bin), bin + QStringLiteral("/Readme.txt"));
}

TEST(ReadmeLocationTest, OnlyANormalFileCounts)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("Readme.txt")); // a folder of that name
    EXPECT_EQ(help::FindReadme(root.path()), std::nullopt);

    QTemporaryDir other;
    Write(other.filePath(QStringLiteral("target.txt")), "text");
    ASSERT_TRUE(QFile::link(other.filePath(QStringLiteral("target.txt")), other.filePath(QStringLiteral("Readme.txt"))));
    EXPECT_TRUE(help::FindReadme(other.path()).has_value()); // a link to a file is that file

    QTemporaryDir dangling;
    ASSERT_TRUE(QFile::link(dangling.filePath(QStringLiteral("gone.txt")), dangling.filePath(QStringLiteral("Readme.txt"))));
    EXPECT_EQ(help::FindReadme(dangling.path()), std::nullopt);
}

// The build puts the shipped readme beside the program.
TEST(ReadmeLocationTest, TheBuiltProgramHasTheReadmeBesideIt)
{
    const auto found = help::FindReadme(QFileInfo(QStringLiteral(CUEWRIGHT_PROGRAM)).absolutePath());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(Read(*found), Read(QStringLiteral(CUEWRIGHT_SOURCE_README)));
}

// An install puts the program in bin and the readme where the program looks for it.
TEST(ReadmeLocationTest, AnInstalledProgramFindsItsReadme)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CUEWRIGHT_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(CUEWRIGHT_BINARY_DIR), QStringLiteral("--prefix"),
                   prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString bin = prefix.filePath(QStringLiteral("bin"));
    EXPECT_TRUE(QFileInfo(bin + QStringLiteral("/cuewright")).isExecutable());
    const auto found = help::FindReadme(bin);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, prefix.filePath(QStringLiteral("share/doc/cuewright/Readme.txt")));
    EXPECT_EQ(Read(*found), Read(QStringLiteral(CUEWRIGHT_SOURCE_README)));
}

} // namespace
