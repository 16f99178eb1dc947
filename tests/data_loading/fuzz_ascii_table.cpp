// Fuzz target of the ASCII table reader: the first four bytes choose two columns, a first row
// and the count; the rest is the table. A count gathers the values it passes; whenever the
// table is then read with that count, the values must be the gathered ones. The same reading
// shared among threads in blocks of a few bytes must give what one reader gives.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "null_log.h"
#include "quendal/engine/loading/ascii_table.h"

namespace {

// Bit for bit: a token that forms no number reads as NaN, which no comparison of values finds equal.
bool Same(float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); }

bool Same(const std::vector<float>& x, const std::vector<float>& y)
{
    return x.size() == y.size() &&
           std::equal(x.begin(), x.end(), y.begin(), [](float a, float b) { return Same(a, b); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const int first_column = data[0] % 8; // 0 is refused with a message
    const int second_column = data[1] % 8 + 1;
    const int first_row = data[2] % 30;
    std::int32_t count = data[3] % 64; // 0 is count mode
    const std::int64_t interval = data[3] / 64 + 1;
    std::vector<float> a(64), b(64), gathered_a, gathered_b;
    AsciiSlot slots[2] = {{"fuzz.asc", a, first_column, first_row, &gathered_a, 64},
                          {"fuzz.asc", b, second_column, 1, &gathered_b, 64}};
    AsciiSlot* selection[2] = {&slots[0], &slots[1]};
    NullLog log;
    const std::string_view table(reinterpret_cast<const char*>(data + 4), size - 4);
    const AsciiThreading shared{
        .workers = 3, .rows_alone = 1 + data[1] / 64, .least_bytes = 0, .block_bytes = 1 + data[0] / 8};
    std::vector<float> shared_a(a.size()), shared_b(b.size()), shared_gathered_a, shared_gathered_b;
    AsciiSlot shared_slots[2] = {{"fuzz.asc", shared_a, first_column, first_row, &shared_gathered_a, 64},
                                 {"fuzz.asc", shared_b, second_column, 1, &shared_gathered_b, 64}};
    AsciiSlot* shared_selection[2] = {&shared_slots[0], &shared_slots[1]};
    for (int pass = 0; pass < 2; ++pass) {
        std::int32_t shared_count = count;
        TextLines shared_lines;
        shared_lines.OpenBytes(table);
        const int shared_result =
            ReadAsciiColumnsFrom(shared_lines, shared_selection, shared_count, interval, log, shared);

        TextLines lines;
        lines.OpenBytes(table);
        const int result = ReadAsciiColumnsFrom(lines, selection, count, interval, log, {.workers = 1});
        if (shared_result != result || shared_count != count || !Same(shared_a, a) || !Same(shared_b, b) ||
            !Same(shared_gathered_a, gathered_a) || !Same(shared_gathered_b, gathered_b))
            std::abort();
        if (pass == 1 && result == kAsciiOk) {
            const std::size_t length =
                static_cast<std::size_t>((-static_cast<std::int64_t>(count) + interval - 1) / interval);
            for (std::size_t i = 0; i < length; ++i)
                if ((i < gathered_a.size() && !Same(gathered_a[i], a[i])) ||
                    (i < gathered_b.size() && !Same(gathered_b[i], b[i])))
                    std::abort();
        }
        if (result != kAsciiCounted)
            break; // a counted table is read again with its count, as the loader does
    }
    return 0;
}
