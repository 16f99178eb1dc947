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
// Unchecks the other radio buttons of the button's group; returns the siblings whose check
// changed. Model mutex held.
std::vector<HWND> UncheckGroupOf(Model& m, Window& button);

// Internal messages the presenter posts so that a control acts on its own thread.
constexpr ULONG kUserTurnPage = 0x0FF0; // mp1: page id
constexpr ULONG kUserResize = 0x0FF1;   // mp1: new width and height; default processing resizes
constexpr ULONG kUserDestroy = 0x0FF2;  // the window is destroyed on its own thread
constexpr ULONG kUserDragOver = 0x0FF3; // mp1: DRAGINFO; mp2: nonzero to drop when the target accepts
constexpr ULONG kUserMinMax = 0x0FF4;   // mp1: nonzero minimises, zero restores
constexpr ULONG kUserOpenMenu = 0x0FF5; // mp1: item id of a menu bar's submenu: WM_INITMENU, then shown

// A drag (see drag.cpp) asks `target` with DM_DRAGOVER; an accepted one with `drop` is dropped.
void ServeDragOver(HWND target, ULONG drag_id, bool drop);
// WM_INITMENU for the submenu `id` of a menu bar goes to its owner, then the presenter opens it.
void ServeOpenMenu(HWND menu, USHORT id);
// WM_INITMENU posted to the owner of `menu` for its item `id` (a submenu the toolkit opened).
void PostInitMenu(HWND menu, USHORT id);

// Messages of the layer itself, carried out by the layer on the window's thread before any
// window procedure sees them. Returns whether `msg` was one of them.
bool HandleLayerMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result);

} // namespace pm
