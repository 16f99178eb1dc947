// Shared between the layer's control files: procedures of the notebook and menus, and the user
// actions that controls and the presenter both carry out.
#pragma once

#include "platform/pm/model.h"

namespace pm {

MRESULT NotebookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// A click on a button: auto check boxes toggle, auto radio buttons take the check from their
// group; the owner gets WM_COMMAND (push button) or WM_CONTROL BN_CLICKED, posted.
void ClickButton(HWND button);
// Selects item `index` (or none); a combo box takes the item's text. Model lock not held.
bool SelectListItem(HWND list, LONG index, bool select);

// Internal messages the presenter posts so that a control acts on its own thread.
constexpr ULONG kUserTurnPage = 0x0FF0; // mp1: page id
constexpr ULONG kUserResize = 0x0FF1;   // mp1: new width and height; default processing resizes

} // namespace pm
