// QUENDAL_BUILD_CONTOUR_GRID with the page call that sets the plot window again after a cell
// display changed it.
#include "quendal/engine/loading/contour_grid.h"

int QUENDAL_BUILD_CONTOUR_GRID(Contour& contour, CoordinateSystem& coordinate_system)
{
    return BuildContourGrid(contour, coordinate_system,
                            [&coordinate_system] { coordinate_system.BeginPage(0, 0, kPlotContour); });
}
