// Scan-line polygon fill over per-row crossing lists (the fill buffer).
#pragma once

#include "grelan/raster_surface.h"

#include <array>
#include <cstdint>
#include <vector>

// The polygon fill's work area: for each row a crossing list, word 0 the count (0 to 29), words 1
// to 29 the crossings' x in the order they were added. Rows outside the buffer take no crossings.
struct FillBuffer {
    static constexpr int kMaxCrossings = 29;
    using CrossingList = std::array<uint16_t, kMaxCrossings + 1>;

    std::vector<CrossingList> lists;
    int32_t rows = 0;
    bool allocated = false;
    // Rows that hold crossings since the last clear, so a fill clears and scans only those.
    int64_t touchedLo = 0, touchedHi = -1;
};

namespace grelan::raster {

// 0, or PMWIN_ERR_NO_MEMORY (the buffer then stays unallocated). Keeps an existing buffer.
int32_t AllocateFillBuffer(FillBuffer& buffer, int32_t rows);
void FreeFillBuffer(FillBuffer& buffer);

// Enters the crossings of one non-horizontal polygon edge.
void SetPoints(FillBuffer& buffer, int64_t xs, int64_t ys, int64_t xe, int64_t ye, bool startIsExtremum);

// 0, the result of Line for two vertices, or PMWIN_ERR_NO_FILL_BUFFER.
int32_t FillPolygon(const Surface& s, FillBuffer* buffer, uint32_t pixel, const uint16_t* xs, const uint16_t* ys,
                    uint16_t n);

} // namespace grelan::raster
