// The legend file "*.leg": a text file with one legend text per line, in graph-number order. It
// is read in pieces of at most 108 characters that end at a line end, so a longer line gives
// several pieces, each taken as a line of its own; a piece keeps at most 99 characters and loses
// its trailing line end and blanks (every character of code 32 or less). The program never
// writes such a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quendal/engine/support/regular_file.h"

namespace legend_file {

inline constexpr std::size_t kPieceLength = 108;
inline constexpr std::size_t kTextLength = 99;
// A legend file is a few lines of text; a larger file is no legend file, whatever it holds.
inline constexpr std::int64_t kMostFileBytes = 64 * 1024;

struct ReadResult {
    FileRefusal refusal = FileRefusal::None; // Missing also when reading failed
    std::vector<std::string> texts;
};

// The first `most` legend texts of the file's bytes.
std::vector<std::string> ParseLegendTexts(std::string_view bytes, std::size_t most);
// The first `most` legend texts of the file, or the reason why it is not read: only an ordinary
// file of at most kMostFileBytes is.
ReadResult ReadLegendFile(const std::string& path, std::size_t most);

} // namespace legend_file
