// The shared data block "\SHAREMEM\QUENDAL_SHM" that an outside program fills: float32 values,
// index 0 the number of columns K, then per column its length L and its L values.
#pragma once

#include <cstdint>
#include <span>

#include "quendal/engine/load_log.h"

// The block as mapped: every read stays within these values.
struct SharedBlockView {
    const float* values = nullptr;
    std::uint64_t count = 0; // floats the mapping holds
};

// Finds column c (from 1) of the block. point_count 0 is count mode: it becomes −(elements
// from first_element to the column's end). On success column_values addresses element 1 of
// the column, so element E − 1 + j is point j; 1 after a message otherwise.
int ReadSharedColumn(SharedBlockView block, std::int32_t column, std::int32_t first_element,
                     std::int32_t& point_count, const float*& column_values, LoadLog& log);
