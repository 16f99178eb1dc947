// Equidistant x values as a rule: value i follows from its index alone, so that code which needs
// only some of the values (the first and last of a pixel column, the ends of the data) asks the
// rule instead of reading an array of them.
#pragma once

#include <cstdint>

// x_i = float(((start + i · spacing) · records) · factor + offset), in this order and in double,
// for i = 0 … count − 1. Every step is monotonic in i and rounding keeps that, so the values
// never change direction: they rise, fall or stay, and all of them lie between the first and the
// last. That is what lets a caller find the points of one pixel column by bisection.
struct EquidistantX {
    double start = 0.0;
    double spacing = 0.0;
    double records = 1.0;
    double factor = 1.0;
    double offset = 0.0;
    std::int64_t count = 0;

    float At(std::int64_t i) const { return Value(static_cast<double>(i)); }
    // The same from an index kept as a double, which a loop over every value counts without a
    // conversion per value (exact below 2^53).
    float Value(double index) const
    {
        return static_cast<float>((start + index * spacing) * records * factor + offset);
    }

    bool operator==(const EquidistantX&) const = default;
};
