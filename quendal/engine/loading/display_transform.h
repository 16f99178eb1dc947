// Display transforms of data values: the parts of complex values, phase rotation and
// unwrapping, the decibel scales and the logarithm rule shared with logarithmic axes.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

// The twelve-digit pi of the phase arithmetic (threshold and step of the unwrapping, rotation).
inline constexpr double kPhasePi = 3.14159265359;

// Transform codes; 10 is added to a code while a phase rotation applies.
enum TransformCode : int {
    kTransformImaginary = 0,
    kTransformReal = 1,
    kTransformMagnitude = 2,
    kTransformPhase = 3,
    kTransformUnwrappedPhase = 4,
    kTransformDb10 = 5,
    kTransformDb20 = 6,
    kTransformDb10Spl = 7,
    kTransformDb20Spl = 8,
    kTransformRotation = 10,
};

// Status of a logarithm conversion: clean, some value was 0, some value was below 0.
enum LogStatus : int { kLogClean = 0, kLogHadZero = 2, kLogHadNegative = 3 };

inline bool IsDecibelTransform(int code) { return code >= kTransformDb10 && code <= kTransformDb20Spl; }

// L(v): log10(v) above 0; the marker values 1e-6 for 0 and 1e-8 below 0 (stored as they are).
float LogRule(double value, int& status);
void ApplyLogRule(std::span<float> values, int& status);

// h · L(|v| / g) for a decibel code 5 to 8; other codes leave the value.
float DecibelValue(int code, float value);
void ApplyDecibel(int code, std::span<float> values);

// z · (cos a + i sin a), a = −degrees · π / 180: turns the data clockwise by the angle.
std::complex<double> PhaseRotation(double degrees);

// The real number a complex value shows under a code: 0 imaginary part, 1 real part,
// 2 and 5 to 8 magnitude (the decibel step follows later), 3 and 4 argument; others the real part.
float ComplexDisplayValue(int code, std::complex<double> value);

// Removes the 2π jumps along a series of phases with one running offset.
void UnwrapPhase(std::span<float> phases);
