/*
 * Sorts a path into a kind by what the file system says of it, then by its extension, and only
 * then by its first bytes. The extension lists passed in must be lower case and without the dot,
 * the shape FilterExtensions yields, because Classify lowers only the path's own suffix.
 */
#include "app/FileKinds.h"

#include "app/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace files {

QStringList FilterExtensions(const QString& filter)
{
    QStringList extensions;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Descriptions and pattern lists alternate.
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        // "Text|*.TXT;*|Video|*.mkv" splits into four parts, and parts 1 and 3 give "txt" and
        // "mkv".
        for (const QString& pattern : parts[i].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (pattern.startsWith(QLatin1String("*.")) && pattern.size() > 2)
                extensions << pattern.mid(2).toLower();
        }
    }
    return extensions;
}

bool LooksLikeText(const QByteArray& head)
{
    for (const char c : head) {
        // As a signed char, a byte from 0x80 up would be negative and fall below 0x20, so accented
        // text would be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && (byte < '\t' || byte > '\r'))
            return false;
    }
    return true;
}

Kind Classify(const QString& path, const QStringList& captionExtensions, const QStringList& videoExtensions)
{
    // By the name's bytes: a name that is not UTF-8 is still the file's.
    switch (EntryOf(path)) {
    case Entry::Missing:
        return NameLostBytes(path) ? Kind::UnreadableName : Kind::Missing;
    case Entry::Folder:
        return Kind::Folder;
    case Entry::Other:
        return Kind::Other;
    case Entry::File:
        break;
    }
    // Just the part after the last dot counts: "talk.en.SRT" gives "srt".
    const QString extension = QFileInfo(path).suffix().toLower();
    if (!extension.isEmpty() && captionExtensions.contains(extension))
        return Kind::Captions;
    if (!extension.isEmpty() && videoExtensions.contains(extension))
        return Kind::Video;
    QFile file;
    // A file that cannot be read is left to the player, which reports why.
    if (!OpenForReading(file, path, nullptr))
        return Kind::Unknown;
    // An empty file has no byte that fails the test, so it becomes Captions.
    return LooksLikeText(file.read(kSniffBytes)) ? Kind::Captions : Kind::Unknown;
}

QStringList CommandLineFiles(const QStringList& arguments, const QString& folder)
{
    QStringList paths;
    const QDir base(folder);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].isEmpty())
            paths << QDir::cleanPath(base.absoluteFilePath(arguments[i]));
    }
    return paths;
}

} // namespace files
