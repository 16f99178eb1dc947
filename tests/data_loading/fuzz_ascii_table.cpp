// Fuzz target of the ASCII table reader: the first four bytes choose two columns, a first row
// and the count; the rest is the table. A count gathers the values it passes; whenever the
// table is then read with that count, the values must be the gathered ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "null_log.h"
#include "quendal/engine/loading/ascii_table.h"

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
    for (int pass = 0; pass < 2; ++pass) {
        TextLines lines;
        lines.OpenBytes(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
        const int result = ReadAsciiColumnsFrom(lines, selection, count, interval, log);
        if (pass == 1 && result == kAsciiOk) {
            const std::size_t length =
                static_cast<std::size_t>((-static_cast<std::int64_t>(count) + interval - 1) / interval);
            for (std::size_t i = 0; i < length; ++i)
                if ((i < gathered_a.size() && gathered_a[i] != a[i]) ||
                    (i < gathered_b.size() && gathered_b[i] != b[i]))
                    std::abort();
        }
        if (result != kAsciiCounted)
            break; // a counted table is read again with its count, as the loader does
    }
    return 0;
}
