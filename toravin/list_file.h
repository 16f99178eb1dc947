// The list file: one image name per line, read up to an empty line or the end.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace toravin {

inline constexpr int kMaxListNames = 4000;
inline constexpr std::size_t kListLineSize = 512;

// Reads up to a newline or the end; stores at most size - 1 characters and a zero; returns the
// number of characters before the newline (possibly more than stored). A carriage return before
// the newline is not part of the line.
std::size_t read_list_line(std::FILE* stream, char* buffer, std::size_t size);

} // namespace toravin
