// The page table: the 17 kinds of notebook page, from which the control dialog builds the
// notebooks' layouts. A notebook copies the rows it is given, so a row's texts may be rewritten for
// every graph, text and vector page.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "quendal/ui/notebooks/notebook.h"

struct PlotControl;

namespace control {

enum class PageRow : int {
    XYAxes,
    ZAxis,
    CoordinateDisplay,
    AxisText,
    Legend,
    ZLegend,
    GraphsGeneral,
    GraphTab,
    GraphFiles,
    GraphData,
    GraphStyle,
    ContourFiles,
    ContourData,
    ContourStyle1,
    ContourStyle2,
    Text,
    Vector,
};
inline constexpr int kPageRows = 17;
// The tab page of a graph and its files, data and display pages.
inline constexpr int kPagesPerGraph = 4;

// A list of pages with the texts they were given; the NoteBookPage entries point into it.
class PageList {
public:
    PageList() = default;
    PageList(PageList&&) = default;
    PageList(const PageList&) = delete;
    PageList& operator=(const PageList&) = delete;

    void Add(PlotControl& control, PageRow row, std::string tab = {}, std::string status = {});
    const NoteBookPage* data() const { return pages_.data(); }
    int size() const { return static_cast<int>(pages_.size()); }

private:
    std::vector<NoteBookPage> pages_;
    std::deque<std::string> texts_; // its elements stay where they are: the pages point into them
};

// The notebooks' layouts.
PageList CoordinateSystemLayout(PlotControl& control, bool threeDimensional);
PageList GeneralAndFirstGraphLayout(PlotControl& control);
PageList GraphLayout(PlotControl& control, int graphNumber); // tab page "Graph n" and its three pages
PageList ContourLayout(PlotControl& control);
PageList AnnotationPairLayout(PlotControl& control, int pairNumber); // "Text n" and "Vektor n"

} // namespace control
