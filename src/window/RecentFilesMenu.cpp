/*
 * Rebuilds the recent files menu from the stored list and changes that list. The list is read from
 * storage on each use and no copy is kept here, so a change is saved before Fill() builds the
 * items again.
 */
#include "window/RecentFilesMenu.h"

#include "app/FileNames.h"
#include "app/RecentFiles.h"
#include "window/frmMainUi.h"

#include <QAction>
#include <QDir>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(QMenu* menu, QObject* parent) : QObject(parent), mMenu(menu)
{
}

void RecentFilesMenu::Fill()
{
    mMenu->clear();
    const QStringList recent = files::ReadRecentFiles();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QString text = QDir::toNativeSeparators(files::ShownFileName(path));
        text.replace(QLatin1Char('&'), QLatin1String("&&")); // a "&" in a name is no access key
        // The path is put in last, so a "%1" or "%2" in a file name is not taken for a
        // placeholder.
        QAction* item = mMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(text));
        item->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        item->setData(path);
        // Queued: opening refills this menu, which deletes the item that was chosen.
        connect(item, &QAction::triggered, this, [this, path] { emit Chosen(path); }, Qt::QueuedConnection);
    }
    Ui::frmMain::SetMenuEnabled(mMenu, !recent.isEmpty());
}

void RecentFilesMenu::Remember(const QString& path)
{
    files::SaveRecentFiles(files::WithRecentFile(files::ReadRecentFiles(), path));
    Fill();
}

void RecentFilesMenu::Forget(const QString& path)
{
    QStringList recent = files::ReadRecentFiles();
    // The match is exact: a path spelled otherwise than stored leaves the list as it was.
    recent.removeAll(path);
    files::SaveRecentFiles(recent);
    Fill();
}
