// Contour data: loading the x, y and z values of the 3-D contour from ASCII tables or the
// shared block, transforms, factors, logarithms, and the autoscaling of window and z range.
#pragma once

#include <atomic>
#include <cstdint>

#include "quendal/engine/model/contour.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/support/load_log.h"
#include "quendal/engine/model/zlegend.h"

// What the contour set-up works on (members of the control block).
struct ContourPlot {
    Contour& contour;
    ZLegend& z_legend;
    CoordinateSystem& coordinate_system;
    int plot_kind;                            // 2 contour, 3 polar contour (sign ignored)
    std::atomic<std::int32_t>& data_changed;  // PlotControl.DATA_CHANGED
    std::atomic<std::int32_t>& new_file_flag; // PlotControl.NEW_FILE_FLAG
    LoadLog& log;
};

inline constexpr int kDrawNothing = 8;

// QUENDAL_PREPARE_CONTOUR_SCALING: autoscale 1 x, 2 y, 3 both, 0 none, plus 10 for an
// automatic z range (found here). 0 ready, 8 nothing can be drawn.
int PrepareContourScaling(ContourPlot& plot, int autoscale);

// QUENDAL_LOAD_CONTOUR_DATA: 0 loaded or updated, 1 failed after its message.
int QUENDAL_LOAD_CONTOUR_DATA(Contour& contour, LoadLog& log);

// Contour::LoadAsciiData: the z, x and y columns through the ASCII reading plan.
int LoadContourAsciiData(Contour& contour, LoadLog& log);
