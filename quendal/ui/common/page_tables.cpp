// The shared tables of the notebook pages.
#include "quendal/ui/common/page_tables.h"

#include "platform/os2/codepage850.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/engine/loading/graph_sources.h"
#include "quendal/engine/model/data_type.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace page_tables {

namespace {

// The index is the program colour number, so reordering the entries would change the colours that
// stored numbers stand for.
constexpr std::array<ULONG, kProgramColours> kProgramColourRgb = {
    0x000000, 0x0000AF, 0x00AF00, 0x00FFFF, 0xAF0000, 0xC800C8, 0xEC967A, 0xC4C4C4,
    0x7E7E7E, 0x0000FF, 0x00FF00, 0x8A2CE2, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// Code page 850 texts that the tables point into.
constexpr auto kAsciiReal = CP850("ASCII-Tab.(Real)");
constexpr auto kAsciiComplex = CP850("ASCII-Tab.(Complex)");
constexpr auto kInt16 = CP850("Integer (2 Byte binär)");
constexpr auto kInt32 = CP850("Integer (4 Byte binär)");
constexpr auto kFloat32 = CP850("Float (4 Byte binär)");
constexpr auto kFloat64 = CP850("Float (8 Byte binär)");
constexpr auto kComplex64 = CP850("Complex (8 Byte binär)");
constexpr auto kComplex128 = CP850("Complex (16 Byte binär)");
constexpr auto kSharedMemory = CP850("Shared Memory");
constexpr auto kEquidistant = CP850("äquid. berechnet");

constexpr auto kRealPart = CP850("Realteil");
constexpr auto kImaginaryPart = CP850("Imaginärteil");
constexpr auto kMagnitude = CP850("Betrag");
constexpr auto kDb10 = CP850("dB10");
constexpr auto kDb20 = CP850("dB20");
constexpr auto kDb10Spl = CP850("dB10 (SPL)");
constexpr auto kDb20Spl = CP850("dB20 (SPL)");
constexpr auto kPhase = CP850("Phase");
constexpr auto kPhaseUnwrapped = CP850("Phase mit Unwrapping");

// This code is not in kFonts, so FontListShowing adds it under its name only when it is asked to
// show it.
constexpr std::int32_t kScriptFont = 4;
constexpr char kScriptName[] = "Script";

// The order is that of display, not of the codes: code 5 stands at position 1. Positions and codes
// must be converted with PositionOfCode and CodeOfText.
const std::array<CodeEntry, 6> kFonts = {{
    {"Sans Serif", 1},
    {"Sans Serif bold", 5},
    {"Roman", 2},
    {"Roman bold", 6},
    {"Italic", 3},
    {"Italic bold", 7},
}};

// The entries hold bare pointers into the constants above, which live as long as the program, so a
// list may be kept without copying its texts.
const std::array<CodeEntry, 9> kYTypes = {{
    {kAsciiReal.c_str(), kTypeAsciiReal},
    {kAsciiComplex.c_str(), kTypeAsciiComplex},
    {kInt16.c_str(), kTypeInt16},
    {kInt32.c_str(), kTypeInt32},
    {kFloat32.c_str(), kTypeFloat32},
    {kFloat64.c_str(), kTypeFloat64},
    {kComplex64.c_str(), kTypeComplex64},
    {kComplex128.c_str(), kTypeComplex128},
    {kSharedMemory.c_str(), kTypeSharedMemory},
}};

// The x column differs from the y column: it adds the calculated equidistant values, has no
// complex ASCII table and uses its own code for shared memory.
const std::array<CodeEntry, 9> kXTypes = {{
    {kEquidistant.c_str(), kEquidistantX},
    {kAsciiReal.c_str(), kTypeAsciiReal},
    {kInt16.c_str(), kTypeInt16},
    {kInt32.c_str(), kTypeInt32},
    {kFloat32.c_str(), kTypeFloat32},
    {kFloat64.c_str(), kTypeFloat64},
    {kComplex64.c_str(), kTypeComplex64},
    {kComplex128.c_str(), kTypeComplex128},
    {kSharedMemory.c_str(), kTypeXSharedMemory},
}};

// One transform with the code to store for complex data and the one for real data. They differ
// where real data have no such part.
struct TransformRow {
    const char* text;
    std::int32_t complex_code;
    std::int32_t real_code;
};

// The row index is the position that TransformText and TransformCode take; it is not the code, as
// row 0 has code 1 and row 1 has code 0. Imaginary part and both phases fall back to code 1, the
// real part, for real data.
constexpr std::array<TransformRow, kTransformPositions> kTransforms = {{
    {kRealPart.c_str(), 1, 1},
    {kImaginaryPart.c_str(), 0, 1},
    {kMagnitude.c_str(), 2, 2},
    {kDb10.c_str(), 5, 5},
    {kDb20.c_str(), 6, 6},
    {kDb10Spl.c_str(), 7, 7},
    {kDb20Spl.c_str(), 8, 8},
    {kPhase.c_str(), 3, 1},
    {kPhaseUnwrapped.c_str(), 4, 1},
}};

// Built from kTransforms at compile time, so the list cannot drift from the table; list and table
// positions agree here.
constexpr auto kComplexTransforms = [] {
    std::array<CodeEntry, kTransformPositions> list{};
    for (std::size_t k = 0; k < list.size(); ++k)
        list[k] = {kTransforms[k].text, kTransforms[k].complex_code};
    return list;
}();

// Real data offer no imaginary part and no phase.
constexpr auto kRealTransforms = [] {
    // These are row numbers of kTransforms; rows 1, 7 and 8 are left out. Positions in this
    // shorter list therefore differ from table positions: its entry 1 is row 2, the magnitude.
    // Such a position must not be passed to TransformCode.
    constexpr std::array<std::size_t, 6> kOffered = {0, 2, 3, 4, 5, 6};
    std::array<CodeEntry, kOffered.size()> list{};
    for (std::size_t k = 0; k < list.size(); ++k)
        list[k] = {kTransforms[kOffered[k]].text, kTransforms[kOffered[k]].real_code};
    return list;
}();

} // namespace

std::optional<int> PositionOfCode(CodeList list, std::int32_t code)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const CodeEntry& e) { return e.code == code; });
    if (it == list.end())
        return std::nullopt;
    return static_cast<int>(it - list.begin());
}

