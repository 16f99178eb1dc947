// ASCII tables of numeric columns: the line classes, the header search over the first 25
// lines, number-like tokens as columns, and one pass that reads several columns of a file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quendal/engine/support/load_log.h"
#include "quendal/engine/support/text_lines.h"

inline bool IsCommentLine(const TextLines::Line& line) { return !line.text.empty() && line.text[0] == '#'; }
// Empty once the line end is removed.
inline bool IsBlankLine(const TextLines::Line& line) { return line.text.empty(); }
// No letter other than e and E, apart from the last two characters read.
bool IsNumericLine(const TextLines::Line& line);

// Finds the next number-like token at or after pos: it starts at "+", "-", "." or a digit and
// runs over those and "e", "E". Returns false when the line has no further token; otherwise
// value holds the token read as a number (0 when it does not form one) and pos the end.
bool NextToken(std::string_view text, std::size_t& pos, double& value);

// One column to read: its file, the array for the values (⌈N / k⌉ of them), the column and
// the first row, both from 1.
struct AsciiSlot {
    std::string path;
    std::span<float> values;
    std::int32_t column = 1;
    std::int32_t first_row = 1;
    // Count mode only: when set, the values are gathered here, afresh, as the rows are counted
    // (every interval-th from the first row on), so that the table is read once. A column that
    // would pass gather_limit values, or that memory cannot hold, is left empty.
    std::vector<float>* gathered = nullptr;
    std::int64_t gather_limit = 0;
    // Values the caller appends to a gathered column afterwards: its room is kept with the rest,
    // so that appending them does not move a column of every point.
    std::int64_t gather_spare = 0;
};

enum AsciiResult : int { kAsciiOk = 0, kAsciiFailed = 1, kAsciiErrorBarsFailed = 2, kAsciiCounted = 3 };

// How a pass may share a large table among threads (the rows come out as one reader gives them).
struct AsciiThreading {
    int workers = 0;                // 0: one for every processor the process may use; 1: none
    std::int64_t rows_alone = 1024; // rows read by the pass alone first (they show the row length)
    // Rows left in fewer bytes are read by the pass alone: below a few megabytes the workers'
    // start and their new memory cost more processor time than they save, and as much time.
    std::int64_t least_bytes = 4 * 1024 * 1024;
    std::int64_t block_bytes = 0; // what a worker reads at a time; 0: chosen by the size
};

// One pass over the file of the first slot, reading every slot of the selection.
// point_count 0 is count mode: the rows available become −point_count and the result is 3.
int ReadAsciiColumns(std::span<AsciiSlot* const> selection, std::int32_t& point_count, std::int64_t interval,
                     LoadLog& log);
// The same over lines already opened; the first slot's path names the file in messages.
int ReadAsciiColumnsFrom(TextLines& lines, std::span<AsciiSlot* const> selection, std::int32_t& point_count,
                         std::int64_t interval, LoadLog& log, const AsciiThreading& threading = {});
