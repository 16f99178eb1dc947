// A buffered byte stream over an image file or over the standard output of a filter command.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toravin/pixel_buffer.h"

namespace toravin {

class ImageStream {
public:
    // Header bytes and ASCII bodies are read through a buffer of this size; raw pixel data goes
    // straight into the pixel buffer.
    static constexpr std::size_t kBufferSize = 1 << 13;
    static constexpr std::size_t kFirstReadSize = 512;

    // Opens a file for reading; prints "Can't open file" and returns null on failure.
    static std::unique_ptr<ImageStream> open_file(const std::string& name);

    // Runs the filter command through sh: FilterMode::Stdin gives it the file on its standard
    // input, FilterMode::Argument passes the name as "$1". The name never becomes shell text.
    static std::unique_ptr<ImageStream> open_filter(const std::string& command, int mode, const std::string& name);

    // Takes over an open descriptor (memory files in tests and fuzzing).
    static std::unique_ptr<ImageStream> adopt(int fd, const std::string& description);

    ImageStream(const ImageStream&) = delete;
    ImageStream& operator=(const ImageStream&) = delete;
    ~ImageStream();

    // The next byte, or -1 at the end.
    int get()
    {
        if (position_ < filled_)
            return buffer_[position_++];
        return refill() ? buffer_[position_++] : -1;
    }

    // Reads up to n bytes; returns how many arrived.
    std::uint64_t read(std::uint8_t* destination, std::uint64_t n);

    // Reads up to n bytes into a vector that grows only as data arrives, so a header that
    // promises more than the stream holds cannot force a large allocation.
    // The block replaces the vector's contents; its capacity is reused.
    void read_block(std::uint64_t n, PixelBuffer& block);

    // Passes over up to n bytes; returns how many there were.
    std::uint64_t skip(std::uint64_t n);

    // Back to the first byte (files only).
    bool rewind();

    // Bytes left, when the stream is a regular file.
    std::optional<std::uint64_t> remaining() const;

    bool is_pipe() const { return child_ != -1; }

    // Closes the stream; for a filter, drains and waits for it. False when the filter failed
    // (its message printed).
    bool close();

private:
    // size: of the ordinary file fd, when the opener knows it (otherwise it is looked up).
    ImageStream(int fd, pid_t child, std::string description, std::optional<std::uint64_t> size = std::nullopt);
    bool refill();

    int fd_;
    pid_t child_;
    std::string description_;
    std::optional<std::uint64_t> file_size_;
    std::uint64_t consumed_ = 0;             // bytes taken from fd_ so far
    std::unique_ptr<std::uint8_t[]> buffer_; // kBufferSize bytes
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
};

} // namespace toravin
