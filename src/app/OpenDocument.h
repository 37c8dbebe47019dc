#pragma once
// Hands a file, web or mail address to the desktop's default handler.
#include <QString>
#include <QUrl>
#include <functional>

// Opens `target` (a file path, a web address or a "mailto:" address) with the
// desktop's default handler. False when no handler took it (no desktop opener
// is installed, say); a handler that took it may still fail later, unseen.
bool OpenDocument(const QString& target);

// The address OpenDocument hands over for `target`: addresses as they are,
// anything else as a local file (made absolute); invalid for an empty target.
QUrl DocumentUrl(const QString& target);

namespace desktop {
// What receives the addresses: QDesktopServices::openUrl unless a test set
// its own; it answers whether it took the address. An empty handler puts
// the desktop back.
using Opener = std::function<bool(const QUrl&)>;
void SetOpener(Opener opener);
} // namespace desktop
