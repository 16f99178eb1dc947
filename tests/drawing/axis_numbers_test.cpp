// The numbers of a Cartesian frame drawn on a PPM page, read back through netpbm.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "grelan/grelan.h"
#include "quendal/engine/drawing/draw_axes.h"
#include "quendal/engine/model/coordinate_system.h"

namespace {

// A PPM page as netpbm reads it: ink[y][x] is true where a pixel is not the background.
struct Ink {
    int width = 0, height = 0;
    std::vector<std::vector<bool>> ink;

    bool Row(int y, int left, int right) const
    {
        for (int x = std::max(left, 0); x <= std::min(right, width - 1); ++x)
            if (ink[y][x])
                return true;
        return false;
    }
};

Ink ReadInk(const std::filesystem::path& ppm)
{
    const auto plain = draw_test::Run("pnmtoplainpnm '" + ppm.string() + "'");
    std::istringstream in(plain.output);
    std::string magic;
    int maxval = 0;
    Ink page;
    in >> magic >> page.width >> page.height >> maxval;
    std::vector<int> background(3);
    page.ink.assign(page.height, std::vector<bool>(page.width));
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            int r = 0, g = 0, b = 0;
            in >> r >> g >> b;
            if (x == 0 && y == 0)
                background = {r, g, b};
            page.ink[y][x] = r != background[0] || g != background[1] || b != background[2];
        }
    return page;
}

// Runs of rows with ink between left and right, from top to bottom, as [first, last] pairs.
std::vector<std::pair<int, int>> InkBands(const Ink& page, int top, int bottom, int left, int right)
{
    std::vector<std::pair<int, int>> bands;
    for (int y = top; y <= bottom && y < page.height; ++y) {
        if (!page.Row(y, left, right))
            continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

// The lowest row and the rightmost column that ink runs along for most of the page: the frame's
// bottom and right sides.
struct Frame {
    int right = 0, bottom = 0;
};

Frame FindFrame(const Ink& page)
{
    Frame f;
    for (int y = 0; y < page.height; ++y) {
        int n = 0;
        for (int x = 0; x < page.width; ++x)
            n += page.ink[y][x];
        if (n * 2 > page.width)
            f.bottom = y;
    }
    for (int x = 0; x < page.width; ++x) {
        int n = 0;
        for (int y = 0; y < page.height; ++y)
            n += page.ink[y][x];
        if (n * 2 > page.height)
            f.right = x;
    }
    return f;
}

} // namespace

TEST(AxisNumbers, TheMultiplierBelowTheXAxisStandsApartFromTheLastNumber)
{
    if (grelan_device_available("pbm") == 0)
        GTEST_SKIP() << "no PPM device";
    struct Case {
        const char* name;
        int minor; // negative: ticks outward, the numbers a little lower
        int width, height;
    };
    for (const Case c : {Case{"inward", 2, 640, 480}, Case{"outward", -2, 640, 480}, Case{"small", -2, 320, 240}}) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        const std::filesystem::path ppm = folder.File("multiplier.ppm");
        CoordinateSystem cs;
        draw_test::SetUpCartesian(cs, 0, 5e7F, 0, 3e7F);
        cs.record.X_MINOR = c.minor;
        cs.record.X_LABEL[0] = 0;
        draw_test::DrawTo(
            "pbm", ppm, [&] { QUENDAL_DRAW_AXES(cs, 1, 1, 0, 0, 0); }, c.width, c.height);
        const Ink page = ReadInk(ppm);
        ASSERT_GT(page.height, 0);
        const Frame frame = FindFrame(page);
        ASSERT_GT(frame.right, 0);
        // Below the frame's right end stand the last number ("5") and under it "(x10^7)".
        const int reach = c.width / 16;
        const auto bands = InkBands(page, frame.bottom + 1, page.height - 1, frame.right - reach, frame.right + reach);
        ASSERT_GE(bands.size(), 2U) << "the number and the multiplier touch";
        EXPECT_GE(bands[1].first - bands[0].second, 2) << "a blank row at least between them";
        EXPECT_LT(bands[1].second, page.height - 1) << "the multiplier lies on the page";
    }
}
