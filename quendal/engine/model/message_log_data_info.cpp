// The data information after a drawing: the plot ranges and the point counts of the current plot.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/os2/codepage850.h"
#include "quendal/engine/support/message_log.h"
#include "quendal/engine/model/plot_control.h"

namespace {

// Writes a framed summary of the current plot to the message log, axis ranges first and point
// counts after. A polar plot shows its x range as the radius beside a fixed angle range. A contour
// plot adds its z range and grid size; other plots get a line per numbered graph. A null control
// leaves the log untouched.
const std::string kAsterisks(75, '*');

constexpr auto kRadiusRange = CP850(" Rmin = %f \t Rmax = %f");
constexpr auto kAngleRange = CP850(" Phi_min = 0° \t\t Phi_max = 360°");
constexpr auto kXRange = CP850(" xmin = %f \t xmax = %f");
constexpr auto kYRange = CP850(" ymin = %f \t ymax = %f");
constexpr auto kZRange = CP850(" zmin = %f \t zmax = %f");
constexpr auto kContourPoints = CP850(" %lld Datenpunkte  (%lld Blöcke und %lld Kolumnen)");
constexpr auto kGraphPoints = CP850(" Graph %d:  %lld Datenpunkte (Punktintervall %d)");

} // namespace

void MessageLog::ShowDataInfo(const PlotControl* control)
{
    if (control == nullptr)
        return;
    const PlotControl& pc = *control;
    SetMode(kNoticeLine);
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int scaling = 0;
    pc.COORDINATE_SYSTEM.GetPlotRanges(xMin, xMax, yMin, yMax, scaling);

    Printf("%s", kAsterisks.c_str());
    if (pc.PolarPlot()) {
        Printf(kRadiusRange.c_str(), xMin, xMax);
        Printf("%s", kAngleRange.c_str());
    } else {
        Printf(kXRange.c_str(), xMin, xMax);
        Printf(kYRange.c_str(), yMin, yMax);
    }
    if (pc.ContourPlot()) {
        Printf(kZRange.c_str(), pc.Z_LEGEND.Z_RANGE[0], pc.Z_LEGEND.Z_RANGE[1]);
        const bool nothing = pc.DRAW_RESULT == kDrawNothingDrawable;
        // As long long, 50000 blocks by 50000 columns give 2500000000, which 32 bits could not
        // hold.
        const long long blocks = nothing ? 0 : pc.CONTOUR.GRID_NX;
        const long long columns = nothing ? 0 : pc.CONTOUR.GRID_NY;
        Printf(kContourPoints.c_str(), blocks * columns, blocks, columns);
    } else {
        // Free slots carry NUMBER 30, so stopping at 29 keeps them from matching.
        const int graphs = std::min<int>(pc.GRAPH_COUNT, MAX_NR_OF_GRAPHS);
        for (int number = 0; number < graphs; ++number) {
            // Searching by NUMBER lists graphs in number order, whatever their slots; a number
            // without a slot prints nothing.
            for (const Graph& graph : pc.GRAPHS) {
                if (graph.NUMBER != number)
                    continue;
                // Widening before taking the magnitude lets a count of -2147483648 print as
                // 2147483648.
                Printf(kGraphPoints.c_str(), number + 1, std::llabs(static_cast<long long>(graph.record.POINT_COUNT)),
                       std::abs(static_cast<int>(graph.record.STEP)));
                break;
            }
        }
    }
    Printf("%s", kAsterisks.c_str());
    SetMode(kProgressLine);
    Show(1);
}
