// The program's popup menus in the accessibility tree. Assistive tools find every window through
// the application's list of windows, and Qt leaves popup windows out of it, so a popup menu that
// opens beside no menu bar could not be read. How to use:
//
//     IncludePopupMenusInAccessibilityTree();   // once, right after the QApplication is made
//     ShowAsPopupMenu(menu);                    // before menu->popup(...)
#pragma once

class QMenu;

namespace pm {

// Lets the application's accessible interface list the marked popup menus while they are open.
// For every new QApplication, before anything asks Qt for that interface, which Qt keeps once made.
void IncludePopupMenusInAccessibilityTree();

// Marks `menu` as a window of the application's tree for as long as it is open.
void ShowAsPopupMenu(QMenu* menu);

} // namespace pm
