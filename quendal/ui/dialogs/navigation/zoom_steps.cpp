// Zoom and shift steps of one axis.
#include "quendal/ui/dialogs/navigation/zoom_steps.h"

void AxisZoom::Restart(double min, double max)
{
    base = max - min;
    n = d = 1;
}

namespace {

// The first step after a change of direction repeats the last step's size; further steps in the
// same direction shrink (towards `shrinking`) or grow the step by one counter.
void Advance(AxisZoom& zoom, ZoomDirection towards, int& shrinking, int& growing)
{
    if (zoom.direction != towards) {
        zoom.direction = towards;
        return;
    }
    if (shrinking > 1)
        --shrinking;
    else
        ++growing;
}

} // namespace

bool ZoomIn(AxisZoom& zoom, float& min, float& max)
{
    const AxisZoom before = zoom;
    Advance(zoom, ZoomDirection::In, zoom.n, zoom.d);
    const double step = zoom.Step();
    const auto newMin = static_cast<float>(min + step);
    const auto newMax = static_cast<float>(max - step);
    if (!(newMax > newMin)) {
        // The counters go back; the direction stays.
        zoom.n = before.n;
        zoom.d = before.d;
        return false;
    }
    min = newMin;
    max = newMax;
    return true;
}

void ZoomOut(AxisZoom& zoom, float& min, float& max)
{
    Advance(zoom, ZoomDirection::Out, zoom.d, zoom.n);
    const double step = zoom.Step();
    min = static_cast<float>(min - step);
    max = static_cast<float>(max + step);
}

double ShiftStep(float min, float max, int divisor) { return (static_cast<double>(max) - min) / divisor; }
