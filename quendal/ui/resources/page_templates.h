// The dialog templates of the notebook pages, by notebook. Each page's template starts as a
// page with the protocol's buttons only; a page that edits its values brings its own.
#pragma once

#include "platform/pm/dialog.h"

namespace resources {

void RegisterCoordinatePageTemplates();
void RegisterGraphPageTemplates();   // graph_page_templates.cpp, with the graph pages' popup menu 150
void RegisterContourPageTemplates(); // contour_page_templates.cpp, with the popup menus 192 and 305
void RegisterAnnotationPageTemplates();

// A page of the notebook's size with the buttons "~Anwenden" (its Apply, the default button) and
// "~Ok" at the bottom.
pm::DialogTemplate ProtocolPageTemplate(USHORT apply, USHORT ok);

} // namespace resources
