// The "pbm" device checked with netpbm: size, program colours, solid fills, the window's pixels.
#include "raster_device_helpers.h"
#include "grelan/os2_device.h"
#include "pmwin_test_server.h"
#include "tests/common/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// Error output is merged into the result, so a missing tool or a bad image shows up in the text a
// test compares. The exit status is not looked at, and a pipe that cannot be opened gives an empty
// string.
std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

using Rgb = std::tuple<int, int, int>;

// ppmhist's table: colour -> pixel count.
std::map<Rgb, long> Histogram(const fs::path& file)
{
    std::map<Rgb, long> colours;
    // The path stands in single quotes for the shell, so it must not contain one itself.
    std::istringstream lines(RunCommand("ppmhist -noheader '" + file.string() + "'"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int r, g, b, lum;
        long count;
        // A line that does not begin with five numbers, such as an error message, is skipped. A
        // failed run then gives an empty map.
        if (fields >> r >> g >> b >> lum >> count)
            colours[{r, g, b}] = count;
    }
    return colours;
}

// The P6 image's pixels, top row first.
std::vector<uint8_t> PpmPixels(const fs::path& file, int* width, int* height)
{
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxval;
    in >> magic >> *width >> *height >> maxval;
    // One whitespace byte separates the header from the pixels. Left unread, it would shift every
    // colour component by one byte.
    in.get();
    // Three bytes per pixel, which holds for a maximum value of up to 255. Only the first image of
    // a file is read.
    std::vector<uint8_t> pixels(size_t(*width) * *height * 3);
    in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
    return pixels;
}

TEST(PbmDevice, PageIsARawPpmOfTheGeometryWithProgramColoursAndSolidFills)
{
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "page.ppm";
    PlotOnDevice("pbm", "320x200", file.string(), [](PLStream*) { DrawTestPage(); });
    EXPECT_NE(RunCommand("pnmfile '" + file.string() + "'").find("PPM raw, 320 by 200"), std::string::npos)
        << RunCommand("pnmfile '" + file.string() + "'");
    const auto colours = Histogram(file);
    EXPECT_TRUE(colours.count({255, 255, 255})) << "background";
    EXPECT_TRUE(colours.count({0, 255, 0})) << "frame";
    EXPECT_TRUE(colours.count({0, 0, 175})) << "a changed colour map entry, exact";
    // Solid fills: about 0.3 x 0.8 and 0.3 x 0.4 of the page, less the lines across them.
    ASSERT_TRUE(colours.count({255, 0, 0}));
    ASSERT_TRUE(colours.count({0, 0, 255}));
    // 0.3 x 320 is 96 and 0.8 x 200 is 160, so 15360 pixels less what the lines cover. The
    // tolerance leaves room for those lines and for the edges.
    EXPECT_NEAR(colours.at({255, 0, 0}), 96 * 160, 600);
    EXPECT_NEAR(colours.at({0, 0, 255}), 96 * 80, 400);
    // White, green, red, blue and the changed entry make five. A sixth colour would mean blended
    // or dithered pixels.
    EXPECT_EQ(colours.size(), 5u);
}

TEST(PbmDevice, GeometryFollowsTheWindowRules)
{
    const TemporaryFolder folder;
    struct Case {
        std::string geometry, expected;
    };
    // The width 1003 comes out as 1000 although the limit here is 8192, so that is rounding and
    // not a cut. No test server is started: this device needs none.
    const Case cases[] = {
        {"", "640 by 480"}, {"30x20", "48 by 50"}, {"1003x700", "1000 by 700"}, {"99999x99999", "8192 by 8192"}};
    for (const auto& c : cases) {
        const fs::path file = folder.path() / "size.ppm";
        // Without a draw function the page is still written. Each case writes the same file again.
        PlotOnDevice("pbm", c.geometry, file.string(), nullptr);
        EXPECT_NE(RunCommand("pnmfile '" + file.string() + "'").find("PPM raw, " + c.expected), std::string::npos)
            << c.geometry;
    }
}

TEST(PbmDevice, TextIsStrokedInTheTextColour)
{
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "text.ppm";
    PLFLT length = 0;
    PlotOnDevice("pbm", "320x200", file.string(), [&](PLStream*) {
        pladv(0);
        plvpor(0, 1, 0, 1);
        plwind(0, 1, 0, 1);
        // Entry 13 of the default colour map is magenta, the colour counted below. An exact match
        // means the strokes are not blended with the background.
        plcol0(13);
        plschr(0, 2.0);
        plptex(0.5, 0.5, 1.0, 0.0, 0.5, "Text");
        // The length depends on the current character size, so it is taken while the stream is
        // open and carried out by reference.
        length = plstrl("Text");
    });
    const auto colours = Histogram(file);
    ASSERT_TRUE(colours.count({255, 0, 255}));
    EXPECT_GT(colours.at({255, 0, 255}), 50);
    EXPECT_GT(length, 0.0);
}

TEST(PbmDevice, TwoPagesAreTwoImages)
{
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "pages.ppm";
    PlotOnDevice("pbm", "100x60", file.string(), [](PLStream*) {
        DrawTestPage();
        pladv(0);
        plvpor(0, 1, 0, 1);
        plwind(0, 1, 0, 1);
        pljoin(0, 0, 1, 1);
    });
    // Each image is a 14-byte header and 18000 pixel bytes, so the two pages make 36028 bytes, one
    // after the other in one file.
    EXPECT_EQ(fs::file_size(file), 2 * (std::string("P6\n100 60\n255\n").size() + 100 * 60 * 3));
}

// The window's bitmap and the PPM of the same page: every pixel the same, in RGB565.
TEST(PbmDevice, ShowsThePixelsTheWindowShows)
{
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "same.ppm";
    PlotOnDevice("pbm", "320x200", file.string(), [](PLStream*) { DrawTestPage(); });
    int width = 0, height = 0;
    const auto ppm = PpmPixels(file, &width, &height);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 200);

    TestServer server;
    std::vector<uint16_t> window;
    PlotOnDevice("os2", "320x200", "", [&](PLStream* pls) {
        DrawTestPage();
        const PmWinBitmap* b = static_cast<Os2DevState*>(pls->dev)->bitmap;
        ASSERT_EQ(b->width, 320);
        // The pixels are copied inside the draw function because the bitmap is reached through the
        // open stream.
        window.assign(reinterpret_cast<const uint16_t*>(b->pixels),
                      reinterpret_cast<const uint16_t*>(b->pixels) + 320 * 200);
    });
    // An ASSERT inside the lambda leaves only the lambda. This one stops the test before the loop
    // indexes a window that was never filled.
    ASSERT_EQ(window.size(), 320u * 200u);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The window's row 0 is at the bottom and the PPM's at the top, so row 0 is compared
            // with PPM row 199.
            const uint8_t* p = &ppm[(size_t(height - 1 - y) * width + x) * 3];
            // The PPM's 8-bit components are cut to 5, 6 and 5 bits as in the window. Blue 175
            // becomes 175 / 8 = 21, so differences below that step do not count.
            const auto asWindow = static_cast<uint16_t>((p[0] / 8) << 11 | (p[1] / 4) << 5 | (p[2] / 8));
            if (asWindow != window[size_t(y) * width + x])
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
