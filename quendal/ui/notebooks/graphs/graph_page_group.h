// The page descriptors of the graph notebook: the general page, and the four pages of a graph
// (its tab page "Graph n", then Files, Daten and Darstellung).
#pragma once

#include "quendal/ui/notebooks/notebook.h"

#include <array>
#include <string>

struct PlotControl;

inline constexpr int kPagesPerGraph = 4;

NoteBookPage GeneralPage(PlotControl& control);

// The four pages of graph `number` (from 1); the tab and status texts of the first are "Graph n".
class GraphPageGroup {
public:
    GraphPageGroup(PlotControl& control, int number);
    // The descriptors, pointing into this object.
    const NoteBookPage* Pages();

private:
    std::string title_;
    std::array<NoteBookPage, kPagesPerGraph> pages_;
};

// Appends the pages of graph `number` to the graph notebook: 1, or 0 when the notebook refused.
int AddGraphPageGroup(PlotControl& control, int number);
