// A direct-mapped table keyed by 24-bit colours, for remembering what was last worked out per colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace toravin {

template <typename Value, int kBits>
class ColorCache {
public:
    struct Entry {
        std::uint32_t key = 0;  // colour | kValid when in use
        Value value{};

        bool holds(std::uint32_t color) const { return key == (color | kValid); }
        bool in_use() const { return (key & kValid) != 0; }
        std::uint32_t color() const { return key & 0xFFFFFF; }
    };

    ColorCache() : entries_(new Entry[kSize]()) {}

    // The one entry a colour can occupy.
    Entry& slot(std::uint32_t color) { return entries_[(color * 2654435761u) >> (32 - kBits)]; }
    static void claim(Entry& entry, std::uint32_t color, Value value)
    {
        entry.key = color | kValid;
        entry.value = value;
    }

    Entry* begin() { return entries_.get(); }
    Entry* end() { return entries_.get() + kSize; }

private:
    static constexpr std::size_t kSize = std::size_t{1} << kBits;
    static constexpr std::uint32_t kValid = 1u << 24;
    std::unique_ptr<Entry[]> entries_;
};

}  // namespace toravin
