// Looking at a shared library without loading it: the file the loader would
// take for a name, and files that cannot serve as a library with the
// functions asked for, made from a real small library changed where it counts.
#include "support/FileBytes.h"
#include "player/LibraryFile.h"

#include <QFileInfo>
#include <cstring>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

namespace {

const QString kNotMpv = QStringLiteral(CUEWRIGHT_NOT_MPV_LIBRARY);
const QString kPartlyMpv = QStringLiteral(CUEWRIGHT_PARTLY_MPV_LIBRARY);

// The path the system loader itself opens for `name`, loading it. The library
// stays mapped: what its start-up code keeps would otherwise be lost at the
// unload and reported as a leak that no stack can name.
QString LoadedPath(const char* name)
{
    void* handle = dlopen(name, RTLD_LAZY | RTLD_NODELETE);
    if (!handle)
        return {};
    link_map* map = nullptr;
    QString path;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
        path = QFileInfo(QString::fromLocal8Bit(map->l_name)).absoluteFilePath();
    dlclose(handle);
    return path;
}

TEST(LibraryFileTest, ABareNameIsTheFileTheSystemLoaderOpens)
{
    // Libraries of the cache that this process has not loaded before.
    for (const char* name : {"libz.so.1", "libmpv.so.2"}) {
        SCOPED_TRACE(name);
        const QString found = libraryfile::Find(QString::fromLatin1(name));
        EXPECT_FALSE(found.isEmpty());
        EXPECT_EQ(found.toStdString(), LoadedPath(name).toStdString());
    }
    EXPECT_TRUE(libraryfile::Find(QStringLiteral("libcuewright-absent.so.2")).isEmpty());
}

TEST(LibraryFileTest, ANameWithASlashIsThatFileOnly)
{
    EXPECT_EQ(libraryfile::Find(kNotMpv), QFileInfo(kNotMpv).absoluteFilePath());
    EXPECT_TRUE(libraryfile::Find(QFileInfo(kNotMpv).absolutePath() + QStringLiteral("/none.so")).isEmpty());
}

struct FileCase {
    const char* name;
    QByteArray bytes;
    const char* problem; // a text the problem must hold; empty for none
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

// The library's bytes with a value written at `offset`.
template <typename T>
QByteArray Patched(QByteArray bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

TEST(LibraryFileTest, OnlyASharedLibraryForThisMachineWithTheFunctionsServes)
{
    const QByteArray library = ReadAll(kPartlyMpv);
    ASSERT_GT(library.size(), qsizetype(sizeof(ElfW(Ehdr))));
    ElfW(Ehdr) header{};
    std::memcpy(&header, library.constData(), sizeof header);
    const ElfW(Half) otherMachine = header.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
    const FileCase cases[] = {
        {"TheLibraryItself", library, ""},
        {"Empty", QByteArray(), "not an ELF file"},
        {"Text", QByteArray("not a shared library\n"), "not an ELF file"},
        {"HeaderCutShort", library.left(20), "not an ELF file"},
        {"SectionsCutOff", library.left(int(sizeof(ElfW(Ehdr)))), "a damaged ELF file"},
        {"AnotherMachine", Patched<ElfW(Half)>(library, offsetof(ElfW(Ehdr), e_machine), otherMachine),
         "another machine"},
        {"ObjectFile", Patched<ElfW(Half)>(library, offsetof(ElfW(Ehdr), e_type), ET_REL), "not a shared library"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        Write(path, c.bytes);
        const QString problem = libraryfile::Problem(path, {QStringLiteral("mpv_create")});
        if (*c.problem)
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
        else
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
}

TEST(LibraryFileTest, EveryFunctionAskedForMustBeDefined)
{
    EXPECT_TRUE(libraryfile::Problem(kPartlyMpv, {QStringLiteral("mpv_create")}).isEmpty());
    // Named in the order asked, the first missing one.
    EXPECT_EQ(libraryfile::Problem(kPartlyMpv, {QStringLiteral("mpv_create"), QStringLiteral("mpv_initialize"),
                                                QStringLiteral("mpv_command")})
                  .toStdString(),
              "it has no function mpv_initialize");
    EXPECT_EQ(libraryfile::Problem(kNotMpv, {QStringLiteral("mpv_create")}).toStdString(),
              "it has no function mpv_create");
    // A function the library only calls, defined elsewhere, is not one it has.
    EXPECT_EQ(libraryfile::Problem(kNotMpv, {QStringLiteral("__cxa_finalize")}).toStdString(),
              "it has no function __cxa_finalize");
    const QString missing = libraryfile::Problem(QFileInfo(kNotMpv).absolutePath() + QStringLiteral("/none.so"), {});
    EXPECT_FALSE(missing.isEmpty());
}

} // namespace
