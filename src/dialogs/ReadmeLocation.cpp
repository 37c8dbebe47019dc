#include "dialogs/ReadmeLocation.h"

#include <QDir>
#include <QFileInfo>

namespace help {

QString DocumentationFromProgram()
{
    // Set by the build from the install folders, so the lookup and the install rule agree.
    return QStringLiteral(CUEWRIGHT_DOC_FROM_PROGRAM);
}

std::optional<QString> FindReadme(const QString& programFolder)
{
    const QDir program(programFolder);
    for (const QString& path : {program.filePath(QStringLiteral("Readme.txt")),
                                program.filePath(DocumentationFromProgram() + QStringLiteral("/Readme.txt"))}) {
        const QFileInfo file(path);
        if (file.isFile())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return std::nullopt;
}

} // namespace help
