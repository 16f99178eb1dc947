// The range of the finite values of an array, four lanes at a time, against one value at a time.
#include "quendal/engine/support/finite_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Expected {
    float low, high;
    bool all_finite;
};

Expected OneAtATime(const std::vector<float>& values)
{
    Expected e{kInf, -kInf, true};
    for (float v : values) {
        if (!std::isfinite(v)) {
            e.all_finite = false;
            continue;
        }
        e.low = std::min(e.low, v);
        e.high = std::max(e.high, v);
    }
    return e;
}

} // namespace

TEST(FiniteRange, TableOfArrays)
{
    const struct {
        std::vector<float> values;
        Expected expected;
        bool empty;
    } cases[] = {
        {{}, {kInf, -kInf, true}, true},
        {{3}, {3, 3, true}, false},
        {{1, 2, 3, 4}, {1, 4, true}, false},
        {{4, 3, 2, 1, -7}, {-7, 4, true}, false}, // the last one in the tail
        {{kNan, kNan, kNan, kNan, kNan}, {kInf, -kInf, false}, true},
        {{kNan, 2, kInf, -1, -kInf, 5, kNan}, {-1, 5, false}, false},
        {{1, 1, 1, kInf}, {1, 1, false}, false},
        {{-3e38F, 3e38F, 0, 0, 1}, {-3e38F, 3e38F, true}, false}, // finite extremes stay
    };
    for (const auto& c : cases) {
        const FiniteRange range = FiniteRangeOf(c.values.data(), static_cast<std::int64_t>(c.values.size()));
        EXPECT_EQ(range.Empty(), c.empty) << c.values.size();
        EXPECT_EQ(range.all_finite, c.expected.all_finite) << c.values.size();
        if (!c.empty) {
            EXPECT_EQ(range.Low(), c.expected.low) << c.values.size();
            EXPECT_EQ(range.High(), c.expected.high) << c.values.size();
        }
    }
}

TEST(FiniteRange, LanesTakeValueIModuloFourAndTheTailInLaneZero)
{
    const std::vector<float> values = {5, 6, 7, 8, 1, 2, 3, 4, -1, -2};
    const FiniteRange range = FiniteRangeOf(values.data(), 10);
    EXPECT_EQ(range.low[0], -2);
    EXPECT_EQ(range.low[1], 2);
    EXPECT_EQ(range.low[3], 4);
    EXPECT_EQ(range.high[0], 5);
    EXPECT_EQ(range.high[2], 7);
}

TEST(FiniteRange, AgreesWithOneValueAtATimeOverRandomArrays)
{
    std::srand(3);
    const float specials[] = {kNan, kInf, -kInf, 0.0F, -0.0F, 1e-45F};
    for (int round = 0; round < 2000; ++round) {
        std::vector<float> values(static_cast<std::size_t>(std::rand() % 40));
        for (float& v : values)
            v = std::rand() % 8 == 0 ? specials[std::rand() % 6] : static_cast<float>(std::rand() % 2001 - 1000) / 7;
        const FiniteRange range = FiniteRangeOf(values.data(), static_cast<std::int64_t>(values.size()));
        const Expected expected = OneAtATime(values);
        ASSERT_EQ(range.all_finite, expected.all_finite) << round;
        ASSERT_EQ(range.Empty(), expected.low > expected.high) << round;
        if (!range.Empty()) {
            ASSERT_EQ(range.Low(), expected.low) << round;
            ASSERT_EQ(range.High(), expected.high) << round;
        }
    }
}
