// The pages of the coordinate-system, contour and annotation notebooks and their layouts.
#include "quendal/ui/notebooks/layouts/page_table.h"

#include <string>

#include "quendal/ui/notebooks/annotations/annotation_pages.h"
#include "quendal/ui/notebooks/contour/contour_pages.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/resources/ids.h"

namespace control {

namespace {

// The status text here is only a default: both branches of CoordinateSystemLayout pass their own
// tab text and page number.
constexpr PageKind kXYAxes{XYAxesPageProc, "~XY-Achsen", "Seite 1/4", ids::kPageXYAxes, ids::kFocusXYAxes, BKA_MAJOR};
// Used in the three-dimensional layout alone, so its "2/5" can stand here and needs no
// replacement.
constexpr PageKind kZAxis{ZAxisPageProc, "~Z-Achse", "Seite 2/5", ids::kPageZAxis, ids::kFocusZAxis, BKA_MAJOR};
constexpr PageKind kCoordinateDisplay{
    CoordinateDisplayPageProc,    "~Darstellung", "Seite 2/4", ids::kPageCoordinateDisplay,
    ids::kFocusCoordinateDisplay, BKA_MAJOR};
constexpr PageKind kAxisText{AxisTextPageProc,    "~Text",  "Seite 3/4", ids::kPageAxisText,
                             ids::kFocusAxisText, BKA_MAJOR};
// Closes the flat layout as page 4/4; kZLegend takes the last place, 5/5, in the three-dimensional
// one.
constexpr PageKind kLegend{LegendPageProc, "~Legende", "Seite 4/4", ids::kPageLegend, ids::kFocusLegend, BKA_MAJOR};
constexpr PageKind kZLegend{ZLegendPageProc,   "~Z-Legende",       "Seite 5/5",
                            ids::kPageZLegend, ids::kFocusZLegend, BKA_MAJOR};
// The order of the entries is the order of the pages. The numbers are written by hand, so a fifth
// page means editing the "/4" in every entry.
constexpr PageKind kContourPages[] = {
    {ContourFilesPageProc, "~Files", "Seite 1/4", ids::kPageContourFiles, ids::kFocusContourFiles, BKA_MAJOR},
    {ContourDataPageProc, "~Daten", "Seite 2/4", ids::kPageContourData, ids::kFocusContourData, BKA_MAJOR},
    {ContourStyle1PageProc, "Darstellung ~1", "Seite 3/4", ids::kPageContourStyle1, ids::kFocusContourStyle1,
     BKA_MAJOR},
    {ContourStyle2PageProc, "Darstellung ~2", "Seite 4/4", ids::kPageContourStyle2, ids::kFocusContourStyle2,
     BKA_MAJOR},
};
constexpr PageKind kText{TextPageProc, "Text 1", "Text 1", ids::kPageText, ids::kFocusText, BKA_MAJOR};
// A minor tab, unlike the text page's major one: it belongs to the major page before it, so the
// pair must be added text first.
constexpr PageKind kVector{VectorPageProc, "Vektor 1", "Vektor 1", ids::kPageVector, ids::kFocusVector, BKA_MINOR};

} // namespace

PageList CoordinateSystemLayout(PlotControl& pc, bool threeDimensional)
{
    PageList pages;
    if (threeDimensional) {
        pages.Add(pc, kXYAxes, "~XY-Achsen", "Seite 1/5");
        pages.Add(pc, kZAxis);
        // Only the status text is given here: the page that is 2/4 in the flat layout comes after
        // the z axis and becomes 3/5.
        pages.Add(pc, kCoordinateDisplay, {}, "Seite 3/5");
        pages.Add(pc, kAxisText, {}, "Seite 4/5");
        pages.Add(pc, kZLegend);
    } else {
        pages.Add(pc, kXYAxes, "~Achsen", "Seite 1/4");
        pages.Add(pc, kCoordinateDisplay, {}, "Seite 2/4");
        pages.Add(pc, kAxisText, {}, "Seite 3/4");
        pages.Add(pc, kLegend);
    }
    return pages;
}

PageList ContourLayout(PlotControl& pc)
{
    PageList pages;
    for (const PageKind& kind : kContourPages)
        pages.Add(pc, kind);
    return pages;
}

PageList AnnotationPairLayout(PlotControl& pc, int pairNumber)
{
    PageList pages;
    // Replaces the "1" of both kinds: pair 3 gets "Text 3" and "Vektor 3", each as tab text and as
    // status text.
    const std::string number = std::to_string(pairNumber);
    pages.Add(pc, kText, "Text " + number, "Text " + number);
    pages.Add(pc, kVector, "Vektor " + number, "Vektor " + number);
    return pages;
}

} // namespace control