// The comparison is exact, including case and the code page 850 bytes of the umlauts. If a text
// occurred twice, the first entry would win.
std::optional<std::int32_t> CodeOfText(CodeList list, std::string_view text)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const CodeEntry& e) { return text == e.text; });
    if (it == list.end())
        return std::nullopt;
    return it->code;
}

// The colour is bounded before it becomes an index, so a number outside the table still gives one
// of its colours.
ULONG ProgramColourRgb(int colour) { return kProgramColourRgb[static_cast<std::size_t>(ClampProgramColour(colour))]; }

CodeList FontList() { return kFonts; }

CodeList FontListShowing(std::int32_t code)
{
    if (PositionOfCode(kFonts, code))
        return kFonts;
    // One list per unlisted code met, kept for the program run: the pages hold on to the entries
    // between showing a list and reading it back.
    struct Extended {
        // The last entry points into the characters of this string. The object therefore stays at
        // one heap address, and the name must not change once the entry is set.
        std::string name;
        std::array<CodeEntry, std::tuple_size_v<decltype(kFonts)> + 1> entries;
    };
    static std::mutex mutex;
    static std::map<std::int32_t, std::unique_ptr<Extended>> lists;
    // The lock covers looking up and building a list. Callers read the entries after it is
    // released, which works because a finished list is neither changed nor removed.
    std::lock_guard lock(mutex);
    // For a code met for the first time, operator[] inserts an empty pointer, which the next test
    // recognises. Code 4 gets the name "Script", code 9 would get "Font 9".
    std::unique_ptr<Extended>& list = lists[code];
    if (!list) {
        list = std::make_unique<Extended>();
        list->name = code == kScriptFont ? std::string(kScriptName) : "Font " + std::to_string(code);
        std::copy(kFonts.begin(), kFonts.end(), list->entries.begin());
        list->entries.back() = {list->name.c_str(), code};
    }
    return list->entries;
}

CodeList YDataTypes() { return kYTypes; }

CodeList XDataTypes() { return kXTypes; }

int ElementSize(int code) { return YElementSize(code); }

bool IsComplexType(int code) { return IsComplexDataType(code); }

// Rounds down to whole elements, but never below one: with a unit of 8, 20 gives 16 and 5 gives 8.
// A unit of 0 or less leaves the size as it is and keeps the remainder from dividing by zero.
std::int32_t RoundBlockSize(std::int32_t block_size, int unit)
{
    if (unit <= 0)
        return block_size;
    if (block_size < unit)
        return unit;
    return block_size - block_size % unit;
}

const char* TransformText(int position)
{
    if (position < 0 || position >= kTransformPositions)
        return "";
    return kTransforms[static_cast<std::size_t>(position)].text;
}

std::int32_t TransformCode(int position, bool complex)
{
    // A position outside the table gives 1, the code of the real part, which is valid for both
    // kinds of data.
    if (position < 0 || position >= kTransformPositions)
        return 1;
    const TransformRow& row = kTransforms[static_cast<std::size_t>(position)];
    return complex ? row.complex_code : row.real_code;
}

CodeList TransformList(bool complex)
{
    if (complex)
        return kComplexTransforms;
    return kRealTransforms;
}

const char* TransformTextOfCode(std::int32_t code, bool complex)
{
    // The number of positions also bounds the codes, because the complex codes are 0 to 8, each
    // used once. An unknown code gives a null pointer, unlike TransformText with its empty string,
    // so callers must test for it.
    if (code < 0 || code >= kTransformPositions)
        return nullptr;
    // Codes 0, 3 and 4 can still be stored when the data are real; they are shown as the real
    // part, matching real_code in the table. The other codes are the same in both columns, so the
    // search by complex_code serves real data as well.
    if (!complex && (code == 0 || code == 3 || code == 4))
        return kRealPart.c_str();
    for (const TransformRow& row : kTransforms)
        if (row.complex_code == code)
            return row.text;
    return nullptr;
}

} // namespace page_tables
