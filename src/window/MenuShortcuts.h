#pragma once
// Lets a window's menu shortcuts act wherever the focus is in that window: a
// focused child that claims the same keys for itself (a line edit's Ctrl+A,
// "select all") does not get them while the menu command can act.
#include <QKeyCombination>
#include <QObject>

class QMainWindow;

class MenuShortcuts : public QObject {
public:
    // Watches the application's events for `window`, and lives as long as it.
    explicit MenuShortcuts(QMainWindow* window);
    ~MenuShortcuts() override;

    // Whether `keys` is the shortcut of a menu command that is enabled, in
    // menus that are all enabled.
    bool IsMenuShortcut(QKeyCombination keys) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow* mWindow;
};
