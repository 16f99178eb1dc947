// Drawing one graph of an x/y or polar plot: line or smoothed curve, error bars, markers, and
// the bar chart of Cartesian plots.
#pragma once

#include <cstdint>

class CoordinateSystem;
class Graph;

// Returns Graph.HAS_DATA when it is not 1 (nothing drawn), else 0.
int QUENDAL_DRAW_GRAPH(Graph& graph, CoordinateSystem& coordinates);
// As above, and -2 for a bar chart, which polar plots cannot show.
int QUENDAL_DRAW_POLAR_GRAPH(Graph& graph, CoordinateSystem& coordinates);
void QUENDAL_DRAW_BARS(Graph& graph, int background);

// Points a graph draws: ceiling(|POINT_COUNT| / step), never more than its arrays hold.
std::int64_t DrawnPointCount(const Graph& graph);
// |STEP|, 0 taken as 1.
int GraphStep(const Graph& graph);
// Half the smallest gap between consecutive x from the first point with a y value; 0 when there
// is no gap above 1e-6.
double BarHalfWidth(const float* x, const float* y, std::int64_t n);
