// The Debian package as a user gets it, unpacked into a temporary root: the
// program, its readme, desktop entry, icons and metainfo where the desktop
// looks for them; dependencies from the libraries it links, and libmpv; and
// the unpacked program started on the private X server to its main window,
// with the window class and icon its desktop entry expects.
#include "app/ChildProgram.h"
#include "dialogs/ReadmeLocation.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kId = QStringLiteral(CUEWRIGHT_APP_ID);
const QString kMainTitle = QStringLiteral("^Cuewright 1\\.0\\.0");

// The one package that the build's setup test made, or empty.
QString PackageFile()
{
    const QDir folder(QStringLiteral(CUEWRIGHT_PACKAGE_DIR));
    const QStringList packages = folder.entryList({QStringLiteral("*.deb")}, QDir::Files);
    return packages.size() == 1 ? folder.filePath(packages.first()) : QString();
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        package = PackageFile();
        ASSERT_FALSE(package.isEmpty()) << "no single package in " CUEWRIGHT_PACKAGE_DIR;
        ASSERT_TRUE(root.isValid());
        const ToolRun unpack = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, root.path()});
        ASSERT_EQ(unpack.exitCode, 0) << unpack.output.toStdString();
    }

    // A path under the unpacked /usr.
    QString Installed(const QString& relative) const { return root.filePath(QStringLiteral("usr/") + relative); }

    // The value of `key` in the unpacked desktop entry.
    QString DesktopValue(const QString& key) const
    {
        const QString prefix = key + u'=';
        const QString path = Installed(QStringLiteral("share/applications/%1.desktop").arg(kId));
        for (const QByteArray& line : ReadAll(path).split('\n')) {
            if (line.startsWith(prefix.toUtf8()))
                return QString::fromUtf8(line.mid(prefix.size()));
        }
        return {};
    }

    QString package;
    QTemporaryDir root;
};

struct Packaged {
    const char* installed; // under /usr, "%1" standing for the id
    const char* built;     // the file it must be byte for byte
};

TEST_F(PackageTest, TheFilesAreWhereTheDesktopLooksForThem)
{
    const QFileInfo program(Installed(QStringLiteral("bin/cuewright")));
    EXPECT_TRUE(program.isFile() && program.isExecutable());

    const Packaged files[] = {
        {"share/doc/cuewright/Readme.txt", CUEWRIGHT_SOURCE_DIR "/Readme.txt"},
        {"share/applications/%1.desktop", CUEWRIGHT_DESKTOP_FILE},
        {"share/metainfo/%1.metainfo.xml", CUEWRIGHT_METAINFO_FILE},
        {"share/icons/hicolor/scalable/apps/%1.svg", CUEWRIGHT_SOURCE_DIR "/src/app/desktop/cuewright.svg"},
    };
    for (const Packaged& file : files) {
        const QString path = Installed(QString::fromUtf8(file.installed).arg(kId));
        EXPECT_EQ(ReadAll(path), ReadAll(QString::fromUtf8(file.built))) << file.installed;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kId)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    // The entry names what the package holds: its program and its icon.
    EXPECT_EQ(DesktopValue(QStringLiteral("Exec")), QStringLiteral("cuewright %F"));
    EXPECT_EQ(DesktopValue(QStringLiteral("Icon")), kId);

    // "View readme file" of the unpacked program finds the packaged readme.
    EXPECT_EQ(help::FindReadme(program.absolutePath()),
              std::optional<QString>(QDir::cleanPath(Installed(QStringLiteral("share/doc/cuewright/Readme.txt")))));
}

TEST_F(PackageTest, TheUnpackedTreeValidatesAsADesktopApplication)
{
    const ToolRun tree = RunTool(QStringLiteral("appstreamcli"),
                                 {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), QStringLiteral("--strict"),
                                  root.path()});
    EXPECT_EQ(tree.exitCode, 0) << tree.output.toStdString();
    const ToolRun entry = RunTool(QStringLiteral("desktop-file-validate"),
                                  {Installed(QStringLiteral("share/applications/%1.desktop").arg(kId))});
    EXPECT_EQ(entry.exitCode, 0);
    EXPECT_EQ(entry.output.toStdString(), ""); // not even a hint
}

TEST_F(PackageTest, ItDependsOnTheLibrariesItLinksAndOnLibmpv)
{
    const ToolRun fields = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), package,
                                                                QStringLiteral("Package"), QStringLiteral("Version"),
                                                                QStringLiteral("Depends")});
    ASSERT_EQ(fields.exitCode, 0) << fields.output.toStdString();
    EXPECT_TRUE(fields.output.contains(QStringLiteral("Package: cuewright\n"))) << fields.output.toStdString();
    EXPECT_TRUE(fields.output.contains(QStringLiteral("Version: " CUEWRIGHT_VERSION_TEXT "\n")));
    const QRegularExpression depends(QStringLiteral("^Depends: (.*)$"), QRegularExpression::MultilineOption);
    QStringList names;
    for (const QString& dependency : depends.match(fields.output).captured(1).split(QStringLiteral(", ")))
        names << dependency.section(u' ', 0, 0);
    // The libraries come from the program's links; libmpv, opened at run time, is named by hand.
    for (const char* name : {"libmpv2", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libxcb-xkb1", "libc6"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name << " in " << names.join(u' ').toStdString();
}

TEST_F(PackageTest, TheUnpackedProgramStartsToItsMainWindow)
{
    if (!RealWindowSkipReason().empty())
        GTEST_SKIP() << RealWindowSkipReason();
    // The desktop finds the package's icons through the data folders; the
    // system's stay for the theme's own description.
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("XDG_DATA_DIRS"), Installed(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
    ChildProgram program;
    QString error;
    ASSERT_TRUE(program.Start(Installed(QStringLiteral("bin/cuewright")), &error, ChildProgram::LanguageChosen, {}, {},
                              variables))
        << error.toStdString();
    const QString window = program.WaitForWindow(kMainTitle);
    ASSERT_FALSE(window.isEmpty()) << program.Output();

    // The desktop matches the window to its entry by the window's class.
    const ToolRun wmClass = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS")});
    EXPECT_TRUE(wmClass.output.trimmed().endsWith(QStringLiteral(", \"%1\"").arg(DesktopValue(QStringLiteral("StartupWMClass")))))
        << wmClass.output.toStdString();
    // The window carries the program's icon, in every size the theme has; it
    // is set once the window has first been painted.
    const QList<int> allSizes{16, 22, 24, 32, 48, 64, 128, 256};
    WaitFor([&] { return WindowIconSizes(window) == allSizes; });
    EXPECT_EQ(WindowIconSizes(window), allSizes);
}

} // namespace
