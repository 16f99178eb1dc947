// A page that keeps to the page protocol and edits nothing yet: its Apply and OK store nothing,
// let the other notebooks store, ask for the notebook's redraw and (OK) close the notebook; Esc
// closes the notebook. The notebooks' pages start as such pages until their own procedures
// take their place.
#pragma once

#include "platform/pm/pm.h"

MRESULT ProtocolPageProc(int notebook, HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

// The page procedure of a notebook's protocol page.
template <int Notebook>
MRESULT ProtocolPage(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPageProc(Notebook, page, msg, mp1, mp2);
}
