/*
 * Finds the file for a library name and examines its bytes without loading it. Find takes a name
 * with a slash as a path; a bare name goes through the LD_LIBRARY_PATH folders, the loader's cache
 * and then the loader's folder list. Problem maps a file, compares its ELF header with that of the
 * running Qt Core and searches its dynamic symbols for the wanted functions. FromCache calls
 * Problem without functions to pass over entries that do not fit this machine.
 */
#include "player/LibraryFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <memory>

namespace libraryfile {

namespace {

QString Text(const char* text)
{
    return QCoreApplication::translate("LibraryFile", text);
}

// Qt Core's own ELF header, as mapped: what "this machine" means here.
const ElfW(Ehdr)* OwnHeader(Dl_info* info)
{
    // dladdr finds the loaded object that holds qVersion; its base address is where its ELF header
    // is mapped. LoaderFolders also uses the file name left in info.
    if (!dladdr(reinterpret_cast<const void*>(&qVersion), info) || !info->dli_fbase)
        return nullptr;
    return static_cast<const ElfW(Ehdr)*>(info->dli_fbase);
}

// The folders dlopen searches from Qt Core's point of view, in its order
// (run paths, LD_LIBRARY_PATH, the default folders); the cache is not among them.
QStringList LoaderFolders()
{
    Dl_info info{};
    if (!OwnHeader(&info) || !info.dli_fname)
        return {};
    // RTLD_NOLOAD yields a handle only for a library already loaded. It still counts as a
    // reference, which dlclose gives back.
    void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return {};
    QStringList folders;
    Dl_serinfo size{};
    // Asked in two steps: first the size and count, then the list itself into a buffer of that
    // size.
    if (dlinfo(handle, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
        std::unique_ptr<char[]> buffer(new char[size.dls_size]);
        auto* list = reinterpret_cast<Dl_serinfo*>(buffer.get());
        // The second request expects the size and count of the first at the start of the buffer.
        // The path strings lie in the buffer too, so they are copied out before it is freed.
        std::memcpy(list, &size, sizeof size);
        if (dlinfo(handle, RTLD_DI_SERINFO, list) == 0)
            for (unsigned i = 0; i < list->dls_cnt; ++i)
                folders << QFile::decodeName(list->dls_serpath[i].dls_name);
    }
    dlclose(handle);
    return folders;
}

// The loader's cache: the file it names for `fileName`, or empty. Only the
// format glibc has written since 2.32 ("glibc-ld.so.cache1.1"), alone or
// after the old one.
QString FromCache(const QByteArray& fileName)
{
    QFile file(QStringLiteral("/etc/ld.so.cache"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    const uchar* data = file.map(0, size);
    if (!data)
        return {};
    static constexpr char kMagic[] = "glibc-ld.so.cache1.1";
    constexpr qint64 kHeader = 48, kEntry = 24;
    // Wraps the mapping without copying it, so it is valid only while file is open.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), size);
    const qint64 start = bytes.indexOf(kMagic);
    if (start < 0 || start + kHeader > size)
        return {};
    // Copies, as the position need not be aligned. It checks no bounds: the header check above and
    // the loop condition below keep its reads inside the file.
    auto word = [&](qint64 at) {
        quint32 value = 0;
        std::memcpy(&value, data + at, sizeof value);
        return value;
    };
    // Strings are counted from the start of this header, zero-terminated.
    auto string = [&](quint32 offset) -> QByteArray {
        const qint64 at = start + offset;
        if (at >= size)
            return {};
        const void* end = std::memchr(data + at, 0, size_t(size - at));
        return end ? QByteArray(reinterpret_cast<const char*>(data + at), static_cast<const uchar*>(end) - (data + at))
                   : QByteArray();
    };
    const quint32 count = word(start + 20);
    // An entry is read only if it lies wholly in the file, whatever the count says. With start 0
    // and 100 bytes, entries 0 and 1 end at 72 and 96; entry 2 would end at 120 and stops the
    // loop.
    for (quint32 i = 0; i < count && start + kHeader + (i + 1) * kEntry <= size; ++i) {
        const qint64 entry = start + kHeader + i * kEntry;
        // Low byte 3: a library for this C library; what machine it is for,
        // its own ELF header tells (the caller checks it).
        if ((word(entry) & 0xff) != 3 || string(word(entry + 4)) != fileName)
            continue;
        const QString path = QFile::decodeName(string(word(entry + 8)));
        // An entry whose file is gone or is for another machine is passed over, and the search
        // goes on with the next of the same name.
        if (Problem(path, {}).isEmpty())
            return path;
    }
    return {};
}

// Copies a T from offset at, or returns false and leaves value alone if it does not fit.
// Subtracting instead of adding keeps a huge offset from wrapping round: of 100 bytes, 10 remain
// at offset 90, too few for 24.
template <typename T>
bool Read(const QByteArray& bytes, quint64 at, T* value)
{
    if (at > quint64(bytes.size()) || sizeof(T) > quint64(bytes.size()) - at)
        return false;
    std::memcpy(value, bytes.constData() + at, sizeof(T));
    return true;
}

} // namespace

QString Find(const QString& fileName)
{
    if (fileName.contains(QLatin1Char('/'))) {
        const QFileInfo file(fileName);
        return file.isFile() ? file.absoluteFilePath() : QString();
    }
    const QStringList folders = LoaderFolders();
    const auto firstIn = [&](const QStringList& list) {
        for (const QString& folder : list) {
            const QFileInfo file(folder + QLatin1Char('/') + fileName);
            if (file.isFile())
                return file.absoluteFilePath();
        }
        return QString();
    };
    // LD_LIBRARY_PATH before the cache; the loader's own list repeats it
    // before its default folders, which come after the cache.
    QStringList environment;
    static const QRegularExpression separators(QStringLiteral("[:;]"));
    // Only folders the loader reports itself count, since it reads the variable at program start
    // and ignores later changes.
    for (const QString& folder : qEnvironmentVariable("LD_LIBRARY_PATH").split(separators, Qt::SkipEmptyParts))
        if (folders.contains(folder))
            environment << folder;
    if (const QString found = firstIn(environment); !found.isEmpty())
        return found;
    if (const QString cached = FromCache(QFile::encodeName(fileName)); !cached.isEmpty())
        return QFileInfo(cached).absoluteFilePath();
    return firstIn(folders);
}

QString Problem(const QString& path, const QStringList& functions)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const qint64 size = file.size();
    // An empty file cannot be mapped and is reported as no ELF file.
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped)
        return Text("not an ELF file");
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size);

