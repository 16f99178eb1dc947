// Helpers of the converter tests: image files written byte by byte, captured output of the
// library; the folder of a test is tests/common/temporary_folder.h.
#pragma once

#include "tests/common/temporary_folder.h"
#include "toravin/byte_output.h"
#include "toravin/settings.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace toravin_test {

inline void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A raw PPM of the given pixels (r, g, b per pixel).
inline std::string ppm_bytes(int width, int height, const std::vector<std::uint8_t>& rgb)
{
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" +
           std::string(rgb.begin(), rgb.end());
}

// Keeps what the writers write.
struct MemoryOutput : toravin::ByteOutput {
    using ByteOutput::write;
    bool write(const std::uint8_t* data, std::size_t n) override
    {
        bytes.append(reinterpret_cast<const char*>(data), n);
        return true;
    }
    std::string bytes;
};

inline void reset_settings(int width = 640, int height = 480)
{
    toravin::settings() = toravin::ConverterSettings{};
    toravin::settings().width = width;
    toravin::settings().height = height;
}

} // namespace toravin_test
