// The output file: written beside its final name and renamed into place only when complete.
#pragma once

#include <cstdio>
#include <string>

namespace toravin {

class OutputFile {
public:
    // Creates the temporary file beside `name`; false when that fails.
    bool open(const std::string& name);
    std::FILE* stream() const { return stream_; }
    bool is_open() const { return stream_ != nullptr; }
    // Flushes, closes and renames into place; false (nothing renamed) when any step failed.
    bool commit();
    // Closes and deletes the incomplete file.
    void discard();
    const std::string& name() const { return name_; }

private:
    std::FILE* stream_ = nullptr;
    std::string name_;
    std::string temporary_;
};

OutputFile& output_file();

// With flag 1: removes an opened, incomplete output and reports the abnormal end.
void abnormal_exit(int flag);

} // namespace toravin
