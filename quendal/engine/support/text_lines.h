// Line-by-line reading of a text file without an allocation per line: lines of at most
// 1998 characters (a longer line comes as several), a carriage return before the line end
// dropped, as text-mode reading of the tables' home system gave them. Several readers can read
// parts of one open file at once (OpenRange).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "quendal/engine/support/regular_file.h"

class TextLines {
public:
    static constexpr std::size_t kLineLimit = 1998; // characters, line feed included

    struct Line {
        std::string_view text; // without line end
        bool ended = false;    // a line feed followed (it counts toward the limit)
        // The bytes of the input from the line's start up to here may be read (they are the line,
        // its end and lines after it): a reader may look at several characters at once.
        const char* readable_end = nullptr;
        // Length as a C text-mode line read gives it: text plus the line feed.
        std::size_t ReadLength() const { return text.size() + (ended ? 1 : 0); }
    };

    // Reads from a file, or, with the second form, from bytes in memory (kept by the caller).
    // Only an ordinary file is opened; Refusal() tells why another was not.
    bool Open(const std::string& path);
    FileRefusal Refusal() const { return refusal_; }
    void OpenBytes(std::string_view bytes);
    // The lines of the bytes [begin, end) of what `source` has open, end clipped to what there
    // is (INT64_MAX: to the end). Reads through the source's descriptor by offset, so that readers
    // of other ranges may read at the same time; `source` stays open while this one reads.
    void OpenRange(const TextLines& source, std::int64_t begin, std::int64_t end);
    // Up to `count` bytes of the input from `offset` into `into`, without moving the lines;
    // the number of bytes read (0 at the end or on a read error).
    std::size_t ReadAt(std::int64_t offset, char* into, std::size_t count) const;
    TextLines() = default;
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;
    ~TextLines();

    // False at the end of the input. Inline: a table reader calls it for every row.
    bool Next(Line& line)
    {
        const std::string_view ahead = Ahead();
        if (ahead.empty())
            return false;
        const char* start = ahead.data();
        const std::size_t available = ahead.size();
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
        line.readable_end = start + available;
        pos_ += consumed;
        return true;
    }
    // The bytes in memory from the next line on: at least a whole line of the limit unless the
    // input ends sooner, empty at the end. With Skip, a table reader takes a plain line straight
    // from them and leaves every other line to Next.
    std::string_view Ahead()
    {
        if (end_ - pos_ < kLookahead)
            Fill();
        return {(fd_ >= 0 ? buffer_.get() : memory_.data()) + pos_, end_ - pos_};
    }
    // Passes over `bytes` of Ahead(): whole lines, each ended by its line feed and within the limit.
    void Skip(std::size_t bytes) { pos_ += bytes; }
    // Back to the first line (of the range).
    bool Rewind();
    // On from `offset`, which must be the start of a line.
    void SeekTo(std::int64_t offset);

    // The size of the input when it was opened, and how far the lines read so far reach: together
    // they let a reader estimate how many lines are still to come.
    std::int64_t Size() const { return size_; }
    std::int64_t Offset() const { return buffer_offset_ + static_cast<std::int64_t>(pos_); }

private:
    // Room to see a line feed after a full-length line and a carriage return.
    static constexpr std::size_t kLookahead = kLineLimit + 2;
    void Fill();

    void Close();

    int fd_ = -1;
    bool owns_fd_ = false;
    FileRefusal refusal_ = FileRefusal::None;
    std::unique_ptr<char[]> buffer_; // kBufferBytes, filled only as far as the file reaches
    std::string_view memory_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::int64_t buffer_offset_ = 0; // offset in the input of the buffer's first byte
    std::int64_t begin_ = 0;         // where the range begins
    std::int64_t limit_ = INT64_MAX; // where reading stops
    std::int64_t size_ = 0;
    bool eof_ = false;
};
