// Keeping the images of the colour-table pass as runs.
#include "toravin/image_runs.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace toravin {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kBlockWords = 2 * kHugePage / sizeof(std::uint32_t);

// At least `words` words, in whole huge pages on their boundaries.
std::uint32_t* allocate_block(std::size_t& words)
{
    const std::size_t bytes = (words * sizeof(std::uint32_t) + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, bytes);
    if (!block)
        throw std::bad_alloc();
    madvise(block, bytes, MADV_HUGEPAGE); // only a hint: small pages serve as well
    words = bytes / sizeof(std::uint32_t);
    return static_cast<std::uint32_t*>(block);
}

} // namespace

void RunStore::FreeBlock::operator()(std::uint32_t* block) const { std::free(block); }

void RunStore::reset(int images, std::size_t budget)
{
    images_.assign(static_cast<std::size_t>(std::max(images, 0)) + 1, KeptImage{});
    blocks_.clear();
    free_ = {};
    filling_number_ = 0;
    budget_ = budget;
    used_ = 0;
}

ImageRuns* RunStore::open(int number, const RgbImage& image)
{
    filling_number_ = 0;
    if (number <= 0 || static_cast<std::size_t>(number) >= images_.size() || used_ >= budget_)
        return nullptr;
    // Runs are kept only while they take at most a quarter of the image's pixel bytes: a smaller
    // saving would not pay for the memory.
    const std::size_t by_size = static_cast<std::size_t>(image.count) * 3 / 4 / sizeof(std::uint32_t);
    const std::size_t words = std::min(by_size, (budget_ - used_) / sizeof(std::uint32_t));
    if (free_.size() < words) {
        std::size_t size = std::max(words, kBlockWords);
        blocks_.emplace_back(allocate_block(size));
        free_ = {blocks_.back().get(), size};
    }
    filling_.open(free_.first(words));
    filling_number_ = number;
    filling_width_ = image.width;
    filling_height_ = image.height;
    return &filling_;
}

void RunStore::close(int number)
{
    if (number <= 0 || number != filling_number_ || !filling_.complete())
        return;
    filling_number_ = 0;
    const std::span<const std::uint32_t> kept = filling_.words();
    free_ = free_.subspan(kept.size());
    images_[static_cast<std::size_t>(number)] = {filling_width_, filling_height_, kept};
    used_ += kept.size_bytes();
}

const KeptImage* RunStore::find(int number) const
{
    if (number <= 0 || static_cast<std::size_t>(number) >= images_.size())
        return nullptr;
    const KeptImage& image = images_[static_cast<std::size_t>(number)];
    return image.words.empty() ? nullptr : &image;
}

RunStore& run_store()
{
    static RunStore store;
    return store;
}

} // namespace toravin
