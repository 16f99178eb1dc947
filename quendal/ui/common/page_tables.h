// The tables the notebook pages share: screen colours of the program colours, the font list,
// the data-type lists of the files pages and the transform list of the data pages. Every lookup
// by a record value is bounded: a value a file may hold outside the table finds nothing (or the
// nearest entry where the plot draws that one), never memory beside the table.
#pragma once

#include "platform/pm/pm.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace page_tables {

// One entry of a list box: its text (code page 850) and the record code it stands for.
struct CodeEntry {
    const char* text;
    std::int32_t code;
};
using CodeList = std::span<const CodeEntry>;

// The position of `code` in the list, or nothing.
std::optional<int> PositionOfCode(CodeList list, std::int32_t code);
// The code of the entry whose text is exactly `text`, or nothing.
std::optional<std::int32_t> CodeOfText(CodeList list, std::string_view text);

// ---- colours ------------------------------------------------------------------------------------

inline constexpr int kProgramColours = 16;
// 0xRRGGBB of a program colour as the pages show it; colours outside 0..15 show as the plot
// draws them (the nearest end of the range).
ULONG ProgramColourRgb(int colour);

// ---- fonts --------------------------------------------------------------------------------------

// The six font names of the Text, Legend and Z-legend pages with their font codes. Code 4
// (script), which a file may hold, has no name: such a field shows no entry and keeps its code
// until a name is chosen.
CodeList FontList();
// The font list as a page shows it for a stored code: the six names, and for a code they do not
// offer one more entry that names it ("Script" for 4), so that the field shows the code and keeps
// it until a name is chosen.
CodeList FontListShowing(std::int32_t code);

// ---- data types of the files pages --------------------------------------------------------------

// The x list's first entry: equidistant x values, no file (PLOT_TYPE 0).
inline constexpr std::int32_t kEquidistantX = -1;
CodeList YDataTypes();
CodeList XDataTypes();
// Bytes of one value of data-type code 0..8, as the loader reads them (the ASCII codes count 2
// and 8, which only the record-size rounding uses); 0 for any other code.
int ElementSize(int code);
// Complex y or z data: the codes 2, 6 and 7.
bool IsComplexType(int code);
// A record size of at least one unit and a multiple of it (unit > 0).
std::int32_t RoundBlockSize(std::int32_t block_size, int unit);

// ---- transforms of the data pages ---------------------------------------------------------------

inline constexpr int kTransformPositions = 9;
// The text at a position of the transform list (0..8).
const char* TransformText(int position);
// The transform code a position stands for, for complex or for real data.
std::int32_t TransformCode(int position, bool complex);
// The list as it is offered: nine entries for complex data, six for real data.
CodeList TransformList(bool complex);
// The text shown for a stored code (real data show "Realteil" for the codes only complex data
// have); nothing for a code outside 0..8.
const char* TransformTextOfCode(std::int32_t code, bool complex);

} // namespace page_tables
