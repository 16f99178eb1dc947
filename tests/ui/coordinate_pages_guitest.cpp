// Pictures of every page of the coordinate-system notebook as a person sees it: the pages of a
// graph plot, of a polar plot and of a contour plot.
#include "platform/os2/codepage850.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/gui_fixture.h"
#include "tests/ui/page_fixture.h"

#include <cstring>
#include <string>

namespace {

using page_test::Layout;

class CoordinatePictures : public page_test::PagesOn<ui_test::GuiTest> {
protected:
    // Two graphs with data and texts, a legend at the top right.
    void GraphPlot()
    {
        pc().GRAPH_COUNT = 2;
        for (int n = 0; n < 2; ++n) {
            pc().GRAPHS[n].NUMBER = static_cast<std::int16_t>(n);
            pc().GRAPHS[n].HAS_DATA = 1;
        }
        std::strcpy(pc().GRAPHS[0].record.LEGEND_TEXT, CP850("Messung vom 3. März").c_str());
        std::strcpy(pc().GRAPHS[1].record.LEGEND_TEXT, "Rechnung");
        pc().COORDINATE_SYSTEM.record.LEGEND_POSITION = 8;
        pc().COORDINATE_SYSTEM.record.X_MAX = 50;
    }
    void Pictures(Layout layout, int pages, const std::string& prefix)
    {
        OpenCoordinates(layout, 1);
        for (int page = 1; page <= pages; ++page) {
            TurnTo(0, page);
            Picture(book(0).Frame(), prefix + std::to_string(page));
        }
    }
};

TEST_F(CoordinatePictures, EveryPageOfAGraphPlot)
{
    GraphPlot();
    Pictures(Layout::Graphs, 4, "ui_coordinate_graphs_page");
}

TEST_F(CoordinatePictures, EveryPageOfAPolarPlot)
{
    GraphPlot();
    pc().PLOT_KIND = kPlotPolarGraphs;
    pc().COORDINATE_SYSTEM.record.LEGEND_POSITION = 10;
    Pictures(Layout::Graphs, 4, "ui_coordinate_polar_page");
}

TEST_F(CoordinatePictures, EveryPageOfAContourPlot)
{
    pc().PLOT_KIND = kPlotContour;
    Pictures(Layout::Contour, 5, "ui_coordinate_contour_page");
}

} // namespace
