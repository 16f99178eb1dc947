// The contour notebook in the program, as a user opens it from the menu over a loaded contour
// plot: new colours of the palette, applied and saved, change the colours of the bands in the
// program's PPM export of the saved plot, and the Z legend's bar shows the same colours as the bands.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/ui/resources/ids.h"
#include "tests/e2e/program_run.h"
#include "tests/ui/exported_colours.h"
#include "tests/ui/plot_files.h"
#include "tests/ui/program_fixture.h"

namespace {

using exported::Rgb;

constexpr int kNotebook = 1;
constexpr int kColourPage = 3;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The bar of the Z legend stands at the right of the export; the plot left of it.
constexpr exported::Cut kBar{kWidth * 90 / 100, kHeight * 15 / 100, kWidth * 3 / 100, kHeight * 45 / 100};
constexpr exported::Cut kPlot{0, 0, kWidth * 86 / 100, kHeight};

// The colours of the bands: all but the black of lines and texts and the white of the page.
std::set<Rgb> BandColours(const std::set<Rgb>& colours)
{
    std::set<Rgb> bands = colours;
    bands.erase({0, 0, 0});
    bands.erase({255, 255, 255});
    return bands;
}

// Every band colour lies on the straight line between the palette's two colours (within the
// rounding of a colour channel).
bool Between(const std::set<Rgb>& bands, Rgb from, Rgb to)
{
    for (const auto& [r, g, b] : bands) {
        const auto [r0, g0, b0] = from;
        const auto [r1, g1, b1] = to;
        // The fraction of the way along the channel that changes most.
        const double t = r1 != r0   ? (r - r0) / double(r1 - r0)
                         : g1 != g0 ? (g - g0) / double(g1 - g0)
                                    : (b - b0) / double(b1 - b0);
        const auto near = [&](int c, int c0, int c1) { return std::abs(c - (c0 + t * (c1 - c0))) <= 1.5; };
        if (t < -0.01 || t > 1.01 || !near(r, r0, r1) || !near(g, g0, g1) || !near(b, b0, b1))
            return false;
    }
    return true;
}

class ContourNotebook : public ProgramFixture {
protected:
    NoteBook& Book() { return *pc_->NOTEBOOKS[kNotebook]; }
    HWND Item(int index, ULONG id) { return WinWindowFromID(Book().PageWindow(index), id); }
    bool TurnTo(int index)
    {
        const HWND control = WinWindowFromID(Book().Client(), ids::kNotebookControl);
        ULONG id = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
        for (int k = 0; k < index; ++k)
            id = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, id, MPFROM2SHORT(BKA_NEXT, 0)));
        pm::TurnPage(control, id);
        return RunUntil([&] { return pc_->NOTEBOOK_PAGE[kNotebook] == index && Book().PageWindow(index) != 0; });
    }
    // The program's batch export of the plot as it is saved now.
    std::filesystem::path Export(const std::string& plot, const std::string& name)
    {
        const std::filesystem::path ppm = File(name);
        const e2e::RunResult run = e2e::Run({e2e::Quendal(), plot, "-dev", "ppm", "-o", ppm.string()}, folder_.path());
        EXPECT_EQ(run.status, 0) << run.err;
        return ppm;
    }
};

TEST_F(ContourNotebook, ANewPaletteColoursTheBandsAndTheBarOfTheExport)
{
    Start();
    const std::string plot = plot_files::WriteContourPlot(folder_.path().string(), "kontur.3dp");
    const Rgb cyan{0, 255, 255}, red{255, 0, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
    const std::filesystem::path before = Export(plot, "vorher.ppm");
    const std::set<Rgb> old_bands = BandColours(exported::ColoursOf(before, kPlot));
    ASSERT_GE(old_bands.size(), 20u);
    EXPECT_TRUE(Between(old_bands, cyan, red));

    LoadFromMenu(plot);
    ChooseMenu(ids::kCmdGraphs);
    ASSERT_TRUE(RunUntil([&] { return Book().IsShown() && Book().PageWindow(0) != 0; }));
    EXPECT_EQ(Book().PageCount(), 4);
    ASSERT_TRUE(TurnTo(kColourPage));
    script_->Colour(0x0000FF).Colour(0xFFFF00);
    const std::size_t asked = script_->Asked().size();
    pm::Click(Item(kColourPage, ids::kContourFirstPoint + 1));
    ASSERT_TRUE(RunUntil([&] { return script_->Asked().size() == asked + 1; }));
    pm::Click(Item(kColourPage, ids::kContourFirstPoint + 4));
    ASSERT_TRUE(RunUntil([&] { return script_->Asked().size() == asked + 2; }));
    EXPECT_EQ(script_->Asked()[asked].rgb, 0x00FFFFu) << "the colour of the first point";
    ASSERT_TRUE(WaitForDrawing());
    pm::Click(Item(kColourPage, ids::kCmdApplyGraphs));
    ASSERT_TRUE(RunUntil([&] { return pc_->PARAMETERS_CHANGED == 1; }));
    ASSERT_TRUE(WaitForDrawing());
    Picture(Book().Frame(), "ui_contour_colours_applied");
    ChooseMenu(ids::kCmdSave);
    ASSERT_TRUE(RunUntil([&] { return pc_->PARAMETERS_CHANGED == 0; })) << MessageField();

    const std::filesystem::path after = Export(plot, "nachher.ppm");
    const std::set<Rgb> bands = BandColours(exported::ColoursOf(after, kPlot));
    ASSERT_GE(bands.size(), 20u);
    EXPECT_TRUE(Between(bands, blue, yellow));
    EXPECT_EQ(bands.count(blue) + bands.count(yellow), 2u) << "the first and the last band";
    EXPECT_EQ(bands.count(cyan) + bands.count(red), 0u) << "the old palette gone";
    // The bar shows the bands' colours and no others.
    const std::set<Rgb> bar = BandColours(exported::ColoursOf(after, kBar));
    EXPECT_GE(bar.size(), 10u);
    for (const Rgb& colour : bar)
        EXPECT_EQ(bands.count(colour), 1u)
            << std::get<0>(colour) << " " << std::get<1>(colour) << " " << std::get<2>(colour);
}

} // namespace
