// Writes a file through a hidden partial file beside it, renamed over the old one only when every
// write and the close succeeded; otherwise the old file stays as it was. The partial file goes
// with the process however it ends short of SIGKILL; one that a killed writer left is removed by
// the next writer of the same file. A symbolic link is followed: the file it points to is
// replaced, and the link stays.
#pragma once

#include <cerrno>
#include <cstdio>
#include <string>

#include "quendal/engine/support/partial_files.h"

class SafeFileWriter {
public:
    SafeFileWriter() = default;
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    ~SafeFileWriter(); // an uncommitted file is removed

    // Creates the partial file beside the file that `path` names (a link followed); false when
    // a link cannot be followed or the folder cannot take the partial file.
    bool Open(const std::string& path);
    std::FILE* File() const { return file_; }
    // Marks a failed write, so that Commit refuses; called right after it, errno is the reason.
    void Fail()
    {
        failed_ = true;
        if (error_ == 0)
            error_ = errno;
    }
    // Flushes, closes and renames; false (and the old file kept) on any failure.
    bool Commit();
    // The errno value of the first failure of Open, a write or Commit; 0 when there was none.
    int Error() const { return error_; }

private:
    void Abandon();

    std::string path_;
    Partial partial_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
};
