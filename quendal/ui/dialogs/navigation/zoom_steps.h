// The zoom and shift steps of the navigation dialog along one axis.
//
// A step is n/d base steps, the base step being the axis span at the first step divided by the
// zoom divisor m. Repeated zooms in one direction take 1, 1/2, 1/3 ... (in) or 1, 2, 3 ... (out)
// base steps; the first zoom in the other direction repeats the size of the last step and so
// undoes it. A fresh start (the dialog opened, Apply, Reset) sets the counters back but keeps the
// direction: the first zoom that goes on in the last direction takes half a base step.
#pragma once

enum class ZoomDirection { None, In, Out };

struct AxisZoom {
    double base = 0; // the span until the divisor is fixed, then span / m
    int n = 1;
    int d = 1;
    ZoomDirection direction = ZoomDirection::None;

    // Counters as at a fresh start, with the span of the limits as base; the direction stays.
    void Restart(double min, double max);
    // The current step: n x base / d.
    double Step() const { return base * n / d; }
};

// Narrows the limits by one step on each side. A step that would leave no range (the new maximum
// not above the new minimum) is refused: false, limits and counters as before.
bool ZoomIn(AxisZoom& zoom, float& min, float& max);
// Widens the limits by one step on each side.
void ZoomOut(AxisZoom& zoom, float& min, float& max);
// The shift of one step: the current span divided by the divisor.
double ShiftStep(float min, float max, int divisor);
