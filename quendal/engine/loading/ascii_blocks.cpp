// Blocks of table rows read by worker threads and handed on in file order.
#include "quendal/engine/loading/ascii_blocks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

#include "quendal/engine/loading/ascii_row.h"
#include "quendal/engine/loading/ascii_table.h"

namespace {

// How far past a cut the line end is looked for: a block of longer lines is taken into the one
// before it.
constexpr std::int64_t kLineEndSearch = 64 * 1024;
// Above this a block's row limit is no estimate of its rows, and its columns grow as they fill.
constexpr std::int64_t kMostReservedRows = 1 << 20;
// Blocks read ahead of the taking thread, at least: on a busy machine that thread waits for a
// core now and then, and the workers read on meanwhile instead of waiting for it in turn.
constexpr std::size_t kLeastRingBlocks = 16;

// Where the line that runs over `offset` - 1 ends: the start of the next line, or -1 when there
// is no line end within the search.
std::int64_t NextLineStart(const TextLines& source, std::int64_t offset)
{
    // Most lines end soon: a short look first, as every block's start is found under the
    // workers' lock.
    char window[4096];
    std::size_t look = 256;
    std::int64_t at = offset - 1;
    while (at < offset - 1 + kLineEndSearch) {
        const std::size_t got = source.ReadAt(at, window, look);
        look = sizeof window;
        if (got == 0)
            return -1;
        if (const auto* feed = static_cast<const char*>(std::memchr(window, '\n', got)))
            return at + (feed - window) + 1;
        at += static_cast<std::int64_t>(got);
    }
    return -1;
}

} // namespace

RowBlocks::RowBlocks(const TextLines& source, std::int64_t begin, std::vector<std::int32_t> columns,
                     std::vector<char> convert, int workers, std::int64_t block_bytes)
    : source_(source), size_(source.Size()), block_bytes_(std::max<std::int64_t>(block_bytes, 1)), starts_{begin},
      cut_(begin + block_bytes_), columns_(std::move(columns)), convert_(std::move(convert))
{
    FindStarts(2);
    if (starts_.size() < 2)
        return; // one block: nothing to share
    const std::int64_t most_blocks = (size_ - begin) / block_bytes_ + 1;
    const std::size_t threads = static_cast<std::size_t>(std::min<std::int64_t>(std::max(workers, 1), most_blocks));
    try {
        ring_.resize(std::max(2 * threads, kLeastRingBlocks));
        ready_.assign(ring_.size(), 0);
        for (std::size_t i = 0; i < threads; ++i)
            threads_.emplace_back(&RowBlocks::Work, this);
    } catch (const std::system_error&) {
        // Fewer workers than asked for still read every block.
    } catch (const std::bad_alloc&) {
    }
    if (threads_.size() < 1)
        ring_.clear();
}

RowBlocks::~RowBlocks() { Stop(); }

void RowBlocks::FindStarts(std::size_t count)
{
    while (starts_.size() < count && !AllStartsFound()) {
        const std::int64_t start = NextLineStart(source_, cut_);
        if (start > starts_.back() && start < size_)
            starts_.push_back(start);
        cut_ = (start > 0 ? start : cut_) + block_bytes_;
    }
}

void RowBlocks::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    room_free_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
}

const RowBlock* RowBlocks::Next()
{
    if (ring_.empty())
        return nullptr;
    std::unique_lock lock(mutex_);
    if (holding_) {
        ready_[(next_to_give_ - 1) % ring_.size()] = 0;
        holding_ = false;
        room_free_.notify_all();
    }
    FindStarts(next_to_give_ + 1);
    if (next_to_give_ >= starts_.size())
        return nullptr;
    const std::size_t slot = next_to_give_ % ring_.size();
    block_ready_.wait(lock, [&] { return ready_[slot] != 0; });
    ++next_to_give_;
    holding_ = true;
    return &ring_[slot];
}

