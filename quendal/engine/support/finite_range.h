// The lowest and the highest finite value of a float array, a vector of four values at a time:
// the passes over every point of every update of a monitored plot (autoscaling, the pixel columns
// of its lines) rest on it.
#pragma once

#include <cstdint>

// Value i counts in lane i mod 4, except the last count mod 4 values, which count in lane 0; a
// lane keeps the first of equal values it meets (std::min and std::max in index order). A lane
// without a finite value holds +inf as its low and −inf as its high.
struct FiniteRange {
    static constexpr int kLanes = 4;
    float low[kLanes];
    float high[kLanes];
    bool all_finite = true;

    float Low() const;  // the lanes' lowest, the first lane of equal ones
    float High() const; // the lanes' highest, likewise
    bool Empty() const { return !(Low() <= High()); }
};

FiniteRange FiniteRangeOf(const float* values, std::int64_t count);
