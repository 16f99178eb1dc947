// The coordinate-system set-up and the contour set-up called with the control block.
#pragma once

#include <cstdint>

#include "quendal/engine/model/plot_control.h"

// 0 the page can be drawn, 8 nothing drawable.
std::int16_t QUENDAL_SETUP_COORDINATE_SYSTEM(PlotControl* control);
// autoscale: 1 x, 2 y, 3 both, 0 none, plus 10 for an automatic z range; 0 ready, 8 nothing.
int QUENDAL_PREPARE_CONTOUR_SCALING(PlotControl* control, int autoscale);
