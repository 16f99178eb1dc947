// The regular grids of a contour: the point list (line after line, one coordinate constant
// along a line) becomes z, x and y grids for shading and contour lines, optionally as cells,
// clipped to the plot window, in plane coordinates for a polar contour.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "quendal/engine/model/contour.h"
#include "quendal/engine/model/coordinate_system.h"

// Points in line order: lines × run values in each array.
struct GridPoints {
    std::vector<float> x, y, z;
    std::int64_t lines = 0;
    std::int64_t run = 0;
    bool constant_x = true; // lines of constant x (points run along y), else of constant y
};

// QUENDAL_EXPAND_CELL_GRID: mode 1 cells along x, 2 along y, 3 both (x first). Automatic
// limits of an expanded axis take the cells' extent in the contour's window, and the
// coordinate system's automatic ranges follow it.
void ExpandCellGrid(Contour& contour, GridPoints& points, int mode, CoordinateSystem& coordinate_system);

// QUENDAL_BUILD_CONTOUR_GRID without the page call: 1 grids built, 0 the points do not form a
// grid. window_changed is called after a cell display of a cartesian contour changed the
// window (the caller sets the plot window again).
int BuildContourGrid(Contour& contour, CoordinateSystem& coordinate_system,
                     const std::function<void()>& window_changed = {});

// QUENDAL_BUILD_CONTOUR_GRID: as above, setting the plot window again with BeginPage (0, 0, 2).
int QUENDAL_BUILD_CONTOUR_GRID(Contour& contour, CoordinateSystem& coordinate_system);
