// Numbers for a logarithmic axis too short for PLplot's numbers at powers of ten.
#pragma once

#include <string>
#include <vector>

struct LogAxisNumber {
    double exponent; // where it stands: the decimal logarithm of its value
    std::string text;
};

// The numbers a logarithmic axis over the exponents from .. to needs beside PLplot's, which
// stand only at whole powers of ten: none when two or more of those lie on it; else the values
// 2 .. 9 times a power of ten on it (2, 3 and 5 times over more than 0.6 decades), or the two ends
// when that still gives fewer than two numbers. fixed writes plain decimals, else a mantissa times
// a power of ten.
std::vector<LogAxisNumber> ShortLogAxisNumbers(double from, double to, bool fixed);

// Writes those numbers beside the current viewport: below it, or left of it for the vertical
// axis, where PLplot writes its own (inverted ticks moving them out as PLplot does).
void DrawShortLogAxisNumbers(double from, double to, bool fixed, bool vertical, bool ticksOutside);
