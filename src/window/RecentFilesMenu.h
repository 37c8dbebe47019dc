#pragma once
// The File menu's Recent files: the stored list of the last files opened as
// numbered items, refilled whenever it changes.
#include <QObject>
#include <QString>

class QMenu;

class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    explicit RecentFilesMenu(QMenu* menu, QObject* parent = nullptr);

    // Fills the menu from the stored list.
    void Fill();
    // `path` goes first in the stored list and the menu.
    void Remember(const QString& path);
    // A file that is gone leaves the list and the menu.
    void Forget(const QString& path);

signals:
    // An item was chosen; sent once the menu has closed.
    void Chosen(const QString& path);

private:
    QMenu* mMenu;
};
