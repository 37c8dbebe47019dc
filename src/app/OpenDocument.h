#pragma once
// Hands a file, web or mail address to the desktop's default handler.
#include <QString>
#include <QUrl>
#include <functional>

// Opens `target` (a file path, a web address or a "mailto:" address) with the
// desktop's default handler. Nothing is reported: whether the desktop could
// open it does not matter to the program.
void OpenDocument(const QString& target);
// Opens the product website's program page.
void OpenWebsite();

// The address OpenDocument hands over for `target`: addresses as they are,
// anything else as a local file (made absolute); invalid for an empty target.
QUrl DocumentUrl(const QString& target);

namespace desktop {
// What receives the addresses: QDesktopServices::openUrl unless a test set
// its own. An empty handler puts the desktop back.
using Opener = std::function<void(const QUrl&)>;
void SetOpener(Opener opener);
} // namespace desktop
