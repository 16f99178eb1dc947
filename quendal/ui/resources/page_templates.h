// The dialog templates of the notebook pages, by notebook, with the popup menus of their pages.
#pragma once

#include "platform/pm/dialog.h"

namespace resources {

// The page area of the coordinate-system notebook (dialog units).
inline constexpr LONG kCoordinatePageWidth = 180;
inline constexpr LONG kCoordinatePageHeight = 176;

void RegisterCoordinatePagePopup();  // coordinate_page_popup.cpp: the legend page's popup menu 300
void RegisterGraphPagePopup();       // graph_page_popup.cpp: the graph pages' popup menu 150
void RegisterContourPageTemplates(); // contour_page_templates.cpp, with the popup menus 192 and 305

// A page of the coordinate-system notebook's size with the buttons "~Anwenden" (its Apply, the
// default button) and "~Ok" at the bottom.
pm::DialogTemplate ProtocolPageTemplate(USHORT apply, USHORT ok);

} // namespace resources