void RowBlocks::Work()
{
    while (true) {
        std::size_t index = 0;
        std::int64_t begin = 0, end = 0;
        {
            std::unique_lock lock(mutex_);
            // A block's place in the ring is free once the block before it there has been given
            // back; the one being held counts as not given back.
            room_free_.wait(lock, [&] {
                const std::size_t returned = next_to_give_ - (holding_ ? 1 : 0);
                return stopping_ || next_to_read_ < returned + ring_.size() ||
                       (AllStartsFound() && next_to_read_ >= starts_.size());
            });
            // The block's end is the next one's start.
            FindStarts(next_to_read_ + 2);
            if (stopping_ || next_to_read_ >= starts_.size())
                return;
            index = next_to_read_++;
            begin = starts_[index];
            end = index + 1 < starts_.size() ? starts_[index + 1] : INT64_MAX;
        }
        RowBlock& block = ring_[index % ring_.size()];
        try {
            TextLines lines;
            lines.OpenRange(source_, begin, end);
            ReadRowBlock(lines, columns_, convert_, INT64_MAX, block);
        } catch (const std::bad_alloc&) {
            block.begin = begin;
            block.failed = true;
        }
        {
            std::lock_guard lock(mutex_);
            ready_[index % ring_.size()] = 1;
        }
        block_ready_.notify_one();
    }
}

void ReadRowBlock(TextLines& lines, const std::vector<std::int32_t>& columns, const std::vector<char>& convert,
                  std::int64_t most_rows, RowBlock& block)
{
    block.begin = lines.Offset();
    block.short_row = block.failed = false;
    block.missing = 0;
    const int count = static_cast<int>(columns.size());
    // The columns grow in this thread's own memory while it reads: their ends and the counts are
    // written for every row, and blocks that other threads fill lie next to this one.
    std::vector<std::vector<float>> own;
    std::int64_t rows = 0, skipped = 0;
    const auto hand_over = [&] {
        block.rows = rows;
        block.skipped = skipped;
        for (int i = 0; i < count; ++i)
            block.values[static_cast<std::size_t>(i)].swap(own[static_cast<std::size_t>(i)]);
    };
    try {
        own.resize(columns.size());
        block.values.resize(columns.size());
        // A block of a known most of rows gets room for them at once: grown by doubling, each
        // column would be copied a dozen times into freshly faulted pages. Room never written
        // takes no memory. The block's own columns keep their room from block to block.
        const std::size_t room = most_rows < kMostReservedRows ? static_cast<std::size_t>(most_rows) : 0;
        for (int i = 0; i < count; ++i) {
            std::vector<float>& column = own[static_cast<std::size_t>(i)];
            column.swap(block.values[static_cast<std::size_t>(i)]);
            column.clear();
            if (convert[static_cast<std::size_t>(i)])
                column.reserve(room);
        }
        std::vector<float> row_values(columns.size());
        const ascii_row::Columns wanted{columns.data(), convert.data(), count};
        TextLines::Line line;
        while (rows < most_rows) {
            // A plain row is read straight from the bytes ahead; any other line as a line.
            const std::string_view ahead = lines.Ahead();
            const char* row = ahead.data();
            const char* next =
                ahead.empty() || row[0] == '#' || row[0] == '\n' || row[0] == '\r'
                    ? nullptr
                    : ascii_row::ReadColumnsToLineEnd(row, row + ahead.size(), wanted, row_values.data());
            if (next != nullptr && static_cast<std::size_t>(next - row) <= TextLines::kLineLimit) {
                lines.Skip(static_cast<std::size_t>(next - row));
            } else {
                if (!lines.Next(line))
                    break;
                if (IsCommentLine(line) || IsBlankLine(line)) {
                    ++skipped;
                    continue;
                }
                const int found = ascii_row::ReadColumns(line.text, line.readable_end, wanted, row_values.data());
                if (found < count) {
                    block.short_row = true;
                    block.missing = found;
                    hand_over();
                    return;
                }
            }
            for (int i = 0; i < count; ++i)
                if (convert[static_cast<std::size_t>(i)])
                    own[static_cast<std::size_t>(i)].push_back(row_values[i]);
            ++rows;
        }
        hand_over();
    } catch (const std::bad_alloc&) {
        block.rows = rows;
        block.skipped = skipped;
        block.failed = true;
    }
}
