// The coordinate-system set-up before a page is drawn: automatic limits, logarithmic limits
// and data, loading the graphs (or the contour's set-up), autoscaling, widening of (nearly)
// equal limits and the preparation of bar charts.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "quendal/engine/model/contour.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/support/load_log.h"
#include "quendal/engine/model/zlegend.h"

// What the set-up works on (members of the control block).
struct PlotSetup {
    CoordinateSystem& coordinate_system;
    std::span<Graph> graphs; // every slot; those in use carry numbers 0 .. graph_count − 1
    std::int32_t graph_count;
    int plot_kind;                            // 0 x/y, 1 polar, 2 contour, 3 polar contour (sign ignored)
    std::atomic<std::int32_t>& data_changed;  // PlotControl.DATA_CHANGED
    std::atomic<std::int32_t>& new_file_flag; // PlotControl.NEW_FILE_FLAG
    Contour& contour;
    ZLegend& z_legend;
    LoadLog& log;
};

// QUENDAL_SETUP_COORDINATE_SYSTEM: 0 the page can be drawn, 8 nothing drawable.
int SetupCoordinateSystem(PlotSetup& setup);
