// What the coordinate-system pages ask of the plot kind and of the objects a change concerns.
#pragma once

#include <cstdint>

struct PlotControl;

namespace coordinate_pages {

// |PLOT_KIND|: a kind change made on the pages and not yet drawn is negative.
int KindOf(const PlotControl& control);
bool IsPolarPlotKind(const PlotControl& control); // polar graphs or polar contour
bool IsContour(const PlotControl& control); // contour or polar contour

// New data are needed for every graph in use (graph plots) or for the contour.
void MarkGraphsForReload(PlotControl& control);
void MarkDataForReload(PlotControl& control);

} // namespace coordinate_pages
