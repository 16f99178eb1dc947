// CoordinateSystem::BeginPage: the background swap into colour map entry 0, the page, the
// viewport of the plot's aspect and the window of its ranges.
#include <cmath>

#include "grelan/grelan.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_primitives.h"

void CoordinateSystem::BeginPage(int init, int newPage, int plotKind)
{
    if (init != 0 && newPage != 0) {
        // PLplot paints the page with entry 0: it takes the background's colour, and the
        // background's own entry becomes black.
        const int index = ProgramColourIndex(record.BACKGROUND_COLOUR);
        PLINT r = 0, g = 0, b = 0;
        plgcol0(index, &r, &g, &b);
        plscol0(0, r, g, b);
        plscol0(index, 0, 0, 0);
    }
    if (init != 0)
        plinit();
    if (newPage != 0)
        plbop();
    const float ratio = record.AXIS_RATIO;
    if (std::isfinite(ratio) && ratio > 0)
        plvpas(VIEWPORT[0], VIEWPORT[1], VIEWPORT[2], VIEWPORT[3], ratio);
    else
        plvpor(VIEWPORT[0], VIEWPORT[1], VIEWPORT[2], VIEWPORT[3]);
    if (plotKind == kKeepWorldWindow)
        return;
    if (IsPolarKind(plotKind)) {
        const double d = static_cast<double>(PLOT_RANGE[1]) - PLOT_RANGE[0];
        SetWorldWindow(-1.2 * d, 1.2 * d, -1.2 * d, 1.2 * d);
    } else {
        SetWorldWindow(PLOT_RANGE[0], PLOT_RANGE[1], PLOT_RANGE[2], PLOT_RANGE[3]);
    }
}
