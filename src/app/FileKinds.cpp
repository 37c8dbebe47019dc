#include "app/FileKinds.h"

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
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && (byte < '\t' || byte > '\r'))
            return false;
    }
    return true;
}

Kind Classify(const QString& path, const QStringList& captionExtensions, const QStringList& videoExtensions)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Kind::Missing;
    if (info.isDir())
        return Kind::Folder;
    if (!info.isFile())
        return Kind::Other;
    const QString extension = info.suffix().toLower();
    if (!extension.isEmpty() && captionExtensions.contains(extension))
        return Kind::Captions;
    if (!extension.isEmpty() && videoExtensions.contains(extension))
        return Kind::Video;
    QFile file(path);
    // A file that cannot be read is left to the player, which reports why.
    if (!file.open(QIODevice::ReadOnly))
        return Kind::Unknown;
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
