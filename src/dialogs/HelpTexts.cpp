/*
 * Supplies the shortcut list and makes a label act as a link to the website. LinkToWebsite hangs
 * an event filter on the label, and the filter then opens the address by itself.
 */
#include "dialogs/HelpTexts.h"

#include "app/Addresses.h"
#include "dialogs/OpenAddress.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// A left click on the logo opens the website.
class LogoClick : public QObject {
public:
    using QObject::QObject;

protected:
    // Acts on the release, and only inside the label, so dragging off before letting go cancels
    // the click. The casts rely on the filter being installed on widgets only. Returning true
    // keeps the handled release from the label.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            help::OpenAddress(static_cast<QWidget*>(watched)->window(), QString::fromLatin1(addresses::kWebsite));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace help {

QString ShortcutKeysText()
{
    return QStringLiteral("The following keyboard shortcuts are valid\r\n"
                          "when using the Manual subtitling mode:\r\n"
                          "\r\n"
                          "Z -> Play\r\n"
                          "X -> Pause\r\n"
                          "C -> Stop\r\n"
                          "\r\n"
                          "B -> Begin\r\n"
                          "N -> Next\r\n"
                          "M -> End");
}

void LinkToWebsite(QLabel* logo)
{
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(QString::fromLatin1(addresses::kWebsite));
    // The label is the filter's parent and deletes it.
    logo->installEventFilter(new LogoClick(logo));
}

} // namespace help
