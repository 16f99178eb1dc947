// The lowest and the highest value of a float array, a vector of four values at a time: the passes
// over every point of every update of a monitored plot (the copy out of the shared block with its
// autoscaling, the pixel columns of its lines) rest on it.
#pragma once

#include <cstdint>
#include <limits>

// The range of the finite values. Value i counts in lane i mod 4, except the last count mod 4
// values, which count in lane 0; a lane keeps the first of equal values it meets (std::min and
// std::max in index order). A lane without a finite value holds +inf as its low and −inf as its
// high.
struct FiniteRange {
    static constexpr int kLanes = 4;
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    float low[kLanes] = {kInf, kInf, kInf, kInf};
    float high[kLanes] = {-kInf, -kInf, -kInf, -kInf};
    bool all_finite = true; // the range of no values is empty and all of them finite

    float Low() const;  // the lanes' lowest, the first lane of equal ones
    float High() const; // the lanes' highest, likewise
    bool Empty() const { return !(Low() <= High()); }
    // Takes in the lanes of the values that follow, as if they had been counted with these (the
    // values before them must have filled every lane alike: a multiple of four of them).
    void Merge(const FiniteRange& later);
};

FiniteRange FiniteRangeOf(const float* values, std::int64_t count);

// Copies count values, value i from from[i · stride], and returns the range of what it copied:
// one pass over the source, a few thousand values at a time, with the range taken as they are
// copied (consecutive values) or while they are still in the cache.
FiniteRange CopyWithFiniteRange(const float* from, std::int64_t stride, std::int64_t count, float* into);

// The lowest and the highest of count > 0 values, each with the first index that holds it, when
// all of them are finite (all_finite); the rest means nothing when some are not.
struct Extremes {
    float low, high;
    std::int64_t lowest, highest;
    bool all_finite;
};

Extremes ExtremesOf(const float* values, std::int64_t count);
