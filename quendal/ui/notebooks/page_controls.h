// Small helpers over a page's controls by id, for what a page does beside its table: enabling
// groups of controls, check boxes and radio buttons, label texts, spin buttons and swatches.
#pragma once

#include "platform/pm/pm.h"

#include <initializer_list>
#include <string>

namespace page_controls {

void Enable(HWND page, std::initializer_list<ULONG> ids, bool enable);
bool IsChecked(HWND page, ULONG id);
void Check(HWND page, ULONG id, bool checked);
void Check(HWND page, std::initializer_list<ULONG> ids, bool checked);
void SetText(HWND page, ULONG id, const char* text);
// The control's text, at most `limit` characters.
std::string TextOf(HWND page, ULONG id, LONG limit);
void SetSpin(HWND page, ULONG id, LONG low, LONG high, LONG value);
LONG SpinValue(HWND page, ULONG id);
// A colour swatch shows a program colour (bounded to the table).
void ShowColour(HWND page, ULONG id, int colour);

// The user asks for a page's popup menu: a click of the right mouse button, or Shift+F10.
bool AsksForPopup(ULONG msg, MPARAM mp1, MPARAM mp2);
// Shows popup menu `menu` of the program's resources at the mouse pointer, owned by the page.
void ShowPopupMenu(HWND page, ULONG menu);

} // namespace page_controls
