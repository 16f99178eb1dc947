// Plot kinds and reload marks of the coordinate-system pages.
#include "quendal/ui/notebooks/coordinate/plot_kinds.h"

#include "quendal/engine/model/plot_control.h"

namespace coordinate_pages {

// Answers questions about the plot kind from PlotControl and uses the answers to choose which
// objects are marked for reload.
int KindOf(const PlotControl& control) { return control.Kind(); }

bool IsPolarPlotKind(const PlotControl& control) { return control.PolarPlot(); }

bool IsContour(const PlotControl& control) { return control.ContourPlot(); }

void MarkGraphsForReload(PlotControl& control)
{
    for (Graph& graph : control.GRAPHS)
        if (graph.NUMBER >= 0 && graph.NUMBER < MAX_NR_OF_GRAPHS)
            graph.MarkForReload();
}

// Contours of either kind mark the contour object; polar graphs match neither branch, so nothing
// is marked for them.
void MarkDataForReload(PlotControl& control)
{
    if (IsContour(control))
        control.CONTOUR.MarkForReload();
    else if (KindOf(control) == kPlotGraphs)
        MarkGraphsForReload(control);
}

} // namespace coordinate_pages
