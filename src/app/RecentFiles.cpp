/*
 * Keeps a short list of paths as one settings text, joined and split at line feeds. Nothing is
 * cached: a caller reads the list, passes it through WithRecentFile and saves the result.
 */
#include "app/RecentFiles.h"

#include "app/Settings.h"

namespace files {
namespace {
const QString kKey = QStringLiteral("RecentFiles");
const QChar kSeparator = QLatin1Char('\n');

bool Storable(const QString& path)
{
    return !path.isEmpty() && !path.contains(kSeparator) && !path.contains(QLatin1Char('\r'));
}
} // namespace

QStringList WithRecentFile(QStringList list, const QString& path)
{
    if (!Storable(path))
        return list;
    // Removed before it is put first, so reopening C in A, B, C gives C, A, B.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kMostRecentFiles)
        list.removeLast();
    return list;
}

QStringList ReadRecentFiles()
{
    QStringList list;
    for (const QString& path : settings::Read(kKey).split(kSeparator, Qt::SkipEmptyParts)) {
        // The stored text may have been edited by hand, so the list's rules are applied again; the
        // first copy of a path wins.
        if (Storable(path) && !list.contains(path) && list.size() < kMostRecentFiles)
            list << path;
    }
    return list;
}

void SaveRecentFiles(const QStringList& list)
{
    settings::Save(kKey, list.join(kSeparator));
}

} // namespace files
