// The set-up entry points on the control block.
#include "quendal/engine/loading/plot_setup.h"

#include "quendal/engine/loading/contour_data.h"
#include "quendal/engine/loading/setup_coordinate_system.h"

// Both entry points pass parts of the control block on, one to the whole coordinate-system set-up,
// the other straight to the contour scaling. The control block and its MESSAGE_LOG must exist, as
// both are dereferenced unchecked. PLOT_KIND is loaded once per call, so one run works with one
// kind.
std::int16_t QUENDAL_SETUP_COORDINATE_SYSTEM(PlotControl* control)
{
    PlotSetup setup{control->COORDINATE_SYSTEM, control->GRAPHS,       control->GRAPH_COUNT,
                    control->PLOT_KIND.load(),  control->DATA_CHANGED, control->NEW_FILE_FLAG,
                    control->CONTOUR,           control->Z_LEGEND,     *control->MESSAGE_LOG};
    return static_cast<std::int16_t>(SetupCoordinateSystem(setup));
}

int QUENDAL_PREPARE_CONTOUR_SCALING(PlotControl* control, int autoscale)
{
    ContourPlot plot{control->CONTOUR,          control->Z_LEGEND,     control->COORDINATE_SYSTEM,
                     control->PLOT_KIND.load(), control->DATA_CHANGED, control->NEW_FILE_FLAG,
                     *control->MESSAGE_LOG};
    return PrepareContourScaling(plot, autoscale);
}
