// The dialog templates of the notebook pages, by notebook, with the popup menus of their pages.
#pragma once

namespace resources {

void RegisterCoordinatePageTemplates(); // coordinate_page_templates.cpp, with the legend page's popup menu 300
void RegisterGraphPageTemplates();      // graph_page_templates.cpp, with the graph pages' popup menu 150
void RegisterContourPageTemplates();    // contour_page_templates.cpp, with the popup menus 192 and 305
void RegisterAnnotationPageTemplates(); // annotation_page_templates.cpp

} // namespace resources
