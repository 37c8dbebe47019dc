#include "app/OpenDocument.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
desktop::Opener& CurrentOpener()
{
    static desktop::Opener opener;
    return opener;
}
} // namespace

QUrl DocumentUrl(const QString& target)
{
    if (target.isEmpty())
        return QUrl();
    // An address opens as it is; anything else is a local file path, so that
    // "#" or "?" in a file name stay part of the name.
    if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:")))
        return QUrl(target, QUrl::StrictMode);
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

bool OpenDocument(const QString& target)
{
    const QUrl url = DocumentUrl(target);
    if (!url.isValid())
        return false;
    // Never a shell command: the desktop's handler gets the address itself.
    if (CurrentOpener())
        return CurrentOpener()(url);
    return QDesktopServices::openUrl(url);
}

namespace desktop {
void SetOpener(Opener opener)
{
    CurrentOpener() = std::move(opener);
}
} // namespace desktop
