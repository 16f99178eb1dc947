// Line-by-line reading of text files.
#include "quendal/engine/support/text_lines.h"

#include "quendal/engine/support/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Small enough to stay in the processor's cache between refills, large enough that refills are few.
constexpr std::size_t kBufferBytes = 1 << 16;
} // namespace

TextLines::~TextLines()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool TextLines::Open(const std::string& path)
{
    std::int64_t size = 0;
    fd_ = OpenRegularFile(path, kNoSizeLimit, refusal_, size);
    if (fd_ < 0)
        return false;
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    // Not cleared: a small file touches only the pages it fills.
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    pos_ = end_ = 0;
    buffer_offset_ = 0;
    size_ = size;
    eof_ = false;
    return true;
}

void TextLines::OpenBytes(std::string_view bytes)
{
    memory_ = bytes;
    pos_ = 0;
    end_ = bytes.size();
    buffer_offset_ = 0;
    size_ = static_cast<std::int64_t>(bytes.size());
    eof_ = true;
}

bool TextLines::Rewind()
{
    // A buffer that still holds the start of the input (a header search of a table) is read again
    // from memory.
    const bool start_held = buffer_offset_ == 0;
    pos_ = 0;
    buffer_offset_ = 0;
    if (fd_ < 0 || start_held)
        return true;
    end_ = 0;
    eof_ = false;
    return ::lseek(fd_, 0, SEEK_SET) == 0;
}

// Keeps at least kLookahead bytes ahead of pos_ unless the file ends first.
void TextLines::Fill()
{
    if (fd_ < 0 || eof_ || end_ - pos_ >= kLookahead)
        return;
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    buffer_offset_ += static_cast<std::int64_t>(pos_);
    end_ -= pos_;
    pos_ = 0;
    while (end_ < kBufferBytes) {
        const ssize_t got = ::read(fd_, buffer_.get() + end_, kBufferBytes - end_);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            eof_ = true; // a read error ends the input like the end of the file
            break;
        }
        end_ += static_cast<std::size_t>(got);
        if (end_ - pos_ >= kLookahead)
            break;
    }
}
