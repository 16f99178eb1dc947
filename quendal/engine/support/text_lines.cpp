// Line-by-line reading of text files.
#include "quendal/engine/support/text_lines.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t kBufferBytes = 1 << 20;
// Room to see a line feed after a full-length line and a carriage return.
constexpr std::size_t kLookahead = TextLines::kLineLimit + 2;
} // namespace

TextLines::~TextLines()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool TextLines::Open(const std::string& path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat info { };
    if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    // Not cleared: a small file touches only the pages it fills.
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    pos_ = end_ = 0;
    eof_ = false;
    return true;
}

void TextLines::OpenBytes(std::string_view bytes)
{
    memory_ = bytes;
    pos_ = 0;
    end_ = bytes.size();
    eof_ = true;
}

bool TextLines::Rewind()
{
    pos_ = 0;
    if (fd_ < 0)
        return true;
    end_ = 0;
    eof_ = false;
    return ::lseek(fd_, 0, SEEK_SET) == 0;
}

// Keeps at least kLookahead bytes ahead of pos_ unless the file ends first.
bool TextLines::Fill()
{
    if (fd_ < 0 || eof_ || end_ - pos_ >= kLookahead)
        return true;
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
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
    return true;
}

bool TextLines::Next(Line& line)
{
    Fill();
    if (pos_ >= end_)
        return false;
    const char* data = fd_ >= 0 ? buffer_.get() : memory_.data();
    const char* start = data + pos_;
    const std::size_t available = end_ - pos_;
    const std::size_t window = available < kLookahead ? available : kLookahead;
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', window));
    std::size_t length = feed ? static_cast<std::size_t>(feed - start) : window;
    std::size_t consumed = feed ? length + 1 : length;
    std::size_t text_length = length;
    if (text_length > 0 && start[text_length - 1] == '\r' && (feed || consumed == available))
        --text_length;
    bool ended = feed != nullptr;
    if (text_length + (ended ? 1 : 0) > kLineLimit) {
        // Over the limit: the first kLineLimit characters are a line of their own.
        text_length = kLineLimit;
        consumed = kLineLimit;
        ended = false;
    }
    line.text = std::string_view(start, text_length);
    line.ended = ended;
    pos_ += consumed;
    return true;
}
