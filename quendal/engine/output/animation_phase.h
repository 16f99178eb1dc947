// The phase of an animation: whether the plotted data can turn, turning it for every graph or the
// contour, and the optimal scaling of the first frame (a symmetric range from the magnitude).
#pragma once

#include <array>

#include "quendal/engine/model/graph.h"

struct PlotControl;

// What the test found, and which display transforms it switched to the magnitude.
struct RotatableData {
    bool canTurn = false;
    bool optimalScaling = false; // still wanted: some transform was switched
    bool contourSwitched = false;
    std::array<bool, MAX_NR_OF_GRAPHS> graphSwitched{}; // by slot
};

// Asks every graph (in graph-number order) or the contour whether its data can turn. With
// `optimalScaling` the display transforms are switched to the magnitude as well.
RotatableData TestRotatableData(PlotControl& control, bool optimalScaling);

// Gives back the display transforms the test switched.
void RestoreSwitchedTransforms(PlotControl& control, const RotatableData& test);

// Sets the value range of the first frame symmetric around 0 by the largest magnitude and gives
// back the display transforms; the coordinate system is set up again.
void ApplyOptimalScaling(PlotControl& control, const RotatableData& test);

// Turns the phase of every graph or of the contour by `angle` degrees; 0 asks only, -1 turns back
// to the phase before the animation.
void TurnPhase(PlotControl& control, float angle);
