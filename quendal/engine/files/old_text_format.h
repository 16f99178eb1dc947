// Reader of the older line-oriented text parameter format (two-dimensional plots only; never
// written) and the conversion of its label markup into PLplot escapes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "quendal/engine/files/graph_block.h"

class CoordinateSystem;
class Graph;

// The longest line the format has; the rest of a longer line is skipped, so that the lines after
// it keep their places.
inline constexpr std::size_t kTextLineLimit = 199;

// Results of QUENDAL_READ_TEXT_COORDINATE_SYSTEM.
inline constexpr int kTextHeaderOk = 0;
inline constexpr int kTextHeaderLineMissing = 1;
inline constexpr int kTextHeaderBadSize = 5; // width or height missing: no axis ratio

// Reads one line without its line end (LF or CR LF), at most kTextLineLimit characters;
// false at the end of the file.
bool ReadTextLine(std::FILE* file, std::string& line);

// Header lines 4 to 17 (the format test has read lines 1 to 3).
int QUENDAL_READ_TEXT_COORDINATE_SYSTEM(CoordinateSystem& cs, std::FILE* file);

// One 21-line graph block.
GraphBlock QUENDAL_READ_GRAPH_BLOCK_TEXT(Graph& graph, std::FILE* file);

// Converts in place within size - 1 characters and terminates: "[" / "]" (not at position 0, not
// quoted) become "#u" / "#d", "@" quotes the next character, bytes 200 and 201 select the roman
// and italic font ("#fr", "#fi"), 202 and 203 a Greek letter ("#g").
void QUENDAL_CONVERT_TEXT_MARKUP(char* text, std::size_t size);
