// A direct-mapped table keyed by 24-bit colours, for remembering what was last worked out per
// colour. Emptying it is one counter step, so one table serves a whole run of images.
//
// The table is large and is never written as a whole: instances live in static storage, whose
// zero bytes cost no memory until an entry is used, and clear() is called before the first use
// (generation 0 marks a cache that was never cleared, in which every entry would read as valid).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace toravin {

// With kTrackUsed the cache lists the entries claimed since the last clear (for_each_used).
template <typename Value, int kBits, bool kTrackUsed = false>
class ColorCache {
public:
    struct Entry {
        std::uint32_t color;
        std::uint32_t generation; // valid only while equal to the cache's generation
        Value value;
    };

    // The one entry a colour can occupy.
    Entry& slot(std::uint32_t color)
    {
        assert(generation_ != 0);
        return entries_[(color * 2654435761u) >> (32 - kBits)];
    }
    bool holds(const Entry& entry, std::uint32_t color) const
    {
        return entry.generation == generation_ && entry.color == color;
    }
    bool in_use(const Entry& entry) const { return entry.generation == generation_; }
    void claim(Entry& entry, std::uint32_t color, Value value)
    {
        if (kTrackUsed && entry.generation != generation_)
            used_.push_back(static_cast<std::uint32_t>(&entry - entries_.data()));
        entry = {color, generation_, value};
    }

    // The entries claimed since the last clear, each once.
    template <typename Visit>
    void for_each_used(Visit visit)
    {
        static_assert(kTrackUsed);
        for (std::uint32_t index : used_)
            visit(entries_[index]);
    }

    void clear()
    {
        used_.clear();
        if (++generation_ == 0) { // after 2^32 clears the stamps could repeat
            for (std::size_t i = 0; i < kSize; ++i)
                entries_[i].generation = 0;
            generation_ = 1;
        }
    }

private:
    static constexpr std::size_t kSize = std::size_t{1} << kBits;
    std::array<Entry, kSize> entries_;
    std::vector<std::uint32_t> used_;
    std::uint32_t generation_ = 0;
};

} // namespace toravin
