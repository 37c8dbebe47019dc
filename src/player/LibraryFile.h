#pragma once
// A shared library looked at without loading it: which file the system loader
// would open for a name, and whether that file is a library for this machine
// that defines a given set of functions. Loading libmpv means loading a few
// hundred libraries it depends on; this answers the start-up check in a
// fraction of a millisecond, before any of them is touched.
#include <QString>
#include <QStringList>

namespace libraryfile {

// The file the system loader would open for `fileName`: a name holding a "/"
// is that path, made absolute; a bare name is looked for as dlopen from Qt
// Core does: the run paths and LD_LIBRARY_PATH, then the loader's cache
// (/etc/ld.so.cache), then the system's default folders. Empty when no
// such file exists.
QString Find(const QString& fileName);

// Why `path` could not serve as a library defining every one of `functions`
// ("not an ELF file", "a library for another machine", "it has no function
// mpv_create", ...); empty when it can, as far as can be told without
// loading it. Whether the libraries it needs load is not looked at.
QString Problem(const QString& path, const QStringList& functions);

} // namespace libraryfile
