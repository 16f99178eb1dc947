// The shared data block "\SHAREMEM\QUENDAL_SHM" that an outside program fills: float32 values,
// index 0 the number of columns K, then per column its length L and its L values.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/os2/shared_memory.h"
#include "quendal/engine/support/load_log.h"

// Where the columns of a block begin, as the walks of earlier reads found them, so that a later
// read starts its walk at the last column known before its own. The graphs of one set-up read
// the one block that the producer announced: walked from column 1 for each of them, the block's
// pages that hold the lengths of the columns before would be read, and mapped in, again and
// again. Kept for a block of one size; every step from a kept start is checked as every other.
class SharedColumnStarts {
public:
    struct Start {
        std::int32_t column = 1;
        std::uint64_t position = 1; // index of the column's length field
    };
    Start From(std::int32_t column, std::uint64_t block_bytes) const;
    void Found(std::int32_t column, std::uint64_t position, std::uint64_t block_bytes);

private:
    std::vector<std::uint64_t> positions_; // of columns 1, 2, … as far as found
    std::uint64_t block_bytes_ = 0;
};

// Finds column c (from 1) of the block; every read stays within the mapped size.
// point_count 0 is count mode: it becomes −(elements from first_element to the column's end).
// On success column_values addresses element 1 of the column, so element E − 1 + j is point
// j; 1 after a message otherwise. With `starts` the walk begins at the last column it knows
// before c and tells it the columns it passes.
int ReadSharedColumn(const SharedBlockView& block, std::int32_t column, std::int32_t first_element,
                     std::int32_t& point_count, const float*& column_values, LoadLog& log,
                     SharedColumnStarts* starts = nullptr);

// The read-only mapping of the block for one load. The first column read takes the mapping the
// loads before it used when the block's name still leads to that object at that size, and maps
// the block anew otherwise (the producer made it anew), so every load sees the block now named;
// the load holds its mapping until it ends.
class SharedDataMapping {
public:
    SharedDataMapping() = default;
    SharedDataMapping(const SharedDataMapping&) = delete;
    SharedDataMapping& operator=(const SharedDataMapping&) = delete;
    ~SharedDataMapping() { Release(); }

    bool IsMapped() const { return block_ != nullptr; }
    SharedBlockView View() const { return SharedBlockView::Of(block_.get()); }
    void Release();

    // QUENDAL_READ_SHARED_MEMORY_COLUMN: maps the block when needed, then reads the column.
    int ReadColumn(std::int32_t column, std::int32_t first_element, std::int32_t& point_count,
                   const float*& column_values, LoadLog& log, SharedColumnStarts* starts = nullptr);

private:
    std::shared_ptr<const void> block_;
};

inline constexpr const char* kSharedDataName = "\\SHAREMEM\\QUENDAL_SHM";
