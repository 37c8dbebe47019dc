// The main window's Help menu and its logo: the readme, the shortcut keys,
// the website and the About box.
#include "window/frmMain.h"

#include "app/Addresses.h"
#include "app/OpenDocument.h"
#include "dialogs/ReadmeLocation.h"
#include "dialogs/frmAbout.h"
#include "dialogs/modDialog.h"
#include "i18n/StringTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

// A left click on the logo opens the website.
class LogoClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            OpenWebsite();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void frmMain::ConnectHelp()
{
    connect(ui->mnuReadme, &QAction::triggered, this, [this] { ViewReadme(); });
    connect(ui->mnuShortcutKeys, &QAction::triggered, this, &frmMain::ShowShortcutKeys);
    connect(ui->mnuWebsite, &QAction::triggered, this, [] { OpenWebsite(); });
    connect(ui->mnuAbout, &QAction::triggered, this, &frmMain::ShowAbout);

    ui->picLogo->setCursor(Qt::PointingHandCursor);
    ui->picLogo->setToolTip(QString::fromLatin1(addresses::kWebsite));
    ui->picLogo->installEventFilter(new LogoClick(ui->picLogo));
}

void frmMain::ViewReadme()
{
    ViewReadme(QCoreApplication::applicationDirPath());
}

void frmMain::ViewReadme(const QString& programFolder)
{
    if (const auto readme = help::FindReadme(programFolder))
        OpenDocument(*readme);
    else
        modDialog::MsgBox(this, QMessageBox::Critical, modMain::gInterfaceText[61]);
}

void frmMain::ShowShortcutKeys()
{
    // Fixed English, whatever the interface language.
    modDialog::MsgBox(this, QMessageBox::Information,
                      QStringLiteral("The following keyboard shortcuts are valid\r\n"
                                     "when using the Manual subtitling mode:\r\n"
                                     "\r\n"
                                     "Z -> Play\r\n"
                                     "X -> Pause\r\n"
                                     "C -> Stop\r\n"
                                     "\r\n"
                                     "B -> Begin\r\n"
                                     "N -> Next\r\n"
                                     "M -> End"));
}

void frmMain::ShowAbout()
{
    // A new box each time, so its memory line is filled as it opens; it is
    // gone again when it closes, and its timer with it.
    frmAbout about(this);
    about.exec();
}
