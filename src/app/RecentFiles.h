#pragma once
// The last files opened, text files and videos together, newest first, as
// the File menu's Recent files lists them. Kept in the settings under
// RecentFiles, one path a line.
#include <QString>
#include <QStringList>

namespace files {

constexpr int kMostRecentFiles = 8;

// `list` with `path` first, an earlier copy of it taken out, and no more
// than kMostRecentFiles entries. A path holding a line break cannot be
// stored one a line and is left out.
QStringList WithRecentFile(QStringList list, const QString& path);

// The stored list, and the list stored.
QStringList ReadRecentFiles();
void SaveRecentFiles(const QStringList& list);

} // namespace files
