// Test helpers: a temporary folder, binary fixtures written at explicit offsets, a log that
// keeps its lines.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "quendal/engine/support/load_log.h"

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

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quendal-data-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(File(name), std::ios::binary);
        out << bytes;
        return File(name);
    }

private:
    std::filesystem::path path_;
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
