/*
 * Tries the desktop first; when that fails, a message box over the owner shows the address in
 * copyable form.
 */
#include "dialogs/OpenAddress.h"

#include "app/OpenDocument.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"

#include <QUrl>

namespace help {

QString AddressToCopy(const QString& address)
{
    // QUrl keeps the query apart from the path, so "?subject=..." drops out.
    const QUrl url(address);
    // What a mail program's "To" field takes.
    if (url.scheme() == QLatin1String("mailto"))
        return url.path();
    return address;
}

void OpenAddress(QWidget* owner, const QString& address)
{
    if (OpenDocument(address))
        return;
    modDialog::AddressBox(owner, i18n::OwnText(i18n::OwnKey::AddressNotOpened), AddressToCopy(address));
}

} // namespace help
