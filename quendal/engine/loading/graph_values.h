// The values a graph keeps in memory: transform, factor and offset applied after a full load,
// the in-place update that follows later changes without reading, and equidistant x.
#pragma once

#include "quendal/engine/model/graph.h"

double EffectiveYFactor(const Graph& graph);
double EffectiveXFactor(const Graph& graph);
int EffectiveTransform(const Graph& graph);

// After a full load: magnitude, dB rule, factors and offsets, error bars. True when that changed
// the y values.
bool ApplyLoadedValues(Graph& graph);

// Follows changes of factor, offset, magnitude or dB transform and a larger interval on the
// values in memory. False when the values can't follow (an interval below the one read, or
// an applied factor of 0): the caller then reads the sources again.
bool UpdateValuesInPlace(Graph& graph);

// Equidistant x values of PLOT_TYPE 0 (nothing for other plot types).
void BuildEquidistantX(Graph& graph);
