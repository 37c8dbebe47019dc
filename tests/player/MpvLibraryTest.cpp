// Loading libmpv when the program runs: the real library with every function
// the player needs, and the file the start-up check names when a library is
// missing or broken, by loading it and by looking at it without loading.
#include "player/MpvLibrary.h"
#include "player/MpvPlayer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// True when this process has `path` mapped, i.e. the system loader loaded it.
bool Mapped(const QString& path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray canonical = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    // A file of size 0 to QFile: read it whole, not line by line up to atEnd().
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (!canonical.isEmpty() && line.trimmed().endsWith(" " + canonical))
            return true;
    return false;
}

TEST(MpvLibraryTest, TheSystemLibmpvLoadsWithEveryFunction)
{
    const MpvLibrary& library = MpvLibrary::Process();
    ASSERT_TRUE(library.IsLoaded()) << library.Error().toStdString();
    EXPECT_TRUE(library.Error().isEmpty());
    const QFileInfo file(library.FilePath());
    EXPECT_TRUE(file.isAbsolute() && file.isFile()) << library.FilePath().toStdString();
    EXPECT_EQ(file.fileName(), QStringLiteral("libmpv.so.2"));
    EXPECT_TRUE(Mapped(library.FilePath())) << library.FilePath().toStdString();
    EXPECT_EQ(library.FileLookedFor(), library.FilePath());

    // Looked at without loading, the file is the one the loader took, and usable.
    const MpvLibrary::Inspection inspection = MpvLibrary::Inspect();
    EXPECT_TRUE(inspection.usable) << inspection.problem.toStdString();
    EXPECT_EQ(inspection.fileLookedFor.toStdString(), library.FilePath().toStdString());

    // A second load of the same file by its path is the same library.
    const MpvLibrary again(library.FilePath());
    EXPECT_TRUE(again.IsLoaded()) << again.Error().toStdString();
    EXPECT_EQ(again.FilePath(), library.FilePath());
}

TEST(MpvLibraryTest, TheSystemLibraryFolderHoldsQtCore)
{
    const QString folder = MpvLibrary::SystemLibraryFolder();
    EXPECT_TRUE(QFileInfo(folder).isAbsolute()) << folder.toStdString();
    EXPECT_TRUE(Mapped(folder + QStringLiteral("/libQt6Core.so.6"))) << folder.toStdString();
}

struct BrokenCase {
    const char* name;
    QString fileName;         // what is loaded
    QString fileLookedFor;    // what the check names
    const char* errorNames;   // a text the error must hold
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST(MpvLibraryTest, AMissingOrBrokenLibraryIsNotLoadedAndNamesTheFileLookedFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString junk = dir.filePath(QStringLiteral("libmpv.so.2"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a shared library\n");
    file.close();
    const QString notMpv = QFileInfo(QStringLiteral(CUEWRIGHT_NOT_MPV_LIBRARY)).absoluteFilePath();
    const QString partlyMpv = QFileInfo(QStringLiteral(CUEWRIGHT_PARTLY_MPV_LIBRARY)).absoluteFilePath();
    const QString absent = QStringLiteral("libcuewright-absent-mpv.so.2");

    const BrokenCase cases[] = {
        {"NotFoundByName", absent, MpvLibrary::SystemLibraryFolder() + QLatin1Char('/') + absent,
         "libcuewright-absent-mpv.so.2"},
        {"NotFoundByPath", dir.filePath(QStringLiteral("none/libmpv.so.2")),
         dir.filePath(QStringLiteral("none/libmpv.so.2")), "libmpv.so.2"},
        {"NotAnElfFile", junk, junk, "libmpv.so.2"},
        {"NoMpvFunctions", notMpv, notMpv, "mpv_create"},
        {"OneFunctionMissing", partlyMpv, partlyMpv, "mpv_initialize"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MpvLibrary library(c.fileName);
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_TRUE(library.FilePath().isEmpty());
        EXPECT_EQ(library.FileLookedFor().toStdString(), c.fileLookedFor.toStdString());
        EXPECT_TRUE(library.Error().contains(QLatin1String(c.errorNames))) << library.Error().toStdString();

        // Looked at without loading, the check comes to the same answer and names the same file.
        const MpvLibrary::Inspection inspection = MpvLibrary::Inspect(c.fileName);
        EXPECT_FALSE(inspection.usable);
        EXPECT_EQ(inspection.fileLookedFor.toStdString(), c.fileLookedFor.toStdString());
        EXPECT_TRUE(inspection.problem.contains(QLatin1String(c.errorNames))) << inspection.problem.toStdString();

        // The player refuses to start from it, and says why.
        QString error;
        MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}}, library);
        EXPECT_EQ(player, nullptr);
        delete player;
        EXPECT_EQ(error.toStdString(), library.Error().toStdString());
    }
}

} // namespace
