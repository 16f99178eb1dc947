// The 16-byte tags at the start of a binary parameter file, by plot kind.
#pragma once

#include <cstddef>

#include "quendal/engine/support/plot_kind.h"

inline constexpr std::size_t kFileTagLength = 16;
inline constexpr char kCartesianFileTag[] = "QUENDAL BIN-FILE"; // plot kind 0
inline constexpr char kPolarFileTag[] = "QUENDAL 2DP-FILE";     // plot kind 1
inline constexpr char kContourFileTag[] = "QUENDAL 3DP-FILE";   // plot kinds 2 and 3
static_assert(sizeof(kCartesianFileTag) - 1 == kFileTagLength);

// Any kind but the two graph kinds is a contour file.
constexpr const char* FileTagOfPlotKind(int plotKind)
{
    return plotKind == kPlotGraphs ? kCartesianFileTag : plotKind == kPlotPolarGraphs ? kPolarFileTag : kContourFileTag;
}
