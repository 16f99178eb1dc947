// Display transforms of data values and the logarithm rule.
#include "quendal/engine/loading/display_transform.h"

#include <cmath>

// Turns data values into the numbers a plot shows. LogRule is the base: ApplyLogRule and both
// decibel functions send their values through it, so a value without a logarithm becomes a small
// marker instead of an infinity. Complex data first goes through ComplexDisplayValue, which for
// the decibel codes yields just the magnitude and leaves the scaling to the decibel functions.
// UnwrapPhase works on radians in series order, as the argument codes deliver them.
float LogRule(double value, int& status)
{
    if (value > 0.0)
        return static_cast<float>(std::log10(value));
    if (value == 0.0) {
        // A zero must not hide a negative value met earlier, so the status rises to 2 from clean
        // alone, while a negative value sets 3 in any case.
        if (status == kLogClean)
            status = kLogHadZero;
        return 1e-6F;
    }
    if (value < 0.0) {
        status = kLogHadNegative;
        return 1e-8F;
    }
    return static_cast<float>(value); // NaN stays NaN
}

void ApplyLogRule(std::span<float> values, int& status)
{
    for (float& v : values)
        v = LogRule(v, status);
}

namespace {

struct DecibelScale {
    double factor;
    double reference;
};

// The references are single-precision values, as the stored data were.
DecibelScale DecibelScaleOf(int code)
{
    switch (code) {
    case kTransformDb10: return {10.0, 1.0};
    case kTransformDb20: return {20.0, 1.0};
    case kTransformDb10Spl: return {10.0, static_cast<double>(4e-10F)};
    default: return {20.0, static_cast<double>(2e-5F)};
    }
}

} // namespace

float DecibelValue(int code, float value)
{
    if (!IsDecibelTransform(code))
        return value;
    const DecibelScale scale = DecibelScaleOf(code);
    int unused = kLogClean;
    // For code 6 a value of 10 or -10 gives 20 · log10(10 / 1) = 20. The absolute value keeps the
    // negative marker out, and a 0 gives the scaled marker 20 · 1e-6.
    return static_cast<float>(scale.factor * LogRule(std::fabs(static_cast<double>(value)) / scale.reference, unused));
}

void ApplyDecibel(int code, std::span<float> values)
{
    if (!IsDecibelTransform(code))
        return;
    const DecibelScale scale = DecibelScaleOf(code);
    int unused = kLogClean;
    for (float& v : values)
        v = static_cast<float>(scale.factor * LogRule(std::fabs(static_cast<double>(v)) / scale.reference, unused));
}

std::complex<double> PhaseRotation(double degrees)
{
    const double angle = -degrees * kPhasePi / 180.0;
    return {std::cos(angle), std::sin(angle)};
}

float ComplexDisplayValue(int code, std::complex<double> value)
{
    switch (code) {
    case kTransformImaginary: return static_cast<float>(value.imag());
    case kTransformMagnitude:
    case kTransformDb10:
    case kTransformDb20:
    case kTransformDb10Spl:
    case kTransformDb20Spl: return static_cast<float>(std::hypot(value.real(), value.imag()));
    case kTransformPhase:
    case kTransformUnwrappedPhase: return static_cast<float>(std::atan2(value.imag(), value.real()));
    default: return static_cast<float>(value.real());
    }
}

// Subtracting 2π from a value and every later one at each jump is the same as carrying one
// offset along: the series is walked once.
void UnwrapPhase(std::span<float> phases)
{
    if (phases.empty())
        return;
    double offset = 0.0;
    double previous = phases[0];
    for (std::size_t i = 1; i < phases.size(); ++i) {
        double corrected = phases[i] + offset;
        const double jump = corrected - previous;
        if (std::fabs(jump) > kPhasePi) {
            // Phases 3.0, -3.0 jump by -6.0, so the offset becomes +2π and the second value 3.283;
            // later values start from that offset.
            const double step = jump > 0.0 ? 2.0 * kPhasePi : -2.0 * kPhasePi;
            offset -= step;
            corrected -= step;
        }
        phases[i] = static_cast<float>(corrected);
        previous = phases[i];
    }
}
