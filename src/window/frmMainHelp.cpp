// The main window's Help menu and its logo: the readme (in the program's own
// window), the shortcut keys, the website and the About box.
#include "window/frmMain.h"

#include "app/Addresses.h"
#include "dialogs/HelpTexts.h"
#include "dialogs/OpenAddress.h"
#include "dialogs/ReadmeLocation.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmReadme.h"
#include "dialogs/modDialog.h"
#include "i18n/StringTable.h"

#include <QAction>
#include <QCoreApplication>

void frmMain::ConnectHelp()
{
    connect(ui->mnuReadme, &QAction::triggered, this, [this] { ViewReadme(); });
    connect(ui->mnuShortcutKeys, &QAction::triggered, this, &frmMain::ShowShortcutKeys);
    connect(ui->mnuWebsite, &QAction::triggered, this,
            [this] { help::OpenAddress(this, QString::fromLatin1(addresses::kWebsite)); });
    connect(ui->mnuAbout, &QAction::triggered, this, &frmMain::ShowAbout);

    help::LinkToWebsite(ui->picLogo);
}

void frmMain::ViewReadme()
{
    ViewReadme(QCoreApplication::applicationDirPath());
}

void frmMain::ViewReadme(const QString& programFolder)
{
    // In a window of the program's own: a desktop may have nothing to open text files with.
    if (const auto readme = help::FindReadme(programFolder))
        frmReadme::Show(this, *readme);
    else
        modDialog::MsgBox(this, QMessageBox::Critical, modMain::gInterfaceText[61]);
}

void frmMain::ShowShortcutKeys()
{
    modDialog::MsgBox(this, QMessageBox::Information, help::ShortcutKeysText());
}

void frmMain::ShowAbout()
{
    // A new box each time, so its memory line is filled as it opens; it is
    // gone again when it closes, and its timer with it.
    frmAbout about(this);
    about.exec();
}
