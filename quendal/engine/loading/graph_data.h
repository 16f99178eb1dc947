// Graph data loading: reads a graph's sources into its arrays (full load) or brings the values
// already in memory up to date with factor, offset, transform and interval (in-place update),
// and builds equidistant x values.
#pragma once

#include <optional>

#include "quendal/engine/loading/shared_data.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/support/finite_range.h"
#include "quendal/engine/support/load_log.h"

// The range of the y values a load leaves, where it took it on the way (a copy out of the shared
// block that nothing changed afterwards), so that autoscaling need not read them again.
struct LoadedYRange {
    FiniteRange range;
    std::int64_t count = 0; // the values it covers, from the first
};

// What the loads of one set-up share with each other and with the set-up.
struct GraphLoadShare {
    SharedColumnStarts shared_columns;   // where the shared block's columns begin, from load to load
    std::optional<LoadedYRange> y_range; // of the last load, if it took it; empty otherwise
};

// QUENDAL_LOAD_GRAPH_DATA: 0 when the arrays hold the graph's values, 1 when the graph can't be
// drawn now; every failure has written its lines into the log.
int QUENDAL_LOAD_GRAPH_DATA(Graph& graph, LoadLog& log, GraphLoadShare* share = nullptr);

// Graph::LoadAsciiData: reads the graph's ASCII columns. With yPass false only an ASCII x
// source of binary y data is read (its count is known by then). Returns the reader's code.
int LoadGraphAsciiData(Graph& graph, bool yPass, LoadLog& log);
