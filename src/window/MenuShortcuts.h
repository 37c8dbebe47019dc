#pragma once
// Lets a window's menu shortcuts act wherever the focus is in that window: a
// focused child that claims the same keys for itself (a line edit's Ctrl+A,
// "select all") does not get them while the menu command can act. The cell
// editors of the views named keep the keys a line box takes for its text.
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QMainWindow;

class MenuShortcuts : public QObject {
public:
    // Watches the application's events for `window`, and lives as long as it.
    explicit MenuShortcuts(QMainWindow* window);
    ~MenuShortcuts() override;

    // Whether `keys` is the shortcut of a menu command that is enabled, in
    // menus that are all enabled.
    bool IsMenuShortcut(QKeyCombination keys) const;
    // While a cell of `view` is edited in place, its editor takes the keys
    // it wants (Ctrl+A selects the typed time); the menus get the rest.
    void LeaveKeysToEditorsOf(QAbstractItemView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsCellEditor(const QWidget* widget) const;

    QMainWindow* mWindow;
    QList<QPointer<QAbstractItemView>> mEditorViews;
};
