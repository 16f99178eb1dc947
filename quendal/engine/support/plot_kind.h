// The kinds of plot and the tests made of a kind code. PlotControl.PLOT_KIND holds the code of its
// kind, negated while a change to that kind is pending; the tests take the sign away.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kPlotGraphs = 0; // x/y graphs
inline constexpr std::int16_t kPlotPolarGraphs = 1;
inline constexpr std::int16_t kPlotContour = 2; // 3-D contour
inline constexpr std::int16_t kPlotPolarContour = 3;
// Given to CoordinateSystem::BeginPage in place of a kind: the page keeps the world window it has.
inline constexpr int kKeepWorldWindow = -1;

// The kind a code names, a pending change taken as made.
constexpr int PlotKindOf(int code) { return code < 0 ? -code : code; }
// Any kind but the two graph kinds draws a contour (and is stored in a contour file).
constexpr bool IsContourKind(int code) { return PlotKindOf(code) >= kPlotContour; }
constexpr bool IsPolarKind(int code)
{
    const int kind = PlotKindOf(code);
    return kind == kPlotPolarGraphs || kind == kPlotPolarContour;
}
