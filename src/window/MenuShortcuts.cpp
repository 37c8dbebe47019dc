#include "window/MenuShortcuts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

bool AnyActs(const QList<QAction*>& actions, QKeyCombination keys)
{
    for (const QAction* action : actions) {
        if (!action->isEnabled() || !action->isVisible())
            continue;
        // Items of a disabled submenu keep their shortcut in Qt but must not act.
        if (const QMenu* menu = action->menu()) {
            if (menu->isEnabled() && AnyActs(menu->actions(), keys))
                return true;
            continue;
        }
        for (const QKeySequence& shortcut : action->shortcuts())
            if (shortcut.count() == 1 && shortcut[0] == keys)
                return true;
    }
    return false;
}

} // namespace

MenuShortcuts::MenuShortcuts(QMainWindow* window) : QObject(window), mWindow(window)
{
    qApp->installEventFilter(this);
}

MenuShortcuts::~MenuShortcuts()
{
    qApp->removeEventFilter(this);
}

bool MenuShortcuts::IsMenuShortcut(QKeyCombination keys) const
{
    return AnyActs(mWindow->menuBar()->actions(), keys);
}

void MenuShortcuts::LeaveKeysToEditorsOf(QAbstractItemView* view)
{
    mEditorViews.append(view);
}

// The views hold no widgets of their own in their cells: whatever is inside
// the viewport is an editor opened on a cell.
bool MenuShortcuts::IsCellEditor(const QWidget* widget) const
{
    for (const QPointer<QAbstractItemView>& view : mEditorViews)
        if (view && widget != view->viewport() && view->viewport()->isAncestorOf(widget))
            return true;
    return false;
}

// Qt asks the focused widget first (ShortcutOverride) whether it wants a key
// that is also a shortcut. Answering "no" for it, at every widget the question
// travels up through, leaves the key to the menu command.
bool MenuShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != mWindow || IsCellEditor(widget))
        return false;
    if (!IsMenuShortcut(static_cast<QKeyEvent*>(event)->keyCombination()))
        return false;
    event->ignore();
    return true;
}
