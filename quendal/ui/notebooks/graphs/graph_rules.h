// The record rules of the files and display pages: binary y data read one value per record
// (column-wise), elements per record, the record size's unit, the automatic count of a file, and
// bounds for the 16-bit step and 32-bit count fields. Products are 64-bit.
#pragma once

#include "quendal/engine/model/graph.h"

#include <cstdint>
#include <string>

namespace graph_rules {

// A y type read from a record file (not ASCII, not shared memory).
bool IsBinaryY(int y_type);
// The magnitude of an x type without the rotation's 10 (12 is complex64 rotated: 2).
int XBaseType(int x_type);
// An x source that is a record file.
bool IsBinaryX(const GraphDescriptor& values);

// Elements of the y type in one record; 0 when the type has no size.
std::int64_t ElementsPerBlock(std::int32_t block_size, int y_type);
// Records per point when binary y data are read one value per record: records of at least 32
// bytes and a point interval that is a whole number of records (STEP 0 counts as 1, which never
// is). 0 when the data are not read so.
std::int64_t RecordsPerStep(int y_type, std::int32_t block_size, std::int16_t step);

std::int32_t ClampCount(std::int64_t count);
std::int16_t ClampStep(std::int64_t step);

// The unit the record size is a multiple of: the y element, or the larger of y's and x's when x
// comes from a record file.
int BlockUnit(const GraphDescriptor& values);

// An automatic count of a binary y file of `bytes` bytes from element `first_element`: the
// (negative) count of the elements to the end of the file and the record size the loader gives it.
struct AutomaticCount {
    std::int32_t point_count = 0;
    std::int32_t block_size = 0;
};
AutomaticCount AutomaticCountOf(std::int64_t bytes, int y_type, std::int32_t first_element);

// The size of the y file the page names (its directory and name as the loader joins them), or
// nothing when it names none or the file does not exist.
struct YFile {
    bool exists = false;
    std::int64_t bytes = 0; // 0 when the size cannot be told
};
YFile YFileOf(const GraphDescriptor& values);

} // namespace graph_rules
