// The shared data block "\SHAREMEM\QUENDAL_SHM" that an outside program fills: float32 values,
// index 0 the number of columns K, then per column its length L and its L values.
#pragma once

#include <cstdint>

#include "platform/os2/shared_memory.h"
#include "quendal/engine/support/load_log.h"

// Finds column c (from 1) of the block; every read stays within the mapped size.
// point_count 0 is count mode: it becomes −(elements from first_element to the column's end).
// On success column_values addresses element 1 of the column, so element E − 1 + j is point
// j; 1 after a message otherwise.
int ReadSharedColumn(const SharedBlockView& block, std::int32_t column, std::int32_t first_element,
                     std::int32_t& point_count, const float*& column_values, LoadLog& log);

// The read-only mapping of the block for one load: made by the first column read, released
// when the load ends (or the object goes), so a block the producer made anew is found again.
class SharedDataMapping {
public:
    SharedDataMapping() = default;
    SharedDataMapping(const SharedDataMapping&) = delete;
    SharedDataMapping& operator=(const SharedDataMapping&) = delete;
    ~SharedDataMapping() { Release(); }

    bool IsMapped() const { return base_ != nullptr; }
    SharedBlockView View() const { return SharedBlockView::Of(base_); }
    void Release();

    // QUENDAL_READ_SHARED_MEMORY_COLUMN: maps the block when needed, then reads the column.
    int ReadColumn(std::int32_t column, std::int32_t first_element, std::int32_t& point_count,
                   const float*& column_values, LoadLog& log);

private:
    void* base_ = nullptr;
};

inline constexpr const char* kSharedDataName = "\\SHAREMEM\\QUENDAL_SHM";
