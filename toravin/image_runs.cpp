// Keeping the images of the colour-table pass as runs.
#include "toravin/image_runs.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace toravin {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kBlockBytes = 2 * kHugePage;
constexpr std::size_t kColorBytes = ImageRuns::kMostColors * sizeof(std::uint32_t);

// At least `bytes` bytes, in whole huge pages on their boundaries; null when there is no memory
// for them.
std::byte* allocate_block(std::size_t& bytes)
{
    bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, bytes);
    if (block)
        madvise(block, bytes, MADV_HUGEPAGE); // only a hint: small pages serve as well
    return static_cast<std::byte*>(block);
}

std::size_t round_to_word(std::size_t bytes) { return (bytes + 3) / 4 * 4; }

} // namespace

void ImageRuns::open(std::span<std::uint16_t> room)
{
    room_ = room;
    size_ = 0;
    complete_ = true;
    color_count_ = 0;
    slots_.clear();
}

std::size_t ImageRuns::new_slot(ColorCache<std::uint8_t, 10>::Entry& entry, std::uint32_t color)
{
    // The entry may hold another colour of the image: the list of colours is the one that counts.
    const auto known = std::find(colors_.begin(), colors_.begin() + color_count_, color);
    std::size_t slot = static_cast<std::size_t>(known - colors_.begin());
    if (slot == color_count_) {
        if (color_count_ == kMostColors) {
            complete_ = false;
            return 0;
        }
        colors_[color_count_++] = color;
    }
    slots_.claim(entry, color, static_cast<std::uint8_t>(slot));
    return slot;
}

void RunStore::FreeBlock::operator()(std::byte* block) const { std::free(block); }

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
    const std::size_t bytes = std::min(static_cast<std::size_t>(image.count) * 3 / 4, budget_ - used_);
    const std::size_t words = bytes / sizeof(std::uint16_t);
    const std::size_t room = round_to_word(words * sizeof(std::uint16_t)) + kColorBytes;
    if (free_.size() < room) {
        // Without memory for the runs the image is read again in the frames pass, as before.
        std::size_t size = std::max(room, kBlockBytes);
        std::byte* block = allocate_block(size);
        if (!block)
            return nullptr;
        blocks_.emplace_back(block);
        free_ = {block, size};
    }
    filling_.open({reinterpret_cast<std::uint16_t*>(free_.data()), words});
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
    const std::span<const std::uint16_t> words = filling_.words();
    const std::span<const std::uint32_t> colors = filling_.colors();
    // The colours follow the words, on a 4-byte boundary; open() left room for all of them.
    const std::size_t colors_at = round_to_word(words.size_bytes());
    auto* kept_colors = reinterpret_cast<std::uint32_t*>(free_.data() + colors_at);
    std::memcpy(kept_colors, colors.data(), colors.size_bytes());
    const std::size_t taken = colors_at + colors.size_bytes();
    free_ = free_.subspan(taken);
    images_[static_cast<std::size_t>(number)] = {filling_width_, filling_height_, {kept_colors, colors.size()}, words};
    used_ += taken;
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
