// The page table and the notebook layouts built from it.
#include "quendal/ui/notebooks/layouts/page_table.h"

#include <array>

#include "quendal/ui/notebooks/annotations/annotation_pages.h"
#include "quendal/ui/notebooks/contour/contour_pages.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/resources/ids.h"

namespace control {

namespace {

struct Row {
    PFNWP procedure;
    const char* tab;
    const char* status;
    ULONG dialog;
    ULONG focus;
    USHORT style;
};

constexpr std::array<Row, kPageRows> kRows = {{
    {XYAxesPageProc, "~XY-Achsen", "Seite 1/4", ids::kPageXYAxes, ids::kFocusXYAxes, BKA_MAJOR},
    {ZAxisPageProc, "~Z-Achse", "Seite 2/5", ids::kPageZAxis, ids::kFocusZAxis, BKA_MAJOR},
    {CoordinateDisplayPageProc, "~Darstellung", "Seite 2/4", ids::kPageCoordinateDisplay, ids::kFocusCoordinateDisplay,
     BKA_MAJOR},
    {AxisTextPageProc, "~Text", "Seite 3/4", ids::kPageAxisText, ids::kFocusAxisText, BKA_MAJOR},
    {LegendPageProc, "~Legende", "Seite 4/4", ids::kPageLegend, ids::kFocusLegend, BKA_MAJOR},
    {ZLegendPageProc, "~Z-Legende", "Seite 5/5", ids::kPageZLegend, ids::kFocusZLegend, BKA_MAJOR},
    {GraphsGeneralPageProc, "~Allgemein", "Allgemein", ids::kPageGraphsGeneral, ids::kFocusGraphsGeneral, BKA_MAJOR},
    {GraphTabPageProc, "Graph 1", "Graph 1", ids::kPageGraphTab, ids::kFocusGraphTab, BKA_MAJOR},
    {GraphFilesPageProc, "~Files", "", ids::kPageGraphFiles, ids::kFocusGraphFiles, BKA_MINOR},
    {GraphDataPageProc, "~Daten", "", ids::kPageGraphData, ids::kFocusGraphData, BKA_MINOR},
    {GraphStylePageProc, "D~arstellung", "", ids::kPageGraphStyle, ids::kFocusGraphStyle, BKA_MINOR},
    {ContourFilesPageProc, "~Files", "Seite 1/4", ids::kPageContourFiles, ids::kFocusContourFiles, BKA_MAJOR},
    {ContourDataPageProc, "~Daten", "Seite 2/4", ids::kPageContourData, ids::kFocusContourData, BKA_MAJOR},
    {ContourStyle1PageProc, "Darstellung ~1", "Seite 3/4", ids::kPageContourStyle1, ids::kFocusContourStyle1,
     BKA_MAJOR},
    {ContourStyle2PageProc, "Darstellung ~2", "Seite 4/4", ids::kPageContourStyle2, ids::kFocusContourStyle2,
     BKA_MAJOR},
    {TextPageProc, "Text 1", "Text 1", ids::kPageText, ids::kFocusText, BKA_MAJOR},
    {VectorPageProc, "Vektor 1", "Vektor 1", ids::kPageVector, ids::kFocusVector, BKA_MINOR},
}};

void AddGraph(PageList& pages, PlotControl& pc, int graphNumber)
{
    const std::string title = "Graph " + std::to_string(graphNumber);
    pages.Add(pc, PageRow::GraphTab, title, title);
    pages.Add(pc, PageRow::GraphFiles);
    pages.Add(pc, PageRow::GraphData);
    pages.Add(pc, PageRow::GraphStyle);
}

} // namespace

void PageList::Add(PlotControl& control, PageRow row, std::string tab, std::string status)
{
    const Row& r = kRows[static_cast<std::size_t>(row)];
    texts_.push_back(tab.empty() ? std::string(r.tab) : std::move(tab));
    const char* tabText = texts_.back().c_str();
    texts_.push_back(status.empty() ? std::string(r.status) : std::move(status));
    const char* statusText = texts_.back().c_str();
    pages_.push_back(NoteBookPage{r.procedure, tabText, statusText, r.dialog, r.focus, 0, r.style, &control});
}

PageList CoordinateSystemLayout(PlotControl& pc, bool threeDimensional)
{
    PageList pages;
    if (threeDimensional) {
        pages.Add(pc, PageRow::XYAxes, "~XY-Achsen", "Seite 1/5");
        pages.Add(pc, PageRow::ZAxis);
        pages.Add(pc, PageRow::CoordinateDisplay, {}, "Seite 3/5");
        pages.Add(pc, PageRow::AxisText, {}, "Seite 4/5");
        pages.Add(pc, PageRow::ZLegend);
    } else {
        pages.Add(pc, PageRow::XYAxes, "~Achsen", "Seite 1/4");
        pages.Add(pc, PageRow::CoordinateDisplay, {}, "Seite 2/4");
        pages.Add(pc, PageRow::AxisText, {}, "Seite 3/4");
        pages.Add(pc, PageRow::Legend);
    }
    return pages;
}

PageList GraphLayout(PlotControl& pc, int graphNumber)
{
    PageList pages;
    AddGraph(pages, pc, graphNumber);
    return pages;
}

PageList GeneralAndFirstGraphLayout(PlotControl& pc)
{
    PageList pages;
    pages.Add(pc, PageRow::GraphsGeneral);
    AddGraph(pages, pc, 1);
    return pages;
}

PageList ContourLayout(PlotControl& pc)
{
    PageList pages;
    for (PageRow row : {PageRow::ContourFiles, PageRow::ContourData, PageRow::ContourStyle1, PageRow::ContourStyle2})
        pages.Add(pc, row);
    return pages;
}

PageList AnnotationPairLayout(PlotControl& pc, int pairNumber)
{
    PageList pages;
    const std::string number = std::to_string(pairNumber);
    pages.Add(pc, PageRow::Text, "Text " + number, "Text " + number);
    pages.Add(pc, PageRow::Vector, "Vektor " + number, "Vektor " + number);
    return pages;
}

} // namespace control
