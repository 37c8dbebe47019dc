/*
 * Loads libmpv at run time and turns it into a table of function pointers, or into an error text
 * plus the path of the file to blame. The constructor does this for real: load, work out the path,
 * then resolve each function, with the table published last. Inspect() reaches a similar verdict
 * by examining the file without loading it. Both fall back on SystemLibraryFolder() when a bare
 * name leads to no file, and Process() keeps one loaded instance for the whole run.
 */
#include "player/MpvLibrary.h"

#include "player/LibraryFile.h"
#include "player/MpvFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <dlfcn.h>
#include <link.h>

namespace {

// Path of the file the system loader opened for `fileName`, which is loaded
// already; empty when it cannot tell.
QString LoadedPath(const QString& fileName)
{
    // RTLD_NOLOAD only yields a handle to a library already in memory, but that handle still
    // counts as a reference, hence the dlclose() below.
    void* handle = dlopen(QFile::encodeName(fileName).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return QString();
    QString path;
    link_map* map = nullptr;
    // l_name belongs to the loader, so it is copied into a QString before the handle is closed.
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && map->l_name[0])
        path = QFileInfo(QFile::decodeName(map->l_name)).absoluteFilePath();
    dlclose(handle);
    return path;
}

// The first existing file that the loader's message names ("<file>: <why>"):
// the file that was found but could not be loaded.
QString FileNamedIn(const QString& error)
{
    // A run containing a slash but no space, bracket or colon: "/opt/a/libmpv.so.2: file too
    // short" gives "/opt/a/libmpv.so.2".
    static const QRegularExpression path(QStringLiteral("[^\\s():]*/[^\\s():]*"));
    for (const QRegularExpressionMatch& match : path.globalMatch(error)) {
        const QFileInfo file(match.captured());
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}

} // namespace

QString MpvLibrary::DefaultFileName()
{
    return QStringLiteral("libmpv.so.2");
}

MpvLibrary::MpvLibrary(const QString& fileName) : mLibrary(fileName)
{
    if (!mLibrary.load()) {
        mError = QCoreApplication::translate("MpvLibrary", "libmpv could not be loaded: %1").arg(mLibrary.errorString());
        // The loader's own message comes first, since a bare name may have been found in a folder
        // other than Qt's.
        if (const QString found = FileNamedIn(mLibrary.errorString()); !found.isEmpty())
            mFileLookedFor = found;
        else if (fileName.contains(QLatin1Char('/')))
            mFileLookedFor = QFileInfo(fileName).absoluteFilePath();
        else
            mFileLookedFor = SystemLibraryFolder() + QLatin1Char('/') + fileName;
        return;
    }
    // Set before any function is resolved, because the error for a missing function quotes this
    // path.
    mFileLookedFor = LoadedPath(mLibrary.fileName());
    if (mFileLookedFor.isEmpty())
        mFileLookedFor = fileName.contains(QLatin1Char('/')) ? QFileInfo(fileName).absoluteFilePath()
                                                             : SystemLibraryFolder() + QLatin1Char('/') + fileName;

    // Filled locally and moved to mFunctions only when complete, so an early return leaves
    // IsLoaded() false.
    auto functions = std::make_unique<MpvFunctions>();
// Expanded once per listed function; its return leaves the constructor at the first one missing.
#define CUEWRIGHT_MPV_RESOLVE(name)                                                                                    \
    functions->name = reinterpret_cast<decltype(functions->name)>(mLibrary.resolve(#name));                           \
    if (!functions->name) {                                                                                            \
        mError = QCoreApplication::translate("MpvLibrary", "%1 is not a usable libmpv: it has no function %2.")        \
                     .arg(QDir::toNativeSeparators(mFileLookedFor), QStringLiteral(#name));                            \
        mLibrary.unload();                                                                                             \
        return;                                                                                                        \
    }
    CUEWRIGHT_MPV_FUNCTIONS(CUEWRIGHT_MPV_RESOLVE)
#undef CUEWRIGHT_MPV_RESOLVE
    mFunctions = std::move(functions);
}

MpvLibrary::~MpvLibrary() = default; // QLibrary keeps the library loaded for the process

MpvLibrary::Inspection MpvLibrary::Inspect(const QString& fileName)
{
    Inspection result;
    const QString found = libraryfile::Find(fileName);
    if (found.isEmpty()) {
        result.fileLookedFor = fileName.contains(QLatin1Char('/')) ? QFileInfo(fileName).absoluteFilePath()
                                                                   : SystemLibraryFolder() + QLatin1Char('/') + fileName;
        result.problem = QCoreApplication::translate("MpvLibrary", "%1 was not found.").arg(result.fileLookedFor);
        return result;
    }
    result.fileLookedFor = found;
    QStringList functions;
#define CUEWRIGHT_MPV_NAME(name) functions << QStringLiteral(#name);
    // The same list the constructor resolves, so the two checks cannot drift apart.
    CUEWRIGHT_MPV_FUNCTIONS(CUEWRIGHT_MPV_NAME)
#undef CUEWRIGHT_MPV_NAME
    if (const QString problem = libraryfile::Problem(found, functions); !problem.isEmpty())
        result.problem = QCoreApplication::translate("MpvLibrary", "%1 is not a usable libmpv: %2.").arg(found, problem);
    result.usable = result.problem.isEmpty();
    return result;
}

const MpvLibrary& MpvLibrary::Process(const QString& fileName)
{
    // Initialised once, even with several threads calling; a failed load is kept too and not tried
    // again.
    static const MpvLibrary library(fileName);
    return library;
}

QString MpvLibrary::SystemLibraryFolder()
{
    // qVersion lies in Qt Core, so the file holding its address gives the folder: a Qt Core in
    // /usr/lib64 yields "/usr/lib64".
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&qVersion), &info) && info.dli_fname && info.dli_fname[0])
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    return QStringLiteral("/usr/lib");
}
