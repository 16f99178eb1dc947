// Line-by-line reading of a text file without an allocation per line: lines of at most
// 1998 characters (a longer line comes as several), a carriage return before the line end
// dropped, as text-mode reading of the tables' home system gave them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TextLines {
public:
    static constexpr std::size_t kLineLimit = 1998; // characters, line feed included

    struct Line {
        std::string_view text; // without line end
        bool ended = false;    // a line feed followed (it counts toward the limit)
        // Length as a C text-mode line read gives it: text plus the line feed.
        std::size_t ReadLength() const { return text.size() + (ended ? 1 : 0); }
    };

    // Reads from a file, or, with the second form, from bytes in memory (kept by the caller).
    bool Open(const std::string& path);
    void OpenBytes(std::string_view bytes);
    ~TextLines();

    // False at the end of the input.
    bool Next(Line& line);
    // Back to the first line.
    bool Rewind();

private:
    bool Fill();

    int fd_ = -1;
    std::unique_ptr<char[]> buffer_; // kBufferBytes, filled only as far as the file reaches
    std::string_view memory_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
};
