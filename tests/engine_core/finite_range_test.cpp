// The range of the finite values of an array, four lanes at a time, against one value at a time.
#include "quendal/engine/support/finite_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Compares FiniteRangeOf, CopyWithFiniteRange and ExtremesOf with plain loops that take the values
// in index order. Tables cover chosen lengths and special values, and seeded random arrays add
// mixtures of NaN, infinities and zeros of both signs. Some tests look only at the overall low and
// high, others at each lane through SameLanes, where the sign of a zero counts too.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Expected {
    float low, high;
    bool all_finite;
};

Expected OneAtATime(const std::vector<float>& values)
{
    // The bounds start crossed, so the first finite value replaces both: {3} gives 3 and 3. With
    // no finite value they stay crossed, which the random test reads as empty.
    Expected e{kInf, -kInf, true};
    for (float v : values) {
        // Infinities are left out like NaN, though they could be compared: among NaN, 2, +inf, -1,
        // -inf and 5 the range is -1 to 5.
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
        // An empty range has no extremes to compare.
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
    // Lane 0 sees 5 and 1 from the two full groups, then the tail -1 and -2, so its low is -2 and
    // its high 5. Lane 1 sees only 6 and 2, lane 3 only 8 and 4.
    EXPECT_EQ(range.low[0], -2);
    EXPECT_EQ(range.low[1], 2);
    EXPECT_EQ(range.low[3], 4);
    EXPECT_EQ(range.high[0], 5);
    EXPECT_EQ(range.high[2], 7);
}

TEST(FiniteRange, AgreesWithOneValueAtATimeOverRandomArrays)
{
    std::srand(3);
    // 1e-45F becomes the smallest positive float, a subnormal, which still counts as finite.
    const float specials[] = {kNan, kInf, -kInf, 0.0F, -0.0F, 1e-45F};
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 39, so empty arrays and tails of every length can occur.
        std::vector<float> values(static_cast<std::size_t>(std::rand() % 40));
        for (float& v : values)
            v = std::rand() % 8 == 0 ? specials[std::rand() % 6] : static_cast<float>(std::rand() % 2001 - 1000) / 7;
        const FiniteRange range = FiniteRangeOf(values.data(), static_cast<std::int64_t>(values.size()));
        const Expected expected = OneAtATime(values);
        ASSERT_EQ(range.all_finite, expected.all_finite) << round;
        ASSERT_EQ(range.Empty(), expected.low > expected.high) << round;
        if (!range.Empty()) {
            // Zeros of either sign are equal here; the lane tests below check the signs.
            ASSERT_EQ(range.Low(), expected.low) << round;
            ASSERT_EQ(range.High(), expected.high) << round;
        }
    }
}

namespace {

// The sign bits are compared as well because 0.0F == -0.0F holds. A NaN in a lane counts as a
// difference even against another NaN, while the infinities of an unused lane match.
bool SameLanes(const FiniteRange& a, const FiniteRange& b)
{
    for (int lane = 0; lane < FiniteRange::kLanes; ++lane)
        if (std::signbit(a.low[lane]) != std::signbit(b.low[lane]) || !(a.low[lane] == b.low[lane]) ||
            std::signbit(a.high[lane]) != std::signbit(b.high[lane]) || !(a.high[lane] == b.high[lane]))
            return false;
    return a.all_finite == b.all_finite;
}

// About one value in specials_in is special, and it must not be zero, as it is a divisor. The
// others are whole numbers from -20 to 20, so longer arrays hold many equal values.
std::vector<float> RandomValues(std::size_t count, int specials_in)
{
    const float specials[] = {kNan, kInf, -kInf, 0.0F, -0.0F};
    std::vector<float> values(count);
    for (float& v : values)
        v = std::rand() % specials_in == 0 ? specials[std::rand() % 5] : static_cast<float>(std::rand() % 41 - 20);
    return values;
}

} // namespace

