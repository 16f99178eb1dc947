// The pages of notebook 2: per free text and vector pair a text page and a vector page (dialogs
// 2900, 3000).
#pragma once

#include "platform/pm/dialog.h"
#include "platform/pm/pm.h"

MRESULT TextPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT VectorPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

namespace annotation_pages {

// The page area of the annotation notebook.
inline constexpr LONG kPageWidth = 180;
inline constexpr LONG kPageHeight = 156;

} // namespace annotation_pages

// The pages' templates, from their rows.
pm::DialogTemplate TextPageTemplate();
pm::DialogTemplate VectorPageTemplate();
