// The notebooks' layouts, from which the control dialog builds its notebooks: the coordinate
// system's, the graphs' (which the graphs notebook itself also extends), the contour's and the
// annotations'.
#pragma once

#include "quendal/ui/notebooks/graphs/graph_layouts.h"
#include "quendal/ui/notebooks/page_list.h"

struct PlotControl;

namespace control {

PageList CoordinateSystemLayout(PlotControl& control, bool threeDimensional);
PageList ContourLayout(PlotControl& control);
PageList AnnotationPairLayout(PlotControl& control, int pairNumber); // "Text n" and "Vektor n"

} // namespace control
