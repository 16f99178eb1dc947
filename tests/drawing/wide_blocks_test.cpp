#include "quendal/engine/drawing/wide_blocks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Blocks = std::vector<std::pair<std::int64_t, int>>; // first point, count

Blocks BlocksOf(std::int64_t n, BlockKind kind)
{
    Blocks blocks;
    ForEachWideBlock(n, kind, [&](WideBlock& block) { blocks.emplace_back(block.first, block.count); });
    return blocks;
}

constexpr int S = kWideBlockStride;

} // namespace

// Line blocks share their end points, so each of PLplot's 256-point pieces falls whole into one
// block; point blocks cover every point once.
TEST(WideBlocks, LinesShareOnePointAndPointsNone)
{
    const struct {
        std::int64_t n;
        Blocks line;
        Blocks points;
    } cases[] = {
        {0, {}, {}},
        {1, {{0, 1}}, {{0, 1}}},
        {S, {{0, S}}, {{0, S}}},
        {S + 1, {{0, S + 1}}, {{0, S}, {S, 1}}},
        {S + 2, {{0, S + 1}, {S, 2}}, {{0, S}, {S, 2}}},
        {2 * S + 1, {{0, S + 1}, {S, S + 1}}, {{0, S}, {S, S}, {2 * S, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlocksOf(c.n, BlockKind::Line), c.line) << c.n;
        EXPECT_EQ(BlocksOf(c.n, BlockKind::Points), c.points) << c.n;
    }
    static_assert(S % 255 == 0, "a line block holds whole pieces of PLplot's 255 segments");
}

TEST(WideBlocks, ColumnsHoldABlockEach)
{
    ForEachWideBlock(3 * S, BlockKind::Line, [](WideBlock& block) {
        for (double* column : {block.x, block.y, block.z}) {
            column[0] = 1;
            column[block.count - 1] = 2; // within the buffer (the sanitizers check)
        }
        EXPECT_LT(block.x + block.count, block.y + 1);
        EXPECT_LT(block.y + block.count, block.z + 1);
    });
}
