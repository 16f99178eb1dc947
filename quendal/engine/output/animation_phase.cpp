// Rotatable-data test, optimal scaling and the phase step of an animation.
#include "quendal/engine/output/animation_phase.h"

#include <algorithm>
#include <cstdlib>

#include "quendal/engine/drawing/draw_legend.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/loading/plot_setup.h"

namespace {

// Measures the largest magnitude of rotatable data, gives the first frame a range symmetric around
// 0 and turns the data on from frame to frame. TestRotatableData switches the transforms and
// records which ones changed; ApplyOptimalScaling or RestoreSwitchedTransforms needs that same
// record to undo exactly those. The contour or the graphs are handled, depending on ContourPlot().
constexpr int kMagnitude = 2;
constexpr int kPreviousTransform = -1;

bool LinearY(const PlotControl& control) { return control.COORDINATE_SYSTEM.record.AXIS_SCALING <= 1; }

// Calls `act` with every graph in graph-number order; a missing number is reported and skipped.
template <class Act>
void ForEachGraph(PlotControl& control, Act act)
{
    // Numbers are not slots: FindGraph looks a number up, and the slot is the position in GRAPHS.
    // With a count of 3 and number 1 missing, the message names graph 2 and `act` still gets
    // numbers 0 and 2.
    const int count = std::clamp(control.GRAPH_COUNT.load(), 0, MAX_NR_OF_GRAPHS);
    for (int number = 0; number < count; ++number) {
        Graph* graph = FindGraph(control.GRAPHS, number);
        if (graph == nullptr) {
            control.MESSAGE_LOG->SetMode(kErrorLine);
            control.MESSAGE_LOG->Printf("Der Graph mit der Nummer %d wurde nicht gefunden!?", number + 1);
            continue;
        }
        act(*graph, static_cast<int>(graph - control.GRAPHS));
    }
}

} // namespace

RotatableData TestRotatableData(PlotControl& control, bool optimalScaling)
{
    RotatableData test;
    if (control.ContourPlot()) {
        test.canTurn = control.CONTOUR.RotatePhase(0.0F) != 0;
        if (optimalScaling)
            test.contourSwitched = control.CONTOUR.SetTransform(kMagnitude) != 0;
        test.optimalScaling = optimalScaling;
        return test;
    }
    bool anySwitched = false;
    ForEachGraph(control, [&](Graph& graph, int slot) {
        if (graph.RotatePhase(0.0F) != 0)
            test.canTurn = true;
        if (optimalScaling && graph.SetTransform(kMagnitude) != 0)
            anySwitched = test.graphSwitched[slot] = true;
    });
    // Graphs drop the wish for scaling when no transform was switched; the contour branch passes
    // it on unchanged.
    test.optimalScaling = optimalScaling && anySwitched;
    return test;
}

void RestoreSwitchedTransforms(PlotControl& control, const RotatableData& test)
{
    if (test.contourSwitched)
        control.CONTOUR.SetTransform(kPreviousTransform);
    for (int slot = 0; slot < MAX_NR_OF_GRAPHS; ++slot)
        if (test.graphSwitched[slot])
            control.GRAPHS[slot].SetTransform(kPreviousTransform);
}

void ApplyOptimalScaling(PlotControl& control, const RotatableData& test)
{
    const bool contour = control.ContourPlot();
    CoordinateSystemRecord& axes = control.COORDINATE_SYSTEM.record;
    ZLegendRecord& zLegend = control.Z_LEGEND.record;
    if (!contour && LinearY(control))
        axes.Y_MIN = axes.Y_MAX = 0.0F;
    if (contour)
        zLegend.Z_MIN = zLegend.Z_MAX = 0.0F;
    control.DATA_CHANGED = 1;
    // This setup must run while the magnitude transforms are still active, because the largest
    // value is read from its result.
    if (QUENDAL_SETUP_COORDINATE_SYSTEM(&control) != 0) {
        RestoreSwitchedTransforms(control, test);
        return;
    }
    if (!contour) {
        const float largest = control.COORDINATE_SYSTEM.PLOT_RANGE[3];
        if (LinearY(control)) {
            // A largest magnitude of 4.5 gives the range -4.5 to 4.5. With other axis scalings the
            // Y limits stay untouched.
            axes.Y_MIN = -largest;
            axes.Y_MAX = largest;
        }
    } else {
        // A logarithmic scale has no negative half, so both limits become 0 instead.
        const float largest = zLegend.Z_LOG != 0 ? 0.0F : control.Z_LEGEND.Z_RANGE[1];
        zLegend.Z_MIN = -largest;
        zLegend.Z_MAX = largest;
    }
    // Restored only after the maximum was read; the second setup then works with the original
    // transforms and the new limits.
    RestoreSwitchedTransforms(control, test);
    control.DATA_CHANGED = 1;
    QUENDAL_SETUP_COORDINATE_SYSTEM(&control);
}

void TurnPhase(PlotControl& control, float angle)
{
    if (control.ContourPlot()) {
        control.CONTOUR.RotatePhase(angle);
        return;
    }
    ForEachGraph(control, [angle](Graph& graph, int) { graph.RotatePhase(angle); });
}
