// Menus of the model as Qt menus: built once, then brought up to date in place, so that an open
// menu is never torn down under the user's pointer.
#pragma once

#include "platform/pm/pm.h"

#include <string>

class QMenu;
class QMenuBar;
class QWidget;

namespace pm {

// Ids, separators and submenus of `menu`, recursively: when it is unchanged a menu is refreshed
// in place, otherwise built anew.
std::string MenuShape(HWND menu);

// Fills `target` (a QMenu or a QMenuBar) with the items of `menu`; choices and opened submenus
// go to `top_menu`, the model menu whose owner hears them.
void FillMenu(QWidget* target, HWND menu, HWND top_menu);

// Texts, enabling and check marks of `target`'s actions from `menu`, whose shape it has.
void RefreshMenu(QWidget* target, HWND menu);

// Whether one of the bar's menus is open.
bool MenuBarIsOpen(const QMenuBar* bar);

// Lets a click or Alt+letter on a menu bar's title ask the model first: the owner gets
// WM_INITMENU, and the model then asks the presenter to open the menu.
void InterceptMenuBarOpening(QMenuBar* bar, HWND menu);

// Opens the bar's submenu `id`, telling its show handler that WM_INITMENU has been sent.
void OpenMenuBarItem(QMenuBar* bar, USHORT id);

} // namespace pm
