/*
 * Makes the page lists of the graph notebook from constant page kinds. Both public functions build
 * a graph's group through AddGraph, so the first graph and later ones get the same pages in the
 * same order.
 */
#include "quendal/ui/notebooks/graphs/graph_layouts.h"

#include <string>

#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/resources/ids.h"

namespace control {

namespace {

constexpr PageKind kGeneral{GraphsGeneralPageProc,    "~Allgemein", "Allgemein", ids::kPageGraphsGeneral,
                            ids::kFocusGraphsGeneral, BKA_MAJOR};
constexpr PageKind kTab{GraphTabPageProc, "Graph 1", "Graph 1", ids::kPageGraphTab, ids::kFocusGraphTab, BKA_MAJOR};
constexpr PageKind kFiles{GraphFilesPageProc, "~Files", "", ids::kPageGraphFiles, ids::kFocusGraphFiles, BKA_MINOR};
constexpr PageKind kData{GraphDataPageProc, "~Daten", "", ids::kPageGraphData, ids::kFocusGraphData, BKA_MINOR};
constexpr PageKind kStyle{GraphStylePageProc,   "D~arstellung",        "",
                          ids::kPageGraphStyle, ids::kFocusGraphStyle, BKA_MINOR};

// The major tab page goes first, since minor pages belong to the major page before them. The
// number of pages added must stay equal to kPagesPerGraph, by which the general page deletes a
// group.
void AddGraph(PageList& pages, PlotControl& pc, int graphNumber)
{
    const std::string title = "Graph " + std::to_string(graphNumber);
    pages.Add(pc, kTab, title, title);
    pages.Add(pc, kFiles);
    pages.Add(pc, kData);
    pages.Add(pc, kStyle);
}

} // namespace

PageList GraphLayout(PlotControl& pc, int graphNumber)
{
    PageList pages;
    AddGraph(pages, pc, graphNumber);
    return pages;
}

PageList GeneralAndFirstGraphLayout(PlotControl& pc)
{
    PageList pages;
    pages.Add(pc, kGeneral);
    AddGraph(pages, pc, 1);
    return pages;
}

} // namespace control
