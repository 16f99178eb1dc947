// Opening outside input for reading only when it is an ordinary file: a FIFO would block the
// open until some writer comes, and a device (/dev/zero) or a huge file would be read without
// end. Both are told from the open file, before anything is read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

enum class FileRefusal {
    None,
    Missing,  // cannot be opened (missing, no permission)
    NotAFile, // a FIFO, device, socket or folder
    TooLarge, // more bytes than the caller's limit
};

inline constexpr std::int64_t kNoSizeLimit = -1;

// A descriptor open for reading (blocking reads), or -1 with the refusal. most_bytes limits
// the file size unless it is kNoSizeLimit; size receives the size of an opened file.
int OpenRegularFile(const std::string& path, std::int64_t most_bytes, FileRefusal& refusal, std::int64_t& size);

// The same as a stdio stream ("rb"), or null.
std::FILE* OpenRegularStream(const std::string& path, std::int64_t most_bytes, FileRefusal& refusal,
                             std::int64_t& size);
