// Text on a raster device goes through the vector fonts: a PPM page read back with netpbm.
#include "plot_helpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Pixels of the page that are not white, counted by ppmhist.
long InkedPixels(const std::filesystem::path& ppm)
{
    const auto hist = grelan_test::Run("ppmhist -noheader " + ppm.string());
    std::istringstream lines(hist.output);
    long inked = 0;
    int r, g, b, value;
    long count;
    while (lines >> r >> g >> b >> value >> count)
        if (r != 255 || g != 255 || b != 255)
            inked += count;
    return inked;
}

long InkOfText(const char* text, int font)
{
    if (!grelan_device_available("pbm"))
        return -1;
    TemporaryFolder folder;
    const std::filesystem::path file = folder.File("text.ppm");
    grelan_test::PlotTo(
        "pbm", file,
        [&] {
            pladv(0);
            plvpor(0, 1, 0, 1);
            plwind(0, 1, 0, 1);
            plcol0(1);
            plschr(0, 1.5);
            plfont(font);
            plptex(0.5, 0.5, 1, 0, 0.5, text);
        },
        [] { plsetopt("geometry", "300x100"); });
    return InkedPixels(file);
}

TEST(TextRaster, TextIsStrokedAndBoldFontsInkMore)
{
    if (!grelan_device_available("pbm"))
        GTEST_SKIP() << "pbm device not linked in";
    const long plain = InkOfText("Text #ga#u2", 1);
    const long bold = InkOfText("Text #ga#u2", 5);
    EXPECT_GT(plain, 50);
    EXPECT_GT(bold, plain + plain / 3);
    EXPECT_EQ(InkOfText("", 1), 0);
}

} // namespace