// The copy takes its range a block at a time: lane for lane, zeros' signs included, the range
// of the copied values taken in one pass.
TEST(FiniteRange, ACopyTakesTheRangeOfWhatItCopied)
{
    std::srand(5);
    // The counts leave tails of none to three values after the groups of four: 4099 leaves 3, 4098
    // leaves 2 and 10001 leaves 1.
    const struct {
        std::size_t count;
        std::int64_t stride;
        std::size_t target_offset; // values: 1 puts the target off the vector boundary
    } cases[] = {{0, 1, 0}, {3, 1, 0}, {4096, 1, 0}, {4099, 1, 0}, {10001, 1, 0},
                 {10001, 1, 1}, {4098, 1, 3}, {9000, 3, 0}, {17, 7, 1}};
    for (const auto& c : cases) {
        // Long enough for the last value read, at (count - 1) * stride: 17 values at stride 7
        // reach index 112 of 120. The extra one keeps the array from being empty when count is 0.
        const std::vector<float> source = RandomValues(c.count * static_cast<std::size_t>(c.stride) + 1, 50);
        // One slot more than the copy needs, to show whether anything is written after its last
        // value.
        std::vector<float> target(c.target_offset + c.count + 1, 7.0F);
        float* copy = target.data() + c.target_offset;
        const auto count = static_cast<std::int64_t>(c.count);
        const FiniteRange range = CopyWithFiniteRange(source.data(), c.stride, count, copy);
        // Compared by bytes, since a NaN does not equal itself and zeros of different sign would
        // pass as equal.
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_TRUE(std::memcmp(&copy[i], &source[i * static_cast<std::size_t>(c.stride)], sizeof(float)) == 0);
        EXPECT_EQ(copy[c.count], 7.0F) << "written past the end";
        EXPECT_TRUE(SameLanes(range, FiniteRangeOf(copy, count))) << c.count << " " << c.stride;
    }
}

// The extremes of finite values with the first index of each, against one value at a time, among
// many equal values (and zeros of both signs, which are equal).
TEST(FiniteRange, ExtremesAndTheirFirstIndices)
{
    std::srand(9);
    for (int round = 0; round < 3000; ++round) {
        // At least one value, because the loop below starts from values[0].
        const std::vector<float> values = RandomValues(static_cast<std::size_t>(1 + std::rand() % 200), 6);
        float low = values[0], high = values[0];
        std::int64_t lowest = 0, highest = 0;
        bool finite = true;
        for (std::size_t i = 0; i < values.size(); ++i) {
            finite = finite && std::isfinite(values[i]);
            // The strict comparison keeps the first index: for {2, 1, 1} lowest stays 1. A zero of
            // the other sign does not replace an earlier one either.
            if (values[i] < low) {
                low = values[i];
                lowest = static_cast<std::int64_t>(i);
            }
            if (values[i] > high) {
                high = values[i];
                highest = static_cast<std::int64_t>(i);
            }
        }
        const Extremes e = ExtremesOf(values.data(), static_cast<std::int64_t>(values.size()));
        ASSERT_EQ(e.all_finite, finite) << round;
        // With a NaN or an infinity in the array only the flag is compared; a NaN in front would
        // also have stuck in low and high, as no comparison with it holds.
        if (!finite)
            continue;
        ASSERT_EQ(e.low, low) << round;
        ASSERT_EQ(e.high, high) << round;
        ASSERT_EQ(e.lowest, lowest) << round;
        ASSERT_EQ(e.highest, highest) << round;
    }
}

// Lane for lane as one value at a time in index order keeps them: the first of equal values, so
// that among zeros of both signs the first one's sign.
TEST(FiniteRange, LanesKeepTheFirstOfEqualValues)
{
    std::srand(13);
    for (int round = 0; round < 3000; ++round) {
        std::vector<float> values(static_cast<std::size_t>(std::rand() % 200));
        for (float& v : values) {
            // Eight picks in ten are zeros, half of each sign, so nearly every lane has to choose
            // between equal values.
            const int pick = std::rand() % 10;
            v = pick < 4 ? 0.0F : pick < 8 ? -0.0F : pick == 8 ? kNan : 1.0F;
        }
        FiniteRange expected;
        // The length rounded down to whole groups of four: of 10 values the first 8 go to lanes by
        // index modulo 4, and the last 2 both go to lane 0.
        const std::size_t vectors = values.size() - values.size() % 4;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int lane = i < vectors ? static_cast<int>(i % 4) : 0;
            if (!std::isfinite(values[i])) {
                expected.all_finite = false;
                continue;
            }
            // std::min and std::max return their first argument when both are equal, so the value
            // already kept stays. With the arguments swapped, a later zero would bring in its own
            // sign.
            expected.low[lane] = std::min(expected.low[lane], values[i]);
            expected.high[lane] = std::max(expected.high[lane], values[i]);
        }
        const FiniteRange range = FiniteRangeOf(values.data(), static_cast<std::int64_t>(values.size()));
        ASSERT_TRUE(SameLanes(range, expected)) << round;
    }
}
