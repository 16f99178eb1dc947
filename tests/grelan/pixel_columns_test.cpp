// The span of x that shares a pixel column: every float inside it has the column, the floats
// next to its ends have another, for any mapping of world x to columns.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "grelan/grelan.h"

TEST(PixelColumns, ASpanHoldsExactlyTheFloatsOfItsColumn)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const grelan::PixelColumns mappings[] = {
        {128.0, 0.0},           // 0 .. 5 on 640 pixels
        {256.0, 93.0},          // an offset window
        {-128.0, 639.0},        // a falling axis
        {0.0, 12.0},            // every x in one column
        {1e-30, 0.4},           // a huge range: the columns are wide
        {3e12, -1e9},           // a tiny range: far values are clamped
    };
    for (const grelan::PixelColumns& columns : mappings) {
        for (int i = 0; i < 2000; ++i) {
            // Points on the page and off it, and the largest floats.
            const double magnitude = i % 50 == 0 ? FLT_MAX : std::pow(10.0, 12 * unit(random) - 4);
            const float x = static_cast<float>((unit(random) < 0.3 ? -1 : 1) * magnitude * unit(random));
            const PLINT column = columns.Of(x);
            const grelan::PixelColumns::Span span = columns.SpanOf(x);
            ASSERT_LE(span.low, x);
            ASSERT_GE(span.high, x);
            ASSERT_EQ(columns.Of(span.low), column) << x;
            ASSERT_EQ(columns.Of(span.high), column) << x;
            if (span.low > -FLT_MAX) {
                ASSERT_NE(columns.Of(std::nextafter(span.low, -INFINITY)), column) << x;
            }
            if (span.high < FLT_MAX) {
                ASSERT_NE(columns.Of(std::nextafter(span.high, INFINITY)), column) << x;
            }
            const float inside = static_cast<float>(span.low + (static_cast<double>(span.high) - span.low) * unit(random));
            ASSERT_EQ(columns.Of(inside), column) << x;
        }
    }
}
