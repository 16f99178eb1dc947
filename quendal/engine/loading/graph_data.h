// Graph data loading: reads a graph's sources into its arrays (full load) or brings the values
// already in memory up to date with factor, offset, transform and interval (in-place update),
// and builds equidistant x values.
#pragma once

#include "quendal/engine/model/graph.h"
#include "quendal/engine/support/load_log.h"

// QUENDAL_LOAD_GRAPH_DATA: 0 when the arrays hold the graph's values, 1 when the graph can't be
// drawn now; every failure has written its lines into the log.
int QUENDAL_LOAD_GRAPH_DATA(Graph& graph, LoadLog& log);

// Graph::LoadAsciiData: reads the graph's ASCII columns. With yPass false only an ASCII x
// source of binary y data is read (its count is known by then). Returns the reader's code.
int LoadGraphAsciiData(Graph& graph, bool yPass, LoadLog& log);
