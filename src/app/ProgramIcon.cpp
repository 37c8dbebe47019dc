#include "app/ProgramIcon.h"

#include <QDir>

namespace app {

QIcon BuiltInIcon()
{
    // The build renders one PNG a size into :/icon/NxN/, as it does for the theme.
    QIcon icon;
    const QDir folder(QStringLiteral(":/icon"));
    for (const QString& size : folder.entryList(QDir::Dirs)) {
        const int side = size.section(u'x', 0, 0).toInt();
        icon.addFile(folder.filePath(size + QStringLiteral("/" CUEWRIGHT_APP_ID ".png")), QSize(side, side));
    }
    return icon;
}

QIcon ProgramIcon()
{
    return QIcon::fromTheme(QStringLiteral(CUEWRIGHT_APP_ID), BuiltInIcon());
}

} // namespace app
