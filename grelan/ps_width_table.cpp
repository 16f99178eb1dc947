// The width-correction table of the PostScript text: per font and character index, how much the
// printer font's advance differs from the vector font's, as a fraction of the vector width.
#include "grelan/ps_width_table.h"

#include <array>

namespace grelan {

namespace {

// Holds the width corrections as a table of 8 fonts by 300 indexes, built at compile time from the
// rows that are not zero. PsWidthCorrection turns a glyph number into an index through
// PsWidthIndex and reads the table there. Index 0 has no row, so it serves as "no correction" for
// whatever cannot be mapped.
constexpr int kEntries = 300;

// Non-zero rows: index, then fonts 1, 2, 3, 5, 6, 7 (fonts 4 and 8 stay zero).
struct Row {
    // Must lie below kEntries.
    int index;
    double value[6];
};

constexpr Row kRows[] = {
    {1, {0.25, 0.3, 0.25, 0.225, 0.3, 0.25}},
    {2, {0.15, 0.15, 0.1, 0.1, 0.15, 0.15}},
    {3, {0.2, 0.2, 0.3, 0.1, 0.2, 0.2}},
    {4, {0.2, 0.35, 0.25, 0.1, 0.2, 0.25}},
    {5, {0.2, 0.15, 0.15, 0.1, 0.2, 0.2}},
    {6, {0.2, 0.15, 0.15, 0.1, 0.2, 0.2}},
    {7, {0.25, 0.2, 0.3, 0.15, 0.25, 0.25}},
    {8, {0.15, 0.15, 0.2, 0.05, 0.2, 0.2}},
    {10, {0.1, 0, 0.05, 0.1, 0.2, 0.15}},
    {11, {0.15, 0.2, 0.25, 0.1, 0.3, 0.15}},
    {12, {0.15, 0.25, 0.2, 0.15, 0.3, 0.25}},
    {13, {0.2, 0.3, 0.25, 0.1, 0.3, 0.3}},
    {14, {0.15, 0.2, 0.15, 0.05, 0.15, 0.15}},
    {15, {0.2, 0.25, 0.3, 0.15, 0.25, 0.25}},
    {16, {0.1, 0, 0.15, 0, 0.1, 0.1}},
    {17, {0.2, 0.25, 0.3, 0.1, 0.25, 0.25}},
    {18, {0.2, 0.2, 0.1, 0.1, 0.2, 0.15}},
    {19, {0.15, 0.1, 0, 0.1, 0.05, 0}},
    {20, {0.25, 0.2, 0.15, 0.2, 0.3, 0.25}},
    {21, {0.15, 0.15, 0.2, 0.05, 0.15, 0.2}},
    {22, {0.25, 0.3, 0.1, 0.15, 0.15, 0.25}},
    {23, {0.3, 0.35, 0.3, 0.2, 0.35, 0.3}},
    {24, {0.15, 0.3, 0.2, 0.05, 0.3, 0.2}},
    {25, {0.25, 0.3, 0.15, 0.15, 0.25, 0.2}},
    {26, {0.1, 0.2, 0.1, 0, 0.2, 0.15}},
    {51, {0.05, -0.15, 0, -0.05, 0, 0}},
    {52, {0, 0, 0.1, 0, 0, 0.05}},
    {53, {0, 0.05, 0.1, 0, -0.1, 0}},
    {54, {0.05, -0.05, 0, 0.05, 0.05, 0}},
    {55, {0.1, -0.05, 0.1, 0, -0.1, 0}},
    {56, {-0.15, 0.05, -0.15, -0.1, 0.05, 0}},
    {57, {0.05, 0.05, 0.1, 0.05, 0, 0}},
    {58, {0.05, -0.1, 0.05, 0.05, 0.05, 0.1}},
    {61, {0.05, 0, 0, 0.05, 0.1, 0.05}},
    {63, {0, -0.05, -0.05, -0.05, 0, 0}},
    {64, {0.05, -0.1, 0, 0, 0, 0}},
    {65, {0.05, 0, 0.15, 0, 0, 0.05}},
    {66, {0, 0, 0, 0.05, 0.05, 0}},
    {67, {0.05, 0, 0.1, 0, 0.05, 0}},
    {68, {-0.05, -0.25, 0, 0, 0, 0}},
    {69, {0.05, -0.1, 0, 0.05, -0.1, -0.1}},
    {70, {-0.15, 0, -0.1, -0.05, -0.1, -0.1}},
    {71, {0.05, -0.1, 0, 0.05, 0, 0}},
    {72, {0.1, 0.1, 0, 0.1, 0.1, -0.05}},
    {73, {0.15, 0.15, 0, 0.1, 0.15, 0}},
    {74, {0.05, 0, 0, 0.05, 0.05, 0.05}},
    {75, {0.15, 0.1, -0.05, 0.1, 0.1, -0.05}},
    {76, {0.05, 0, -0.15, 0, 0, -0.15}},
    {122, {-0.5, -0.5, -0.5, -0.5, -0.5, -0.5}},
    {130, {-0.15, 0, 0.25, -0.2, 0.15, 0.15}},
    {133, {0.15, 0, -0.05, -0.3, -0.1, -0.05}},
    {134, {0.35, 0.35, 0.5, 0.25, 0.35, 0.35}},
    {199, {-0.35, -0.35, -0.35, -0.35, -0.35, -0.35}},
};
constexpr double kRow102To115[6] = {0, 0, 0.05, -0.1, -0.05, 0};

using PsTextWidthTable = std::array<std::array<double, kEntries>, 8>;

constexpr PsTextWidthTable BuildTable()
{
    PsTextWidthTable table{};
    // Column 3, for example, goes to table row 4, which is font 5.
    constexpr int font_of_column[6] = {0, 1, 2, 4, 5, 6}; // fonts 1, 2, 3, 5, 6, 7
    for (const Row& row : kRows)
        for (int c = 0; c < 6; ++c)
            table[font_of_column[c]][row.index] = row.value[c];
    // These 14 indexes share one set of values, and no entry of kRows falls among them.
    for (int i = 102; i <= 115; ++i)
        for (int c = 0; c < 6; ++c)
            table[font_of_column[c]][i] = kRow102To115[c];
    return table;
}

constexpr PsTextWidthTable kPsTextWidthTable = BuildTable();

} // namespace

int PsWidthIndex(int font, int n, bool extended)
{
    if (!extended || font < 1 || font > 8)
        return 0;
    int i = 0;
    // Each font's glyph numbers are first brought to a common start: 501 in font 1 and 2001 in
    // font 2 both give 1.
    switch (font) {
    case 1:
    case 5: i = n - 500; break;
    case 2:
    case 6: i = n - 2000; break;
    case 3:
    case 7:
        i = n - 2050;
        // Returned at once, since 149 would otherwise pass through the steps below unchanged and
        // miss its row at 199.
        if (i == 149)
            return 199;
        // The later block of the italic fonts starts 500 higher: 2750 gives 200, and then 102.
        if (i > 699)
            i = n - 2550;
        break;
    default: return 0;
    }
    // Has to come before the folding, which takes the moved value: 224 becomes 225, then 127.
    if (i == 224 || i == 225)
        i += 1;
    // Folds two ranges into the table's layout: 101..126 become 51..76, and 200..232 become
    // 102..134. Anything outside 0..299 goes to 0, which keeps the lookup within the table.
    if (i >= 101 && i <= 126)
        i -= 50;
    else if (i >= 200 && i <= 232)
        i -= 98;
    else if (i < 0 || i > 299)
        i = 0;
    return i;
}

double PsWidthCorrection(int font, int glyph, bool extended)
{
    // Needed besides the test in PsWidthIndex, because font - 1 is itself a subscript here.
    if (font < 1 || font > 8)
        return 0;
    return kPsTextWidthTable[font - 1][PsWidthIndex(font, glyph, extended)];
}

} // namespace grelan
