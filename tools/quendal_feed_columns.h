// quendal-feed: the columns of numbers it publishes, read from the command line or a text table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace feed {

using Column = std::vector<float>;

// Every count in the block is a float32, so counts stay below 2^24 to be held exactly.
inline constexpr std::size_t kMaxValues = std::size_t{1} << 24;

struct ParseResult {
    std::vector<Column> columns;
    std::string error; // empty on success
};

// One column from a command-line argument: numbers separated by ',' or ';' ("" is an empty column).
ParseResult ParseColumnArgument(std::string_view text);
// A table of rows with the same count of numbers (blanks, tabs, ',' or ';' between them; lines
// starting with '#' and blank lines are skipped); table column j becomes column j + 1.
ParseResult ParseTable(std::string_view text);

// Bytes of the shared block for these columns: 4 x (1 + K + every length); nullopt when too large.
std::optional<std::size_t> BlockSize(const std::vector<Column>& columns);
// Writes K, then each column's length and values, as little-endian float32 at 4-byte steps.
// `block` holds BlockSize(columns) bytes.
void WriteBlock(const std::vector<Column>& columns, unsigned char* block);

} // namespace feed
