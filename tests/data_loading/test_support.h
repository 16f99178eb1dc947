// Test helpers: binary fixtures written at explicit offsets, a log that keeps its lines; the
// folder of a test is tests/common/temporary_folder.h.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quendal/engine/support/load_log.h"
#include "tests/common/temporary_folder.h"

class RecordingLog : public LoadLog {
public:
    struct Entry {
        LogMode mode;
        std::string line;
    };
    void Write(LogMode mode, std::string_view line) override { entries.push_back({mode, std::string(line)}); }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const auto& e : entries)
            lines.push_back(e.line);
        return lines;
    }
    std::vector<Entry> entries;
};

// What a pass over the columns of a table gave: its result, the count and each column's values.
struct Columns {
    int result;
    std::int32_t count;
    std::vector<std::vector<float>> values;
};

// Little-endian bytes placed at explicit offsets.
class ByteImage {
public:
    explicit ByteImage(std::size_t size = 0) : bytes(size, '\0') { }
    template <class T>
    void Put(std::size_t offset, T value)
    {
        if (bytes.size() < offset + sizeof value)
            bytes.resize(offset + sizeof value, '\0');
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
    std::string bytes;
};
