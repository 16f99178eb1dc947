// The rows of the rest of a large table read by several threads at once: the bytes are cut at
// line ends into blocks, the next free worker reads the next block, and the blocks come back in
// the order of the file, so that whoever takes them sees the rows as one reader would.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "quendal/engine/support/text_lines.h"

// The rows of one block, up to the first row that lacks a column.
struct RowBlock {
    std::int64_t begin = 0;     // where the block's bytes begin
    std::int64_t rows = 0;      // complete rows
    std::int64_t skipped = 0;   // comment and blank lines among them (before the short row, if any)
    bool short_row = false;     // the row after the complete ones lacks a column; the block ends there
    int missing = 0;            // then the index of the first column it lacks
    bool failed = false;        // the block could not be read (no memory): read it again in one thread
    std::vector<std::vector<float>> values; // per column, one value per complete row when converted
};

// The rows of `lines` from where they stand, at most most_rows of them, up to the end or the first
// row that lacks a column (which is then read). columns/convert as for RowBlocks.
void ReadRowBlock(TextLines& lines, const std::vector<std::int32_t>& columns, const std::vector<char>& convert,
                  std::int64_t most_rows, RowBlock& block);

class RowBlocks {
public:
    // Reads the lines of `source` from `begin` (the start of a line) to the end in blocks of about
    // block_bytes, with up to `workers` threads. The columns are numbered from 1 in increasing
    // order; convert[i] tells whether column i's values are wanted or only its presence.
    RowBlocks(const TextLines& source, std::int64_t begin, std::vector<std::int32_t> columns, std::vector<char> convert,
              int workers, std::int64_t block_bytes);
    // Stops the workers (they finish the block in hand) and waits for them.
    ~RowBlocks();
    RowBlocks(const RowBlocks&) = delete;
    RowBlocks& operator=(const RowBlocks&) = delete;

    // False when no worker could be started; nothing is read then.
    bool Started() const { return !threads_.empty(); }
    // The next block in file order, once it is read; null after the last one. The block stays as
    // it is until the next call.
    const RowBlock* Next();

private:
    void Work();
    void Stop();
    // Finds the starts of the blocks up to block `count` - 1, or all of them (under the mutex).
    void FindStarts(std::size_t count);
    bool AllStartsFound() const { return cut_ >= size_; }

    const TextLines& source_;
    const std::int64_t size_;
    const std::int64_t block_bytes_;
    // The blocks' starts are found as the blocks are handed out, each a look at the bytes where
    // the one before ends: a file not yet in memory is then read once, as the workers go, not
    // first at every cut before any worker starts. A block ends where the next one starts.
    std::vector<std::int64_t> starts_;
    std::int64_t cut_; // where the next start is looked for
    std::vector<std::int32_t> columns_;
    std::vector<char> convert_;

    std::mutex mutex_;
    std::condition_variable block_ready_;
    std::condition_variable room_free_;
    std::vector<RowBlock> ring_; // block i is read into ring_[i % size] once block i - size is taken
    std::vector<char> ready_;
    std::size_t next_to_read_ = 0;
    std::size_t next_to_give_ = 0;
    bool holding_ = false; // the caller has ring_[(next_to_give_ - 1) % size]
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
