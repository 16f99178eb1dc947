// The images of the colour-table pass, kept as runs of equal colours, so that the frames pass maps
// them to palette indices without reading and scanning their files again. A plot-like picture is
// a few thousand runs of a few colours, a small part of its pixel bytes; a picture of many short
// runs or many colours (a photograph) is not kept, nor any image once the store holds its budget:
// those are read again.
#pragma once

#include "toravin/color_cache.h"
#include "toravin/image_reader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace toravin {

// What one conversion keeps at most: 128 MiB, about 16000 plot-like frames of 320 x 200.
inline constexpr std::size_t kKeptRunsBudget = std::size_t{128} << 20;

// An image's pixels as its colours and 16-bit words: its rows from the top in blocks of equal
// rows. A block is two words with its row count (low half first), then the runs of its first
// row, each a word of colour slot << 8 | (length - 1) covering at most 256 pixels.
struct KeptImage {
    std::int32_t width = 0, height = 0;
    std::span<const std::uint32_t> colors; // by slot
    std::span<const std::uint16_t> words;

    // For each block of equal rows from the top: visit_run(y, colour slot, first pixel, length)
    // for each run of the block's first row y, then visit_row(y, repeats).
    template <typename VisitRow, typename VisitRun>
    void for_each_block(VisitRow visit_row, VisitRun visit_run) const
    {
        std::size_t y = 0, i = 0;
        while (i < words.size()) {
            const std::size_t repeats = words[i] | std::size_t{words[i + 1]} << 16;
            i += 2;
            for (std::size_t x = 0; x < static_cast<std::size_t>(width);) {
                const std::uint16_t word = words[i++];
                const std::size_t length = (word & 0xFFu) + 1;
                visit_run(y, static_cast<std::size_t>(word >> 8), x, length);
                x += length;
            }
            visit_row(y, repeats);
            y += repeats;
        }
    }
};

// The colours and words of one image as its pixels are walked, the words written into room given
// for them.
class ImageRuns {
public:
    static constexpr std::size_t kLongestRun = 256;
    static constexpr std::size_t kMostColors = 256;

    // Starts over in `room`; the runs are complete while they fit it and name at most 256 colours.
    void open(std::span<std::uint16_t> room);
    // Once the runs are incomplete, nothing more is taken: a photograph's every run would
    // otherwise search the full colour list.
    void add_block(std::size_t rows)
    {
        if (!complete_)
            return;
        put(static_cast<std::uint16_t>(rows));
        put(static_cast<std::uint16_t>(rows >> 16));
    }
    // Returns the colour's slot, or kMostColors when the runs were incomplete or the colour found
    // no slot.
    std::size_t add_run(std::uint32_t color, std::size_t length)
    {
        if (!complete_)
            return kMostColors;
        const std::size_t slot = slot_of(color);
        if (!complete_)
            return kMostColors;
        const auto code = static_cast<std::uint16_t>(slot << 8);
        for (; length > kLongestRun; length -= kLongestRun)
            put(static_cast<std::uint16_t>(code | (kLongestRun - 1)));
        put(static_cast<std::uint16_t>(code | (length - 1)));
        return slot;
    }
    // Whether every pixel is in the words: they fitted their room and their colour slots.
    bool complete() const { return complete_; }
    std::span<std::uint16_t> words() const { return room_.first(size_); }
    std::span<const std::uint32_t> colors() const { return std::span(colors_).first(color_count_); }

private:
    void put(std::uint16_t word)
    {
        if (size_ < room_.size())
            room_[size_++] = word;
        else
            complete_ = false;
    }
    std::size_t slot_of(std::uint32_t color)
    {
        auto& entry = slots_.slot(color);
        if (slots_.holds(entry, color))
            return entry.value;
        return new_slot(entry, color);
    }
    std::size_t new_slot(ColorCache<std::uint8_t, 10>::Entry& entry, std::uint32_t color);

    std::span<std::uint16_t> room_;
    std::size_t size_ = 0;
    bool complete_ = false;
    std::array<std::uint32_t, kMostColors> colors_{};
    std::size_t color_count_ = 0;
    ColorCache<std::uint8_t, 10> slots_;
};

// The runs of the images of one list, by their number in it (from 1), within a budget of bytes.
// Their words live in large blocks of the store's own, in huge pages where the system gives them:
// thousands of small allocations between the image buffers would scatter the heap that every read
// goes through, and a first touch of every small page costs more than reading the image again.
class RunStore {
public:
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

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
    // The one store is run_store()'s, in static storage, which its colour cache needs (see
    // color_cache.h).
    RunStore() = default;
    friend RunStore& run_store();

    struct FreeBlock {
        void operator()(std::byte* block) const;
    };

    std::vector<KeptImage> images_;
    std::vector<std::unique_ptr<std::byte[], FreeBlock>> blocks_;
    std::span<std::byte> free_; // the unused end of the last block, from a 4-byte boundary
    ImageRuns filling_;
    int filling_number_ = 0;
    std::int32_t filling_width_ = 0, filling_height_ = 0;
    std::size_t budget_ = 0;
    std::size_t used_ = 0;
};

RunStore& run_store();

} // namespace toravin
