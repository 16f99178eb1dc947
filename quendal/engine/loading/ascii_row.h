// The columns of one table row: number-like tokens found along the row in increasing column
// order, the wanted ones converted on the way. Always inline: it runs for every row of a table.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "quendal/engine/loading/ascii_number.h"

namespace ascii_row {

enum CharClass : unsigned char { kSeparator = 0, kTokenStart = 1, kTokenPart = 2 };

constexpr std::array<unsigned char, 256> MakeCharClasses()
{
    std::array<unsigned char, 256> classes{};
    for (char c : std::string_view("+-.0123456789"))
        classes[static_cast<unsigned char>(c)] = kTokenStart | kTokenPart;
    classes['e'] = classes['E'] = kTokenPart;
    return classes;
}
inline constexpr std::array<unsigned char, 256> kCharClasses = MakeCharClasses();

inline bool StartsToken(char c) { return kCharClasses[static_cast<unsigned char>(c)] & kTokenStart; }
inline bool ContinuesToken(char c) { return kCharClasses[static_cast<unsigned char>(c)] & kTokenPart; }

// The start of the next token at or after p, or end when the row has none. With kToLineFeed the
// row ends at a line feed before end as well.
template <bool kToLineFeed = false>
inline const char* TokenStart(const char* p, const char* end)
{
    while (p < end && !StartsToken(*p)) {
        if (kToLineFeed && *p == '\n')
            return end;
        ++p;
    }
    return p;
}

// The end of the token that starts at p.
inline const char* TokenEnd(const char* p, const char* end)
{
    ++p;
    while (p < end && ContinuesToken(*p))
        ++p;
    return p;
}

// The wanted columns of a row, from 1 and in increasing order (a column may repeat).
struct Columns {
    const std::int32_t* numbers;
    const char* convert; // non-zero: the value is wanted; the others are only looked for
    int count;
};

// Looks for each column along the row from p (up to end, or with kToLineFeed up to a line feed
// before it) and converts the wanted ones into values[i]. Returns how many columns the row holds
// (count when it holds them all; otherwise the first one missing), p left after the last token
// read. The bytes up to `readable` (at or after end) may be read.
template <bool kToLineFeed>
[[gnu::always_inline]] inline int FindColumns(const char*& p, const char* end, const char* readable,
                                              const Columns& columns, float* values)
{
    std::int32_t token_number = 0;
    const char* token = nullptr;
    for (int i = 0; i < columns.count; ++i) {
        const std::int32_t wanted = columns.numbers[i];
        if (token_number == wanted) {
            // The same column again: the token before.
        } else {
            while (token_number < wanted - 1) {
                p = TokenStart<kToLineFeed>(p, end);
                if (p == end)
                    return i;
                p = TokenEnd(p, end);
                ++token_number;
            }
            p = TokenStart<kToLineFeed>(p, end);
            if (p == end)
                return i;
            token = p;
            ++token_number;
            if (!columns.convert[i]) {
                p = TokenEnd(p, end);
                continue;
            }
            double value = 0.0;
            p = ScanAsciiToken(p, end, readable, value);
            values[i] = static_cast<float>(value);
            continue;
        }
        if (columns.convert[i]) {
            double value = 0.0;
            ScanAsciiToken(token, end, readable, value);
            values[i] = static_cast<float>(value);
        }
    }
    return columns.count;
}

// The columns of one line's text. Always inline: it runs for every row of a table.
[[gnu::always_inline]] inline int ReadColumns(std::string_view row, const char* readable, const Columns& columns,
                                              float* values)
{
    const char* p = row.data();
    return FindColumns<false>(p, p + row.size(), readable, columns, values);
}

// The columns of a row that starts at p and runs to the next line feed, found on the way: returns
// where the next line starts when the row holds every column, else nullptr (no line feed before
// readable, a column missing, a token running up to readable), and the caller reads the row as a
// line of its own. The row must be neither a comment nor blank; the caller checks its length.
[[gnu::always_inline]] inline const char* ReadColumnsToLineEnd(const char* p, const char* readable,
                                                               const Columns& columns, float* values)
{
    // A token that reaches readable may go on past what can be read.
    if (FindColumns<true>(p, readable, readable, columns, values) < columns.count || p == readable)
        return nullptr;
    const auto* feed =
        *p == '\n' ? p : static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(readable - p)));
    return feed == nullptr ? nullptr : feed + 1;
}

} // namespace ascii_row
