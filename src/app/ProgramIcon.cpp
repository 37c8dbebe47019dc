#include "app/ProgramIcon.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>

namespace app {

namespace {

// Watches the events of every widget until the first paint of any.
class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !mSeen) {
            mSeen = true;
            qApp->removeEventFilter(this);
            // Queued, so that the paint reaches the screen first. Windows
            // without an icon of their own take the program's.
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(ProgramIcon());
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool mSeen = false;
};

} // namespace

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

void SetProgramIconAfterFirstPaint()
{
    qApp->installEventFilter(new FirstPaintWatch(qApp));
}

} // namespace app
