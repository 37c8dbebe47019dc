#pragma once
// File names as the program keeps them: Linux names are bytes, and Qt reads
// a name that is not UTF-8 with U+FFFD in place of its bytes, after which no
// file goes by it. Here each byte that is not part of UTF-8 is kept as the
// lone surrogate U+DC80 + byte (as Python's "surrogateescape" does), so the
// name goes back to its bytes; files are looked at and opened by those bytes.
// Qt Core only.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QUrl>

namespace files {

// The name for the bytes `name`: UTF-8 where the bytes are UTF-8.
QString FileNameFromBytes(const QByteArray& name);
// The bytes a name stands for; the inverse of FileNameFromBytes.
QByteArray FileNameBytes(const QString& name);
// A name to show: the kept bytes as U+FFFD, as other programs show them.
QString ShownFileName(const QString& name);
// True when `name` holds U+FFFD, which a name read from bytes that are not
// UTF-8 by Qt (rather than FileNameFromBytes) has in their place.
bool NameLostBytes(const QString& name);

// The local file a URL names, its percent-encoded bytes kept; empty for any other URL.
QString LocalFileName(const QUrl& url);

enum class Entry {
    Missing, // nothing of that name
    Folder,
    File,    // a regular file, or a link to one
    Other,   // a device, a pipe, a socket, a link to nothing
};
// What `name` is, looked at by its bytes; links are followed.
Entry EntryOf(const QString& name);

// Opens `name` by its bytes for reading into `file` (whose name it becomes);
// false with the system's reason in `error` when it cannot be opened.
bool OpenForReading(QFile& file, const QString& name, QString* error);

} // namespace files
