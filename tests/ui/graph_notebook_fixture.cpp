// The graph notebook fixture.
#include "tests/ui/graph_notebook_fixture.h"

#include <cstring>

namespace graph_test {

std::string TextAt(const std::string& record, std::size_t offset) { return record.c_str() + offset; }

std::int32_t Int32At(const std::string& record, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(record[offset + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

std::int16_t Int16At(const std::string& record, std::size_t offset)
{
    return static_cast<std::int16_t>(static_cast<unsigned char>(record[offset]) |
                                     static_cast<unsigned char>(record[offset + 1]) << 8);
}

float FloatAt(const std::string& record, std::size_t offset)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(Int32At(record, offset));
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace graph_test
