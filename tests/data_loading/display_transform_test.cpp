/*
 * Checks how complex values become shown numbers by transform code, how phases are unwrapped and
 * how logarithms treat zero and negative input. The file tests pass one constant value through
 * ReadComplexSeries and, for the dB codes, ApplyDecibel; the others call the functions on numbers
 * in memory.
 */
#include "quendal/engine/loading/binary_reader.h"
#include "quendal/engine/loading/display_transform.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// A complex128 file of 16 values (3, 4), one record of 256 bytes.
std::string ConstantComplexFile(const TemporaryFolder& folder)
{
    ByteImage image;
    for (int i = 0; i < 16; ++i) {
        image.Put<double>(16 * i, 3.0);
        image.Put<double>(16 * i + 8, 4.0);
    }
    return folder.Write("c128.bin", image.bytes);
}

} // namespace

TEST(DisplayTransform, EachCodeOnComplex128Constant)
{
    TemporaryFolder folder;
    const DataFile file(ConstantComplexFile(folder));
    const SeriesAddress address{256, 1, 1, 16, 1};
    // For 3 + 4i: imaginary part, real part, magnitude 5, phase atan2(4, 3), then 10 and 20 times
    // log10(5).
    const struct {
        int code;
        float expected;
    } cases[] = {{0, 4.0F}, {1, 3.0F}, {2, 5.0F}, {3, 0.927295F}, {5, 6.9897F}, {6, 13.9794F}};
    for (const auto& c : cases) {
        std::vector<float> values(16, -1.0F);
        ComplexReading reading;
        reading.transform = c.code;
        ASSERT_EQ(ReadComplexSeries(file, address, ElementKind::Complex128, reading, values), kReadOk);
        ApplyDecibel(c.code, values); // the dB codes are completed by the graph loader
        for (float v : values)
            EXPECT_NEAR(v, c.expected, 1e-4) << "code " << c.code;
    }
}

TEST(DisplayTransform, RotationByYFactorDegrees)
{
    TemporaryFolder folder;
    const DataFile file(ConstantComplexFile(folder));
    std::vector<float> values(16);
    ComplexReading reading{kTransformReal, true, 90.0};
    ASSERT_EQ(ReadComplexSeries(file, {256, 1, 1, 16, 1}, ElementKind::Complex128, reading, values), kReadOk);
    // The value is turned by minus 90 degrees: (3 + 4i) * (-i) = 4 - 3i, whose real part is 4.
    EXPECT_NEAR(values[0], 4.0F, 1e-6);
    reading.transform = 9;
    EXPECT_EQ(ReadComplexSeries(file, {256, 1, 1, 16, 1}, ElementKind::Complex128, reading, values), kReadBadTransform);
}

TEST(DisplayTransform, UnwrapAddsTwoPiAtTheJump)
{
    std::vector<float> phases{3.0F, -3.0F, -2.9F, 3.1F};
    UnwrapPhase(phases);
    EXPECT_FLOAT_EQ(phases[0], 3.0F);
    // The drop of 6 exceeds pi, so 2 pi is added here and to the next value.
    EXPECT_NEAR(phases[1], 3.2832F, 1e-4);
    EXPECT_NEAR(phases[2], 3.3832F, 1e-4);
    EXPECT_NEAR(phases[3], 3.1F, 1e-4); // −2.9 → 3.1 jumps back by 2π
}

TEST(DisplayTransform, UnwrapIsLinearAndMatchesThePlainRule)
{
    std::vector<float> phases;
    for (int i = 0; i < 200000; ++i)
        phases.push_back(static_cast<float>(std::remainder(0.3 * i, 2 * kPhasePi)));
    std::vector<float> plain = phases;
    // The rule as stated: subtract from this and every later value (on a short prefix).
    for (std::size_t i = 1; i < 2000; ++i) {
        // Both values already carry the corrections of earlier jumps.
        const double d = plain[i] - plain[i - 1];
        if (std::fabs(d) > kPhasePi)
            for (std::size_t j = i; j < 2000; ++j)
                plain[j] = static_cast<float>(plain[j] - 2 * kPhasePi * (d > 0 ? 1 : -1));
    }
    UnwrapPhase(phases);
    for (std::size_t i = 0; i < 2000; ++i)
        EXPECT_NEAR(phases[i], plain[i], 2e-3) << i;
    // The tolerance leaves room for float rounding near 60000 but not for one turn of 2 pi too
    // many or too few.
    EXPECT_NEAR(phases.back(), 0.3 * 199999, 1.0);
}

TEST(DisplayTransform, LogRuleAndDecibelMarkers)
{
    // One status runs through the calls and keeps the most serious finding.
    int status = kLogClean;
    EXPECT_FLOAT_EQ(LogRule(100.0, status), 2.0F);
    EXPECT_EQ(status, kLogClean);
    EXPECT_FLOAT_EQ(LogRule(0.0, status), 1e-6F);
    EXPECT_EQ(status, kLogHadZero);
    EXPECT_FLOAT_EQ(LogRule(-5.0, status), 1e-8F);
    EXPECT_EQ(status, kLogHadNegative);
    EXPECT_FLOAT_EQ(LogRule(0.0, status), 1e-6F);
    EXPECT_EQ(status, kLogHadNegative); // a later zero does not lower the status
    EXPECT_FLOAT_EQ(DecibelValue(kTransformDb20, 0.0F), 20e-6F);
    EXPECT_NEAR(DecibelValue(kTransformDb20Spl, 2e-5F), 0.0F, 1e-5);
    // The magnitude is taken: 10 * log10(4e-9 / 4e-10) = 10, with the square of 2e-5 as reference.
    EXPECT_NEAR(DecibelValue(kTransformDb10Spl, -4e-9F), 10.0F, 1e-4);
    EXPECT_FLOAT_EQ(DecibelValue(kTransformReal, -3.0F), -3.0F);
}
