// The graphs notebook's layouts: the general page, and for each graph its tab page and its files,
// data and display pages.
#pragma once

#include "quendal/ui/notebooks/page_list.h"

namespace control {

// The tab page of a graph and its files, data and display pages.
inline constexpr int kPagesPerGraph = 4;

PageList GeneralAndFirstGraphLayout(PlotControl& control);
PageList GraphLayout(PlotControl& control, int graphNumber); // tab page "Graph n" and its three pages

} // namespace control
