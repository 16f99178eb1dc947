// Positions on the page of free texts, vectors and a placed legend: fractions of the page from
// its lower left corner, as stored in parameter files.
#pragma once

#include <cmath>

// Far beyond the page on every side; past this a position gives device coordinates that overflow.
inline constexpr float kMostPageFraction = 100.0F;

inline bool IsDrawablePagePosition(float fraction)
{
    return std::isfinite(fraction) && std::fabs(fraction) <= kMostPageFraction;
}
