#pragma once
// Opens a web or mail address with the desktop, and when no program takes
// it, gives the user the address to copy, so that a link never does nothing.
#include <QString>

class QWidget;

namespace help {

// Hands `address` (a web address, or "mailto:" with the mail address) to the
// desktop; when nothing takes it, a message over `owner` shows the address
// (a mail address without "mailto:" and the subject) in a field to copy.
void OpenAddress(QWidget* owner, const QString& address);

// The address the message gives for `address`: a web address as it is, the
// mail address alone for a "mailto:" one.
QString AddressToCopy(const QString& address);

} // namespace help
