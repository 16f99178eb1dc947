// Writes a file through a temporary file beside it, renamed over the old one only when every
// write and the close succeeded; otherwise the old file stays as it was.
#pragma once

#include <cstdio>
#include <string>

class SafeFileWriter {
public:
    SafeFileWriter() = default;
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    ~SafeFileWriter(); // an uncommitted file is removed

    // Creates the temporary file; false when the folder cannot take it.
    bool Open(const std::string& path);
    std::FILE* File() const { return file_; }
    // Marks a failed write, so that Commit refuses.
    void Fail() { failed_ = true; }
    // Flushes, closes and renames; false (and the old file kept) on any failure.
    bool Commit();

private:
    void Abandon();

    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};
