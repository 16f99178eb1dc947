// The legend file "*.leg": a text file with one legend text per line, in graph-number order. It
// is read in pieces of at most 108 characters that end at a line end, so a longer line gives
// several pieces, each taken as a line of its own; a piece keeps at most 99 characters and loses
// its trailing line end and blanks (every character of code 32 or less). The program never
// writes such a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace legend_file {

inline constexpr std::size_t kPieceLength = 108;
inline constexpr std::size_t kTextLength = 99;

// The first `most` legend texts of the file's bytes.
std::vector<std::string> ParseLegendTexts(std::string_view bytes, std::size_t most);
// The first `most` legend texts of the file, or nothing when it cannot be read. Only as much of
// the file is read as `most` pieces can take.
std::optional<std::vector<std::string>> ReadLegendFile(const std::string& path, std::size_t most);

} // namespace legend_file
