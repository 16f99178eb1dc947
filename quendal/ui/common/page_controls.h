// Small helpers over the controls of a page or dialog by id, for what a page does beside its
// table and what the dialogs do with their fields: enabling groups of controls, check boxes and
// radio buttons, label texts, spin buttons and swatches.
#pragma once

#include "platform/pm/pm.h"
#include "quendal/ui/common/page_tables.h"

#include <cstdint>
#include <optional>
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
// The control's whole text.
std::string TextOf(HWND page, ULONG id);
// A number as the control's text.
void SetNumberText(HWND page, ULONG id, long long value);
// The integer at the start of the entry's text (0 when there is none), bounded to 32 bits.
std::int32_t EntryInteger(HWND page, ULONG id);
// Puts the texts into a list that is still empty (each page window fills its own lists once).
void FillListOnce(HWND page, ULONG id, std::initializer_list<const char*> texts);
void FillListOnce(HWND page, ULONG id, page_tables::CodeList entries);
// The code of the entry chosen in a list of code-list texts.
std::optional<std::int32_t> ChosenCode(HWND page, ULONG id, page_tables::CodeList entries);
// Limits below `low` are taken as `low`; the value is shown within the limits.
void SetSpin(HWND page, ULONG id, LONG low, LONG high, LONG value);
// The same, with limits widened to hold the value, so that a stored value outside them is shown
// and stored again as it is.
void SetSpinHolding(HWND page, ULONG id, LONG low, LONG high, LONG value);
// Sets the limits, then the value only when it lies within them: a value outside leaves the spin
// at its former value, held within the new limits.
void SetSpinLimitsThenValue(HWND page, ULONG id, LONG low, LONG high, LONG value);
LONG SpinValue(HWND page, ULONG id);
// The control's text in a colour of the screen.
void SetForeground(HWND page, ULONG id, ULONG rgb);
// A colour swatch shows a program colour (bounded to the table).
void ShowColour(HWND page, ULONG id, int colour);

// The user asks for a page's popup menu: a click of the right mouse button, or Shift+F10.
bool AsksForPopup(ULONG msg, MPARAM mp1, MPARAM mp2);
// Shows popup menu `menu` of the program's resources at the mouse pointer, owned by the page.
void ShowPopupMenu(HWND page, ULONG menu);

} // namespace page_controls
