// Qt menus mirrored from the model's menus, refreshed in place while they are open.
#include "platform/pm/qt/qt_menus.h"

#include "platform/pm/controls_internal.h"
#include "platform/pm/qt/qt_text.h"
#include "platform/pm/testing.h"

#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcutEvent>

#include <optional>

namespace pm {

namespace {

// Builds Qt actions from copies of the model's menu entries and reports the user's choices back by
// menu handle and item id. Refreshing pairs actions with entries by position, so it is valid only
// while the MenuShape text is the same as when the menu was filled. Opening a bar title by click
// or mnemonic is a round trip: the event filter swallows the event and asks the model, and
// OpenMenuBarItem later opens the submenu. Dynamic properties on the Qt objects carry the item id
// and the mark that the owner was already told.
const char* const kItemId = "pmId";
const char* const kPrepared = "pmPrepared"; // the owner has had WM_INITMENU for this opening

// Hands out a copy, so callers create Qt objects and recurse into submenus outside the WithWindow
// callback.
std::vector<MenuEntry> EntriesOf(HWND menu)
{
    return WithWindow(menu, std::vector<MenuEntry>{}, [](Window& w) { return w.control.menu; });
}

QAction* AddTo(QWidget* target, const QString& text)
{
    if (auto* menu = qobject_cast<QMenu*>(target))
        return menu->addAction(text);
    return static_cast<QMenuBar*>(target)->addAction(text);
}

QMenu* AddSubmenuTo(QWidget* target, const QString& text)
{
    if (auto* menu = qobject_cast<QMenu*>(target))
        return menu->addMenu(text);
    return static_cast<QMenuBar*>(target)->addMenu(text);
}

void ShowState(QAction* action, const MenuEntry& entry)
{
    action->setText(ToQtLabel(entry.text));
    action->setEnabled(!(entry.attribute & MIA_DISABLED));
    // One flag drives both properties, so an unchecked item is a plain action that Qt does not
    // toggle by itself when it is chosen.
    action->setCheckable((entry.attribute & MIA_CHECKED) != 0);
    action->setChecked((entry.attribute & MIA_CHECKED) != 0);
}

class MenuBarOpening : public QObject {
public:
    MenuBarOpening(QMenuBar* bar, HWND menu) : QObject(bar), bar_(bar), menu_(menu) { }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        QAction* action = nullptr;
        if (event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            // While a menu of the bar is open, the click stays with Qt, which then closes or
            // switches menus itself.
            if (press->button() == Qt::LeftButton && !MenuBarIsOpen(bar_))
                action = bar_->actionAt(press->position().toPoint());
        } else if (event->type() == QEvent::Shortcut) {
            const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
            // A title "&Datei" has the mnemonic Alt+D; if two titles share a letter, the last one
            // wins.
            for (QAction* candidate : bar_->actions())
                if (QKeySequence::mnemonic(candidate->text()) == key)
                    action = candidate;
        }
        if (!action || !action->menu() || !action->isEnabled())
            return false;
        OpenSubmenu(menu_, static_cast<USHORT>(action->property(kItemId).toUInt()));
        // Swallowing the event keeps Qt from showing the submenu before the model has been asked.
        return true;
    }

private:
    QMenuBar* bar_;
    HWND menu_;
};

} // namespace

// Items 1, a separator with id 0, and 2 with a submenu holding 21 give "1,0-,2[21,],". Texts and
// attributes are left out, so changing them does not force a rebuild.
std::string MenuShape(HWND menu)
{
    std::string shape;
    for (const MenuEntry& entry : EntriesOf(menu)) {
        shape += std::to_string(entry.id);
        if (entry.style & MIS_SEPARATOR)
            shape += '-';
        if (entry.submenu)
            shape += '[' + MenuShape(entry.submenu) + ']';
        shape += ',';
    }
    return shape;
}

void FillMenu(QWidget* target, HWND menu, HWND top_menu)
{
    for (const MenuEntry& entry : EntriesOf(menu)) {
        if (entry.style & MIS_SEPARATOR) {
            if (auto* as_menu = qobject_cast<QMenu*>(target))
                as_menu->addSeparator();
            else
                static_cast<QMenuBar*>(target)->addSeparator();
            continue;
        }
        const USHORT id = entry.id;
        if (entry.submenu) {
            QMenu* sub = AddSubmenuTo(target, ToQtLabel(entry.text));
            sub->menuAction()->setProperty(kItemId, id);
            sub->setEnabled(!(entry.attribute & MIA_DISABLED));
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, top_menu, id] {
                // Opened by Qt itself (moving along an open menu bar): the owner hears of it now.
                if (!sub->property(kPrepared).toBool())
                    PostInitMenu(top_menu, id);
                // The mark covers one opening only; left set, it would suppress the message when
                // Qt next opens this submenu itself.
                sub->setProperty(kPrepared, false);
            });
            FillMenu(sub, entry.submenu, top_menu);
            continue;
        }
        QAction* action = AddTo(target, ToQtLabel(entry.text));
        action->setProperty(kItemId, id);
        ShowState(action, entry);
        QObject::connect(action, &QAction::triggered, action, [top_menu, id] { ChooseMenuItem(top_menu, id); });
    }
}

void RefreshMenu(QWidget* target, HWND menu)
{
    const std::vector<MenuEntry> entries = EntriesOf(menu);
    const QList<QAction*> actions = target->actions();
    // Separators count as positions on both sides, and the shorter list ends the walk.
    for (qsizetype k = 0; k < actions.size() && k < static_cast<qsizetype>(entries.size()); ++k) {
        const MenuEntry& entry = entries[static_cast<std::size_t>(k)];
        QAction* action = actions[k];
        if (entry.style & MIS_SEPARATOR)
            continue;
        if (entry.submenu && action->menu()) {
            action->setText(ToQtLabel(entry.text));
            action->setEnabled(!(entry.attribute & MIA_DISABLED));
            RefreshMenu(action->menu(), entry.submenu);
        } else {
            ShowState(action, entry);
        }
    }
}

bool MenuBarIsOpen(const QMenuBar* bar)
{
    for (QAction* action : bar->actions())
        if (action->menu() && action->menu()->isVisible())
            return true;
    return false;
}

void InterceptMenuBarOpening(QMenuBar* bar, HWND menu) { bar->installEventFilter(new MenuBarOpening(bar, menu)); }

void OpenMenuBarItem(QMenuBar* bar, USHORT id)
{
    for (QAction* action : bar->actions()) {
        if (action->property(kItemId).toUInt() != id || !action->menu())
            continue;
        // Must come before setActiveAction, which shows the submenu and so runs the aboutToShow
        // handler that reads this mark.
        action->menu()->setProperty(kPrepared, true);
        bar->setActiveAction(action);
        return;
    }
}

} // namespace pm
