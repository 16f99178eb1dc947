// Reading a column of the shared data block, bounded by the mapped size.
#include "quendal/engine/loading/shared_data.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/os2/codepage850.h"

namespace {

// The block as a load last mapped it, kept for the loads after it while its name still leads to
// it: mapped anew for every graph of every update, a monitor faulted in the pages of its columns
// and unmapped them again, most of the time an update took. Never destroyed: a load may still
// hold the mapping while the process ends.
struct KeptBlock {
    std::mutex mutex;
    std::shared_ptr<const void> base;
};

KeptBlock& Kept()
{
    static auto* kept = new KeptBlock;
    return *kept;
}

std::shared_ptr<const void> MapBlock()
{
    KeptBlock& kept = Kept();
    std::lock_guard lock(kept.mutex);
    if (kept.base && DosCheckNamedSharedMem(kept.base.get(), kSharedDataName) == NO_ERROR)
        return kept.base;
    kept.base.reset(); // unmapped once no load holds it any more
    void* base = nullptr;
    if (DosGetNamedSharedMem(&base, kSharedDataName, PAG_READ) != NO_ERROR)
        return nullptr;
    kept.base = std::shared_ptr<const void>(base, [](const void* mapped) {
        (void)DosFreeMem(const_cast<void*>(mapped)); // the base it mapped: never refused
    });
    return kept.base;
}

// A count field of the block: finite, not negative and not beyond the mapping; -1 otherwise.
std::int64_t CountField(const SharedBlockView& block, std::uint64_t index, std::uint64_t limit)
{
    const std::optional<float> field = block.Float32At(index);
    if (!field || !std::isfinite(*field) || *field < 0.0F ||
        static_cast<double>(*field) >= static_cast<double>(limit) + 1.0)
        return -1;
    return static_cast<std::int64_t>(*field); // truncated toward zero
}

int Garbled(LoadLog& log)
{
    log.Write(kErrorLine, CP850("Der Shared Memory-Bereich ist unvollständig oder fehlerhaft."));
    return 1;
}

} // namespace

SharedColumnStarts::Start SharedColumnStarts::From(std::int32_t column, std::uint64_t block_bytes) const
{
    if (block_bytes != block_bytes_ || positions_.empty() || column < 1)
        return {};
    const std::size_t known = std::min(positions_.size(), static_cast<std::size_t>(column));
    return {static_cast<std::int32_t>(known), positions_[known - 1]};
}

void SharedColumnStarts::Found(std::int32_t column, std::uint64_t position, std::uint64_t block_bytes)
{
    if (block_bytes != block_bytes_) {
        positions_.clear();
        block_bytes_ = block_bytes;
    }
    if (static_cast<std::size_t>(column) == positions_.size() + 1)
        positions_.push_back(position);
}

int ReadSharedColumn(const SharedBlockView& block, std::int32_t column, std::int32_t first_element,
                     std::int32_t& point_count, const float*& column_values, LoadLog& log, SharedColumnStarts* starts)
{
    const std::uint64_t count = block.size() / sizeof(float);
    if (block.data() == nullptr || count == 0)
        return Garbled(log);
    const std::int64_t columns = CountField(block, 0, count);
    if (columns < 0)
        return Garbled(log);
    if (column > columns) {
        log.Printf(kErrorLine, CP850("Der Shared Memory-Bereich enthält nur %d Spalte(n).").c_str(),
                   static_cast<int>(std::min<std::int64_t>(columns, INT32_MAX)));
        return 1;
    }
    if (column < 1 || first_element < 1) {
        log.Printf(kErrorLine,
                   CP850("Ungültige Spalte %d oder ungültiges erstes Element %d im Shared Memory-Bereich.").c_str(),
                   column, first_element);
        return 1;
    }
    // Each step moves past a length field, so the walk ends within the mapping.
    const SharedColumnStarts::Start start = starts ? starts->From(column, block.size()) : SharedColumnStarts::Start{};
    std::uint64_t position = start.position;
    std::int64_t length = 0;
    for (std::int32_t c = start.column;; ++c) {
        if (position >= count)
            return Garbled(log);
        length = CountField(block, position, count);
        if (length < 0 || position + 1 + static_cast<std::uint64_t>(length) > count)
            return Garbled(log);
        if (starts)
            starts->Found(c, position, block.size());
        if (c == column)
            break;
        position += static_cast<std::uint64_t>(length) + 1;
    }
    const int length_shown = static_cast<int>(std::min<std::int64_t>(length, INT32_MAX));
    if (point_count == 0) {
        const std::int64_t available = length - first_element + 1;
        if (available <= 0) {
            log.Printf(kErrorLine, CP850("Spalte %d des Shared Memory-Bereichs enthält nur %d Daten.").c_str(), column,
                       length_shown);
            return 1;
        }
        if (available > INT32_MAX)
            return Garbled(log);
        point_count = static_cast<std::int32_t>(-available);
    } else {
        const std::int64_t wanted = point_count < 0 ? -static_cast<std::int64_t>(point_count) : point_count;
        if (first_element + wanted - 1 > length) {
            log.Printf(kErrorLine, CP850("Spalte %d des Shared Memory-Bereichs enthält nur %d Daten.").c_str(), column,
                       length_shown);
            return 1;
        }
    }
    // The mapping is page-aligned, so the floats of the block are aligned too.
    column_values = reinterpret_cast<const float*>(block.data()) + position + 1;
    return 0;
}

void SharedDataMapping::Release() { block_.reset(); }

int SharedDataMapping::ReadColumn(std::int32_t column, std::int32_t first_element, std::int32_t& point_count,
                                  const float*& column_values, LoadLog& log, SharedColumnStarts* starts)
{
    if (!block_ && !(block_ = MapBlock())) {
        log.Write(kErrorLine, "Fehler beim Zugriff auf den Shared Memory-Bereich.");
        return 1;
    }
    return ReadSharedColumn(View(), column, first_element, point_count, column_values, log, starts);
}
