// The images of the colour-table pass, kept as runs of equal colours, so that the frames pass maps
// them to palette indices without reading and scanning their files again. A plot-like picture is
// a few thousand runs, a small part of its pixel bytes; a picture of many short runs (a
// photograph) is not kept, nor any image once the store holds its budget: those are read again.
#pragma once

#include "toravin/image_reader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace toravin {

// What one conversion keeps at most: 128 MiB, about 8000 plot-like frames of 320 x 200.
inline constexpr std::size_t kKeptRunsBudget = std::size_t{128} << 20;

// An image's pixels as words: its rows from the top in blocks of equal rows. A block is a word
// with its row count, then the runs of its first row, each a word of colour | (length - 1) << 24
// covering at most 256 pixels.
struct KeptImage {
    std::int32_t width = 0, height = 0;
    std::span<const std::uint32_t> words;

    // For each block of equal rows from the top: visit_run(y, color, first pixel, length) for each
    // run of the block's first row y, then visit_row(y, repeats).
    template <typename VisitRow, typename VisitRun>
    void for_each_block(VisitRow visit_row, VisitRun visit_run) const
    {
        std::size_t y = 0, i = 0;
        while (i < words.size()) {
            const std::size_t repeats = words[i++];
            for (std::size_t x = 0; x < static_cast<std::size_t>(width);) {
                const std::uint32_t word = words[i++];
                const std::size_t length = (word >> 24) + 1;
                visit_run(y, word & 0xFFFFFFu, x, length);
                x += length;
            }
            visit_row(y, repeats);
            y += repeats;
        }
    }
};

// The words of one image as its pixels are walked, written into room given for them.
class ImageRuns {
public:
    static constexpr std::uint32_t kLongestRun = 256;

    // Starts over in `room`; the runs are complete while they fit it.
    void open(std::span<std::uint32_t> room)
    {
        room_ = room;
        size_ = 0;
        complete_ = true;
    }
    void add_block(std::size_t rows) { put(static_cast<std::uint32_t>(rows)); }
    void add_run(std::uint32_t color, std::size_t length)
    {
        for (; length > kLongestRun; length -= kLongestRun)
            put(color | (kLongestRun - 1) << 24);
        put(color | static_cast<std::uint32_t>(length - 1) << 24);
    }
    // Whether every pixel is in the words: they fitted their room.
    bool complete() const { return complete_; }
    std::span<std::uint32_t> words() const { return room_.first(size_); }

private:
    void put(std::uint32_t word)
    {
        if (size_ < room_.size())
            room_[size_++] = word;
        else
            complete_ = false;
    }

    std::span<std::uint32_t> room_;
    std::size_t size_ = 0;
    bool complete_ = false;
};

// The runs of the images of one list, by their number in it (from 1), within a budget of bytes.
// Their words live in large blocks of the store's own, in huge pages where the system gives them:
// thousands of small allocations between the image buffers would scatter the heap that every read
// goes through, and a first touch of every small page costs more than reading the image again.
class RunStore {
public:
    // Forgets every image; keeps up to `budget` bytes for images 1 to `images`.
    void reset(int images, std::size_t budget);
    // The runs to fill for image `number`, or null when it cannot be kept. They are written where
    // they are kept, in room taken from the last block, and close() takes what they used.
    ImageRuns* open(int number, const RgbImage& image);
    // Keeps the runs filled for image `number` when they are complete.
    void close(int number);
    // Image `number` when it is kept, or null.
    const KeptImage* find(int number) const;

private:
    std::vector<KeptImage> images_;
    struct FreeBlock {
        void operator()(std::uint32_t* block) const;
    };
    std::vector<std::unique_ptr<std::uint32_t[], FreeBlock>> blocks_;
    std::span<std::uint32_t> free_; // the unused end of the last block
    ImageRuns filling_;
    int filling_number_ = 0;
    std::int32_t filling_width_ = 0, filling_height_ = 0;
    std::size_t budget_ = 0;
    std::size_t used_ = 0;
};

RunStore& run_store();

} // namespace toravin
