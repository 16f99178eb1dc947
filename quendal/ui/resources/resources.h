// The program's resources as data: menus, dialog templates and pointers, made known to the window
// layer once before the first window opens.
#pragma once

namespace resources {

// Registers everything below; safe to call more than once.
void RegisterAll();

void RegisterMenus();
void RegisterControlDialogTemplate();
void RegisterSmallDialogTemplates();
void RegisterOptionsDialogTemplate();
void RegisterPointers();

} // namespace resources