    ElfW(Ehdr) header{};
    if (!Read(bytes, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return Text("not an ELF file");
    Dl_info info{};
    const ElfW(Ehdr)* own = OwnHeader(&info);
    // Word size, byte order and processor must match. The reads below rely on it, as the ElfW
    // types have the layout of this program's own word size.
    if (!own || header.e_ident[EI_CLASS] != own->e_ident[EI_CLASS] || header.e_ident[EI_DATA] != own->e_ident[EI_DATA]
        || header.e_machine != own->e_machine)
        return Text("a library for another machine");
    if (header.e_type != ET_DYN)
        return Text("not a shared library");
    // The calls from FromCache end here, having looked at the header only.
    if (functions.isEmpty())
        return {};

    // The dynamic symbols, through the section table; without one (a file
    // stripped of it) only loading can tell.
    if (header.e_shoff == 0 || header.e_shnum == 0)
        return {};
    // The loop below steps through the table by this size.
    if (header.e_shentsize != sizeof(ElfW(Shdr)))
        return Text("a damaged ELF file");
    // The names still to be found; both loops stop once it is empty.
    QSet<QByteArray> missing;
    for (const QString& name : functions)
        missing.insert(name.toLatin1());
    for (int s = 0; s < header.e_shnum && !missing.isEmpty(); ++s) {
        ElfW(Shdr) symbols{}, strings{};
        if (!Read(bytes, header.e_shoff + quint64(s) * sizeof(ElfW(Shdr)), &symbols))
            return Text("a damaged ELF file");
        if (symbols.sh_type != SHT_DYNSYM)
            continue;
        // sh_link is the index of the section with the symbols' names. Its range is checked here
        // because the names are read below without Read.
        if (!Read(bytes, header.e_shoff + quint64(symbols.sh_link) * sizeof(ElfW(Shdr)), &strings)
            || strings.sh_offset > quint64(size) || strings.sh_size > quint64(size) - strings.sh_offset)
            return Text("a damaged ELF file");
        // An entry size of 0 counts as no symbols instead of dividing by zero.
        const quint64 count = symbols.sh_entsize ? symbols.sh_size / symbols.sh_entsize : 0;
        for (quint64 i = 0; i < count && !missing.isEmpty(); ++i) {
            ElfW(Sym) symbol{};
            if (!Read(bytes, symbols.sh_offset + i * sizeof(ElfW(Sym)), &symbol))
                return Text("a damaged ELF file");
            // The binding is in the upper four bits and the type in the lower, in 32-bit files
            // too: 0x12 is a global (1) function (2).
            const int type = ELF64_ST_TYPE(symbol.st_info), binding = ELF64_ST_BIND(symbol.st_info);
            // Skips functions the library only imports, data, and local symbols. The last test
            // also keeps the subtraction below from wrapping.
            if (symbol.st_shndx == SHN_UNDEF || (type != STT_FUNC && type != STT_GNU_IFUNC)
                || (binding != STB_GLOBAL && binding != STB_WEAK) || symbol.st_name >= strings.sh_size)
                continue;
            const char* name = bytes.constData() + strings.sh_offset + symbol.st_name;
            // The length is limited to the rest of the name section, so a name without a
            // terminating zero is not read past its end.
            missing.remove(QByteArray(name, qstrnlen(name, strings.sh_size - symbol.st_name)));
        }
    }
    // The first missing one in the caller's order.
    for (const QString& name : functions)
        if (missing.contains(name.toLatin1()))
            return Text("it has no function %1").arg(name);
    return {};
}

} // namespace libraryfile
