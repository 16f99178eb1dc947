// Pictures of the four contour pages as a user finds them, in a Cartesian and a polar contour.
#include "tests/ui/contour_fixture.h"
#include "tests/ui/gui_fixture.h"

namespace {

using namespace contour_test;
using ContourPagePictures = ContourPages<ui_test::GuiTest>;

TEST_F(ContourPagePictures, EveryContourPageCanBeRead)
{
    pc().CONTOUR.record.SYMBOL_INTERVAL = 2;
    pc().CONTOUR.record.DISPLAY_MODE = 2;
    std::strcpy(pc().CONTOUR.record.LEVEL_FILE, "hoehen.txt");
    pc().CONTOUR.record.COLOUR_ZONES[2] = {0.8F, 1.0F, 5};
    pc().CONTOUR.record.COLOUR_ZONES[1].Z_TO = 0.8F;
    pc().CONTOUR.record.POSITION[1] = 0.4F;
    pc().CONTOUR.record.POSITION[2] = 1.0F;
    const char* names[] = {"ui_contour_files", "ui_contour_data", "ui_contour_symbols", "ui_contour_colours"};
    for (int page = kFiles; page <= kColours; ++page) {
        Show(page);
        Picture(book(1).Frame(), names[page]);
    }
    // A polar contour with binary x/y data names its axes R and Phi and its labels in red.
    ASSERT_EQ(book(1).Close(0, 1), 1);
    ASSERT_TRUE(WaitClosed(1));
    pc().PLOT_KIND = kPlotPolarContour;
    pc().CONTOUR.record.XY_TYPE = 6;
    for (int page : {kFiles, kData}) {
        Show(page);
        Picture(book(1).Frame(), page == kFiles ? "ui_contour_files_polar" : "ui_contour_data_polar");
    }
}

} // namespace
