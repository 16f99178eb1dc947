// The path state of PostScript lines: following a polyline without looking at every segment
// leaves the state that walking all of them leaves.
#include "grelan/ps_path.h"

#include "grelan/ps_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

bool operator==(const grelan::PsPathState& a, const grelan::PsPathState& b)
{
    return a.pen_x == b.pen_x && a.pen_y == b.pen_y && a.segments == b.segments && a.linepos == b.linepos;
}

// Polylines of every length up to a few paths and beyond, with runs of repeated points, from
// states that go on at the pen (with a path of any fill) or start elsewhere, at any column.
TEST(PsPath, FollowingAPolylineLeavesTheStateThatWalkingItLeaves)
{
    std::mt19937 random(2026);
    for (int trial = 0; trial < 20000; ++trial) {
        const auto count = static_cast<std::ptrdiff_t>(random() % (trial % 10 == 0 ? 600 : 130));
        std::vector<std::int32_t> xs, ys;
        std::int32_t x = 100, y = 100;
        const unsigned repeats = random() % 4; // how often a point repeats the one before
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            if (random() % 4 >= repeats)
                x += static_cast<std::int32_t>(random() % 5) - 2, y += static_cast<std::int32_t>(random() % 3);
            xs.push_back(x);
            ys.push_back(y);
        }
        grelan::PsPathState start{};
        start.segments = static_cast<std::int32_t>(random() % 42);
        start.linepos = static_cast<int>(random() % 79);
        const bool at_pen = count > 0 && random() % 3 != 0;
        start.pen_x = at_pen ? xs[0] : grelan::kPenUnknown;
        start.pen_y = at_pen ? ys[0] : grelan::kPenUnknown;

        grelan::PsPathState walked = start, followed = start;
        grelan::PsPathNoWriter none;
        grelan::WalkPsPath(walked, xs.data(), ys.data(), count, none);
        grelan::FollowPsPath(followed, xs.data(), ys.data(), count);
        ASSERT_TRUE(followed == walked) << "trial " << trial << ", " << count << " points, from segment "
                                        << start.segments << " at column " << start.linepos;
    }
}

} // namespace
