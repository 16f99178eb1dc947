// Line-by-line reading of text files.
#include "quendal/engine/support/text_lines.h"

#include "platform/os2/large_pages.h"
#include "quendal/engine/support/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Small enough to stay in the processor's cache between refills, large enough that refills are few.
constexpr std::size_t kBufferBytes = 1 << 16;
} // namespace

TextLines::~TextLines() { Close(); }

void TextLines::Close()
{
    if (fd_ >= 0 && owns_fd_)
        ::close(fd_);
    fd_ = -1;
    owns_fd_ = false;
}

bool TextLines::Open(const std::string& path)
{
    Close();
    std::int64_t size = 0;
    fd_ = OpenRegularFile(path, kNoSizeLimit, refusal_, size);
    if (fd_ < 0)
        return false;
    owns_fd_ = true;
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    // Not cleared: a small file touches only the pages it fills, and those are mapped at once.
    if (!buffer_) {
        buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
        PrefaultPages(buffer_.get(), static_cast<std::size_t>(std::min<std::int64_t>(size, kBufferBytes)));
    }
    pos_ = end_ = 0;
    buffer_offset_ = begin_ = 0;
    limit_ = INT64_MAX;
    size_ = size;
    eof_ = false;
    return true;
}

void TextLines::OpenBytes(std::string_view bytes)
{
    Close();
    memory_ = bytes;
    pos_ = 0;
    end_ = bytes.size();
    buffer_offset_ = begin_ = 0;
    limit_ = static_cast<std::int64_t>(bytes.size());
    size_ = static_cast<std::int64_t>(bytes.size());
    eof_ = true;
}

void TextLines::OpenRange(const TextLines& source, std::int64_t begin, std::int64_t end)
{
    Close();
    begin = std::max<std::int64_t>(begin, 0);
    end = std::max(end, begin);
    size_ = source.size_;
    pos_ = 0;
    buffer_offset_ = begin_ = begin;
    if (source.fd_ < 0) {
        // Offsets stay those of the source's bytes.
        const std::int64_t whole = static_cast<std::int64_t>(source.memory_.size()) + source.begin_;
        const std::int64_t first = std::min(begin, whole), last = std::min(end, whole);
        memory_ = source.memory_.substr(static_cast<std::size_t>(first - source.begin_),
                                        static_cast<std::size_t>(last - first));
        end_ = memory_.size();
        limit_ = last;
        eof_ = true;
        return;
    }
    fd_ = source.fd_;
    owns_fd_ = false;
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    end_ = 0;
    limit_ = end;
    eof_ = false;
}

std::size_t TextLines::ReadAt(std::int64_t offset, char* into, std::size_t count) const
{
    if (fd_ < 0) {
        const std::int64_t index = offset - begin_;
        if (index < 0 || index >= static_cast<std::int64_t>(memory_.size()))
            return 0;
        const std::size_t n = std::min(count, memory_.size() - static_cast<std::size_t>(index));
        std::memcpy(into, memory_.data() + index, n);
        return n;
    }
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, into + done, count - done, offset + static_cast<std::int64_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool TextLines::Rewind()
{
    // A buffer that still holds the start of the input (a header search of a table) is read again
    // from memory.
    const bool start_held = buffer_offset_ == begin_;
    pos_ = 0;
    buffer_offset_ = begin_;
    if (fd_ < 0 || start_held)
        return true;
    end_ = 0;
    eof_ = false;
    return true;
}

void TextLines::SeekTo(std::int64_t offset)
{
    offset = std::clamp<std::int64_t>(offset, begin_, limit_);
    if (fd_ < 0) {
        buffer_offset_ = begin_;
        pos_ = static_cast<std::size_t>(std::min<std::int64_t>(offset - begin_, static_cast<std::int64_t>(end_)));
        return;
    }
    buffer_offset_ = offset;
    pos_ = end_ = 0;
    eof_ = false;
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
        // By offset, not by the descriptor's position, which readers of other ranges share.
        const std::int64_t at = buffer_offset_ + static_cast<std::int64_t>(end_);
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(kBufferBytes - end_), std::max<std::int64_t>(limit_ - at, 0)));
        if (want == 0) {
            eof_ = true;
            break;
        }
        const ssize_t got = ::pread(fd_, buffer_.get() + end_, want, at);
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
