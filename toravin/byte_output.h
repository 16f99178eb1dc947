// Where the writers' bytes go: the output file, or memory in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace toravin {

class ByteOutput {
public:
    virtual ~ByteOutput() = default;
    // Takes all n bytes; false when they could not be written.
    virtual bool write(const std::uint8_t* bytes, std::size_t n) = 0;

    bool write(const std::string& text)
    {
        return write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
};

} // namespace toravin
