// ASCII table reading: line classes, tokens, the header search and one pass over a file.
#include "quendal/engine/loading/ascii_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/os2/codepage850.h"
#include "platform/os2/large_pages.h"
#include "quendal/engine/loading/ascii_blocks.h"
#include "quendal/engine/loading/ascii_row.h"
#include "quendal/engine/support/data_paths.h"
#include "quendal/engine/support/processors.h"

namespace {

constexpr auto kHeaderSkipped = CP850("Der %d-zeilige Header der ASCII-Datei '%s' wurde übersprungen.");
constexpr auto kTableEndsEarly = CP850("Die Tabelle der ASCII-Datei '%s' endet in Zeile %lld, der die Spalte %d fehlt; "
                                       "gelesen werden die %lld Zeilen davor.");
constexpr int kHeaderSearchLines = 25;
constexpr int kNumericRun = 4;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

bool IsNumericLine(const TextLines::Line& line)
{
    const std::size_t length = line.ReadLength();
    const std::size_t checked = length > 2 ? std::min(length - 2, line.text.size()) : 0;
    for (std::size_t i = 0; i < checked; ++i) {
        const char c = line.text[i];
        if (IsLetter(c) && c != 'e' && c != 'E')
            return false;
    }
    return true;
}

bool NextToken(std::string_view text, std::size_t& pos, double& value)
{
    const char* const end = text.data() + text.size();
    const char* start = ascii_row::TokenStart(text.data() + std::min(pos, text.size()), end);
    if (start == end) {
        pos = text.size();
        return false;
    }
    pos = static_cast<std::size_t>(ScanAsciiToken(start, end, end, value) - text.data());
    return true;
}

namespace {

struct HeaderSearch {
    int result = kAsciiOk;
    int header_lines = 0;
};

HeaderSearch FindHeader(TextLines& lines, const std::string& path, LoadLog& log)
{
    int comment_or_blank = 0;
    int other = 0;
    int run = 0;
    int run_start = 0;
    int numeric = 0;
    bool saw_text_line = false;
    TextLines::Line line;
    while (true) {
        if (!lines.Next(line)) {
            if (!saw_text_line && numeric >= 2)
                return {kAsciiOk, 0};
            log.Printf(kErrorLine, CP850("Lesefehler in der ASCII-Datei '%s' beim Einlesen der Zeile %d.").c_str(),
                       path.c_str(), other + comment_or_blank);
            return {kAsciiFailed, 0};
        }
        const int index = other + comment_or_blank;
        if (IsCommentLine(line) || IsBlankLine(line)) {
            ++comment_or_blank;
        } else {
            ++other;
            if (IsNumericLine(line)) {
                if (run++ == 0)
                    run_start = index;
                ++numeric;
            } else {
                run = 0;
                saw_text_line = true;
            }
        }
        if (other + comment_or_blank == kHeaderSearchLines) {
            log.Printf(kErrorLine, CP850("Der Header der ASCII-Datei '%s' ist länger als 25 Zeilen.").c_str(),
                       path.c_str());
            return {kAsciiFailed, 0};
        }
        if (run == kNumericRun)
            return {kAsciiOk, saw_text_line ? run_start : 0};
    }
}

} // namespace

int ReadAsciiColumns(std::span<AsciiSlot* const> selection, std::int32_t& point_count, std::int64_t interval,
                     LoadLog& log)
{
    if (selection.empty())
        return kAsciiFailed;
    TextLines lines;
    if (!lines.Open(selection[0]->path)) {
        static constexpr auto kNotFound = CP850("Die ASCII-Datei '%s' konnte nicht gefunden werden.");
        static constexpr auto kUnreadable = CP850("Die ASCII-Datei '%s' konnte nicht gelesen werden.");
        const std::string& path = selection[0]->path;
        const char* line = lines.Refusal() == FileRefusal::NotAFile ? kDataFileNotAFile.c_str()
                           : PathExists(path)                       ? kUnreadable.c_str()
                                                                    : kNotFound.c_str();
        log.Printf(kErrorLine, line, path.c_str());
        return kAsciiFailed;
    }
    return ReadAsciiColumnsFrom(lines, selection, point_count, interval, log);
}

namespace {

// Where one column of a pass stands. The interval is counted down: a division per value is slow.
struct Cursor {
    AsciiSlot* slot;
    std::int64_t taken = 0;                  // points of the column passed so far, stored or not
    std::int64_t until_next = 0;             // points to pass before the next one is stored
    float* next = nullptr;                   // where the next value goes, when the count is known
    std::vector<float>* gathered = nullptr;  // where it goes in count mode, or null
    const float* prefaulted_array = nullptr; // the gathered array whose room is mapped up to
    std::size_t prefaulted = 0;              // this many values
};

// Gathered columns get room for the rows still to come once this many rows show their length.
constexpr std::int64_t kRowsBeforeEstimate = 1024;
// Values whose room is mapped ahead of a gathered column while the workers read.
constexpr std::size_t kPrefaultedAhead = std::size_t{1} << 20;
// A worker reads a table in blocks of this size at most and at least, a few blocks per worker.
constexpr std::int64_t kLargestBlock = 256 * 1024;
constexpr std::int64_t kSmallestBlock = 32 * 1024;
constexpr std::int64_t kBlocksPerWorker = 4;

// How the rows after the ones read alone went.
enum class BlocksEnd { kTableEnded, kFailed, kReadOn };

// One pass over a table for the columns of a selection.
class ColumnPass {
public:
    ColumnPass(TextLines& lines, std::span<AsciiSlot* const> selection, std::int32_t& point_count,
               std::int64_t interval, LoadLog& log, const AsciiThreading& threading)
        : lines_(lines), path_(selection[0]->path), point_count_(point_count), log_(log), threading_(threading),
          k_(std::max<std::int64_t>(interval, 1)),
          wanted_(point_count < 0 ? -static_cast<std::int64_t>(point_count) : point_count), count_mode_(wanted_ == 0)
    {
        std::vector<AsciiSlot*> slots(selection.size());
        std::copy(selection.begin(), selection.end(), slots.begin());
        std::stable_sort(slots.begin(), slots.end(),
                         [](const AsciiSlot* a, const AsciiSlot* b) { return a->column < b->column; });
        for (AsciiSlot* slot : slots) {
            cursors_.push_back({slot, 0, 0, slot->values.data(), count_mode_ ? slot->gathered : nullptr});
            if (cursors_.back().gathered != nullptr)
                cursors_.back().gathered->clear();
            columns_.push_back(slot->column);
        }
        convert_.assign(cursors_.size(), 0);
        values_.assign(cursors_.size(), 0.0F);
    }
    int Run();

private:
    bool SlotsUsable();
    bool SkipHeader();
    int ReadRow(const TextLines::Line& line, std::int64_t row, bool& short_row);
    void ShortRowError(std::int64_t line, int missing);
    // A count that ends at a row with too few tokens: where, for the note at the end of the count;
    // the reading resumes at `resume` past `lines` more lines, the short row among them.
    void TableEndsAt(std::int64_t line, int missing, std::int64_t resume, std::int64_t lines);
    // Whether the first row after the one that ended the count holds every column.
    bool FullRowFollows();
    void EndOfFileError(std::int64_t line);
    void Take(Cursor& cursor, float value);
    void TakeBlock(Cursor& cursor, const std::vector<float>& values, std::int64_t rows);
    void Gather(Cursor& cursor, float value);
    void StopGathering(Cursor& cursor);
    void ReserveForRemainingRows(std::int64_t rows_read);
    void PrefaultAhead(Cursor& cursor);
    bool Gathering() const
    {
        return std::any_of(cursors_.begin(), cursors_.end(), [](const Cursor& c) { return c.gathered != nullptr; });
    }
    int Workers(std::int64_t row, std::int64_t last_row) const;
    std::vector<char> BlockConversions() const;
    BlocksEnd ReadBlocks(std::int64_t& row, std::int64_t last_row);
    BlocksEnd ReadSharedBlocks(int workers, std::int64_t& row, std::int64_t last_row);
    template <class NextBlock>
    BlocksEnd TakeBlocks(NextBlock next, std::int64_t& row, std::int64_t last_row);

    TextLines& lines_;
    const std::string& path_;
    std::int32_t& point_count_;
    LoadLog& log_;
    const AsciiThreading& threading_;
    const std::int64_t k_;
    const std::int64_t wanted_;
    const bool count_mode_;
    std::vector<Cursor> cursors_;
    std::vector<std::int32_t> columns_; // of the cursors
    std::vector<char> convert_;         // of the cursors, for the row in hand
    std::vector<float> values_;         // of the cursors, for the row in hand
    std::int64_t first_max_ = 1;
    std::int64_t first_min_ = INT64_MAX;
    int header_lines_ = 0;
    bool gathering_failed_ = false;
    std::int64_t data_offset_ = 0;   // where the rows begin in the input
    std::int64_t skipped_ = 0;       // comment and blank lines since the header
    std::int64_t read_on_from_ = 0;  // where a block that could not be read begins
    std::int64_t ended_at_line_ = 0; // the file line of the row that ended a count, or 0
    std::int32_t ended_at_column_ = 0;
    std::int64_t ended_resume_ = 0; // where the lines after it are found, past ended_lines_ lines
    std::int64_t ended_lines_ = 0;
};

bool ColumnPass::SlotsUsable()
{
    for (const Cursor& cursor : cursors_) {
        const AsciiSlot& slot = *cursor.slot;
        if (slot.column < 1 || slot.first_row < 1) {
            log_.Printf(kErrorLine, CP850("Ungültige Spalte %d oder erste Zeile %d für die ASCII-Datei '%s'.").c_str(),
                        slot.column, slot.first_row, path_.c_str());
            return false;
        }
        if (!count_mode_ && static_cast<std::int64_t>(slot.values.size()) < (wanted_ + k_ - 1) / k_)
            return false;
        first_max_ = std::max<std::int64_t>(first_max_, slot.first_row);
        first_min_ = std::min<std::int64_t>(first_min_, slot.first_row);
    }
    return true;
}

bool ColumnPass::SkipHeader()
{
    const HeaderSearch header = FindHeader(lines_, path_, log_);
    if (header.result != kAsciiOk)
        return false;
    header_lines_ = header.header_lines;
    // Counting alone reports no header: the read that follows does. A gathering count is that read.
    if (header_lines_ > 0 && !count_mode_)
        log_.Printf(kPlainLine, kHeaderSkipped.c_str(), header_lines_, path_.c_str());
    lines_.Rewind();
    TextLines::Line line;
    for (int i = 0; i < header_lines_; ++i)
        lines_.Next(line);
    data_offset_ = lines_.Offset();
    return true;
}

void ColumnPass::StopGathering(Cursor& cursor)
{
    std::vector<float>().swap(*cursor.gathered);
    cursor.gathered = nullptr;
    gathering_failed_ = true;
}

void ColumnPass::Gather(Cursor& cursor, float value)
{
    if (static_cast<std::int64_t>(cursor.gathered->size()) >= cursor.slot->gather_limit) {
        StopGathering(cursor);
        return;
    }
    try {
        cursor.gathered->push_back(value);
    } catch (const std::bad_alloc&) {
        StopGathering(cursor);
    }
}

// The rows still to come, judged by the length of the rows so far: room for them in one
// allocation, so that no gathered column is copied as it grows (room not yet written takes no memory).
void ColumnPass::ReserveForRemainingRows(std::int64_t rows_read)
{
    const std::int64_t bytes_read = lines_.Offset() - data_offset_;
    if (bytes_read <= 0 || lines_.Size() <= lines_.Offset())
        return;
    const std::int64_t rows_to_come =
        (lines_.Size() - lines_.Offset()) / std::max<std::int64_t>(1, bytes_read / rows_read);
    for (Cursor& cursor : cursors_) {
        if (cursor.gathered == nullptr)
            continue;
        const std::int64_t expected = static_cast<std::int64_t>(cursor.gathered->size()) + rows_to_come / k_;
        const std::int64_t room =
            std::min(cursor.slot->gather_limit, expected + expected / 8 + 16) + cursor.slot->gather_spare;
        try {
            cursor.gathered->reserve(static_cast<std::size_t>(room));
            AdviseLargePages(cursor.gathered->data() + cursor.gathered->size(),
                             (cursor.gathered->capacity() - cursor.gathered->size()) * sizeof(float));
        } catch (const std::bad_alloc&) {
            StopGathering(cursor);
        }
    }
}

// The room just ahead of a gathered column, mapped a few megabytes at a time before its values
// arrive: page by page, as they arrive, the faults would cost several times as much.
void ColumnPass::PrefaultAhead(Cursor& cursor)
{
    const std::vector<float>& gathered = *cursor.gathered;
    if (cursor.prefaulted_array != gathered.data()) {
        cursor.prefaulted_array = gathered.data();
        cursor.prefaulted = gathered.size();
    }
    if (cursor.prefaulted >= gathered.size() + kPrefaultedAhead / 2)
        return;
    const std::size_t until = std::min(gathered.capacity(), gathered.size() + kPrefaultedAhead);
    if (until <= cursor.prefaulted)
        return;
    PrefaultPages(gathered.data() + cursor.prefaulted, (until - cursor.prefaulted) * sizeof(float));
    cursor.prefaulted = until;
}

void ColumnPass::ShortRowError(std::int64_t line, int missing)
{
    log_.Printf(kErrorLine, CP850("Lesefehler in der ASCII-Datei '%s' beim Einlesen von Zeile %d, Spalte %d.").c_str(),
                path_.c_str(), static_cast<int>(line), cursors_[static_cast<std::size_t>(missing)].slot->column);
}

void ColumnPass::TableEndsAt(std::int64_t line, int missing, std::int64_t resume, std::int64_t lines)
{
    ended_at_line_ = header_lines_ + line;
    ended_at_column_ = cursors_[static_cast<std::size_t>(missing)].slot->column;
    ended_resume_ = resume;
    ended_lines_ = lines;
}

bool ColumnPass::FullRowFollows()
{
    lines_.SeekTo(ended_resume_);
    TextLines::Line line;
    for (std::int64_t i = 0; i < ended_lines_; ++i)
        if (!lines_.Next(line))
            return false;
    while (lines_.Next(line)) {
        if (IsCommentLine(line) || IsBlankLine(line))
            continue;
        const std::vector<char> none(cursors_.size(), 0);
        const int count = static_cast<int>(cursors_.size());
        return ascii_row::ReadColumns(line.text, line.readable_end, {columns_.data(), none.data(), count},
                                      values_.data()) == count;
    }
    return false;
}

void ColumnPass::EndOfFileError(std::int64_t line)
{
    log_.Printf(kErrorLine, CP850("Lesefehler in der ASCII-Datei '%s' beim Einlesen der Zeile %d.").c_str(),
                path_.c_str(), static_cast<int>(line));
}

// One point of a column at or past its first row.
void ColumnPass::Take(Cursor& cursor, float value)
{
    if (cursor.until_next-- == 0) {
        cursor.until_next = k_ - 1;
        if (!count_mode_)
            *cursor.next++ = value;
        else if (cursor.gathered != nullptr)
            Gather(cursor, value);
    }
    ++cursor.taken;
}

// The tokens of one row for every cursor: kAsciiFailed when the row fails the pass; a row with
// too few tokens sets short_row (in count mode it ends the table).
int ColumnPass::ReadRow(const TextLines::Line& line, std::int64_t row, bool& short_row)
{
    // Only the tokens that are stored are converted; the others are only passed over.
    const std::size_t count = cursors_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Cursor& cursor = cursors_[i];
        const bool counts = row >= cursor.slot->first_row && (count_mode_ || cursor.taken != wanted_);
        convert_[i] = counts && cursor.until_next == 0 && (!count_mode_ || cursor.gathered != nullptr) ? 1 : 0;
    }
    const int found = ascii_row::ReadColumns(
        line.text, line.readable_end, {columns_.data(), convert_.data(), static_cast<int>(count)}, values_.data());
    if (found < static_cast<int>(count)) {
        short_row = true;
        if (count_mode_) {
            TableEndsAt(row + skipped_, found, lines_.Offset(), 0);
            return kAsciiOk;
        }
        ShortRowError(row + skipped_, found);
        return kAsciiFailed;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Cursor& cursor = cursors_[i];
        if (row >= cursor.slot->first_row && (count_mode_ || cursor.taken != wanted_))
            Take(cursor, values_[i]);
    }
    return kAsciiOk;
}

// The rows of a block for one cursor, as Take would pass them one by one.
void ColumnPass::TakeBlock(Cursor& cursor, const std::vector<float>& values, std::int64_t rows)
{
    if (!count_mode_)
        rows = std::min(rows, wanted_ - cursor.taken);
    if (rows <= 0)
        return;
    const std::int64_t first = cursor.until_next;
    cursor.taken += rows;
    if (first >= rows) {
        cursor.until_next = first - rows;
        return;
    }
    const std::int64_t stored = (rows - 1 - first) / k_ + 1;
    cursor.until_next = k_ - 1 - (rows - 1 - (first + (stored - 1) * k_));
    if (!count_mode_) {
        for (std::int64_t j = first; j < rows; j += k_)
            *cursor.next++ = values[static_cast<std::size_t>(j)];
        return;
    }
    if (cursor.gathered == nullptr)
        return;
    std::vector<float>& gathered = *cursor.gathered;
    // Gathering one by one would stop at the first value past the limit.
    if (static_cast<std::int64_t>(gathered.size()) + stored > cursor.slot->gather_limit) {
        StopGathering(cursor);
        return;
    }
    try {
        if (k_ == 1) {
            gathered.insert(gathered.end(), values.begin() + first, values.begin() + rows);
        } else {
            for (std::int64_t j = first; j < rows; j += k_)
                gathered.push_back(values[static_cast<std::size_t>(j)]);
        }
    } catch (const std::bad_alloc&) {
        StopGathering(cursor);
    }
}

// Threads for the rest of the table from the row just read, or 1 when they are not worth it.
int ColumnPass::Workers(std::int64_t row, std::int64_t last_row) const
{
    std::int64_t rest = lines_.Size() - lines_.Offset();
    if (!count_mode_) {
        // Only the rows still wanted, at the length of the lines so far.
        const std::int64_t line_bytes =
            std::max<std::int64_t>((lines_.Offset() - data_offset_) / std::max<std::int64_t>(row + skipped_, 1), 1);
        if (last_row - row < rest / line_bytes)
            rest = (last_row - row) * line_bytes;
    }
    if (rest <= 0 || rest < threading_.least_bytes)
        return 1;
    return threading_.workers > 0 ? threading_.workers : AvailableProcessors();
}

// The columns whose values the blocks bring: all of them unless the pass only counts.
std::vector<char> ColumnPass::BlockConversions() const
{
    std::vector<char> convert(cursors_.size());
    for (std::size_t i = 0; i < cursors_.size(); ++i)
        convert[i] = !count_mode_ || cursors_[i].gathered != nullptr ? 1 : 0;
    return convert;
}

// The blocks that next() gives, in file order, taken as ReadRow takes rows. kReadOn: a block
// could not be read (no memory for its values); read_on_from_ is where it begins.
template <class NextBlock>
BlocksEnd ColumnPass::TakeBlocks(NextBlock next, std::int64_t& row, std::int64_t last_row)
{
    while (true) {
        // While the next block is being read, the room its values will fill is mapped.
        for (Cursor& cursor : cursors_)
            if (cursor.gathered != nullptr)
                PrefaultAhead(cursor);
        const RowBlock* block = next();
        if (block == nullptr)
            break;
        if (block->failed) {
            read_on_from_ = block->begin;
            return BlocksEnd::kReadOn;
        }
        const std::int64_t rows = count_mode_ ? block->rows : std::min(block->rows, last_row - row);
        for (std::size_t i = 0; i < cursors_.size(); ++i)
            TakeBlock(cursors_[i], block->values[i], rows);
        row += rows;
        if (!count_mode_ && row == last_row)
            return BlocksEnd::kTableEnded;
        skipped_ += block->skipped;
        if (block->short_row) {
            if (count_mode_) {
                TableEndsAt(row + 1 + skipped_, block->missing, block->begin, block->rows + block->skipped + 1);
                return BlocksEnd::kTableEnded;
            }
            ShortRowError(row + 1 + skipped_, block->missing);
            return BlocksEnd::kFailed;
        }
    }
    if (!count_mode_) {
        EndOfFileError(row + skipped_);
        return BlocksEnd::kFailed;
    }
    return BlocksEnd::kTableEnded;
}

// The rest of the table in blocks read here, one after the other.
BlocksEnd ColumnPass::ReadBlocks(std::int64_t& row, std::int64_t last_row)
{
    // Small blocks: the block's columns are filled again and again in the same few pages, which
    // stay in the cache, instead of a first touch of new memory for every value.
    constexpr std::int64_t kBlockRows = 2048;
    const std::vector<char> convert = BlockConversions();
    RowBlock block;
    bool ended = false;
    const BlocksEnd end = TakeBlocks(
        [&]() -> const RowBlock* {
            if (ended)
                return nullptr;
            ReadRowBlock(lines_, columns_, convert, kBlockRows, block);
            ended = !block.failed && !block.short_row && block.rows < kBlockRows;
            return &block;
        },
        row, last_row);
    if (end == BlocksEnd::kReadOn)
        lines_.SeekTo(read_on_from_);
    return end;
}

// The rest of the table read by workers in blocks and taken here in order.
BlocksEnd ColumnPass::ReadSharedBlocks(int workers, std::int64_t& row, std::int64_t last_row)
{
    const std::int64_t rest = lines_.Size() - lines_.Offset();
    const std::int64_t block_bytes =
        threading_.block_bytes > 0 ? threading_.block_bytes
                                   : std::clamp(rest / (workers * kBlocksPerWorker), kSmallestBlock, kLargestBlock);
    BlocksEnd end = BlocksEnd::kReadOn;
    {
        RowBlocks blocks(lines_, lines_.Offset(), columns_, BlockConversions(), workers, block_bytes);
        if (!blocks.Started())
            return ReadBlocks(row, last_row);
        end = TakeBlocks([&blocks] { return blocks.Next(); }, row, last_row);
    }
    // The workers read the input no more once they have stopped.
    if (end == BlocksEnd::kReadOn)
        lines_.SeekTo(read_on_from_);
    return end;
}

int ColumnPass::Run()
{
    if (!SlotsUsable() || !SkipHeader())
        return kAsciiFailed;
    const std::int64_t last_row = wanted_ + first_max_ - 1;
    // Once every column has reached its first row, and the gathered ones have their room, the
    // rest of a large table can be shared among workers.
    std::int64_t share_from = std::max<std::int64_t>({first_max_, threading_.rows_alone, 1});
    TextLines::Line line;
    std::int64_t row = 0;
    while (count_mode_ || row < last_row) {
        if (!lines_.Next(line)) {
            if (count_mode_)
                break;
            EndOfFileError(row + skipped_);
            return kAsciiFailed;
        }
        if (IsCommentLine(line) || IsBlankLine(line)) {
            ++skipped_;
            continue;
        }
        ++row;
        if (row < first_min_)
            continue;
        bool short_row = false;
        if (ReadRow(line, row, short_row) != kAsciiOk)
            return kAsciiFailed;
        if (short_row) {
            --row; // the table ends before it
            break;
        }
        if (count_mode_ && row == kRowsBeforeEstimate)
            ReserveForRemainingRows(row + skipped_);
        if (row >= share_from && line.ended) {
            share_from = INT64_MAX;
            const int workers = Workers(row, last_row);
            const BlocksEnd end = workers > 1 ? ReadSharedBlocks(workers, row, last_row) : ReadBlocks(row, last_row);
            if (end == BlocksEnd::kFailed)
                return kAsciiFailed;
            if (end == BlocksEnd::kTableEnded)
                break;
        }
    }
    if (!count_mode_)
        return kAsciiOk;
    const std::int64_t available = row - first_max_ + 1;
    point_count_ = available > 0 ? static_cast<std::int32_t>(-std::min<std::int64_t>(available, INT32_MAX)) : 0;
    if (available > 0 && header_lines_ > 0 && Gathering() && !gathering_failed_)
        log_.Printf(kPlainLine, kHeaderSkipped.c_str(), header_lines_, path_.c_str());
    // The count ends at such a row as at the end of the file; when full rows follow it, the table
    // ended before its data did, and the user is told where.
    if (ended_at_line_ > 0 && FullRowFollows())
        log_.Printf(kNoticeLine, kTableEndsEarly.c_str(), path_.c_str(), static_cast<long long>(ended_at_line_),
                    ended_at_column_, static_cast<long long>(std::max<std::int64_t>(available, 0)));
    return kAsciiCounted;
}

} // namespace

int ReadAsciiColumnsFrom(TextLines& lines, std::span<AsciiSlot* const> selection, std::int32_t& point_count,
                         std::int64_t interval, LoadLog& log, const AsciiThreading& threading)
{
    if (selection.empty())
        return kAsciiFailed;
    ColumnPass pass(lines, selection, point_count, interval, log, threading);
    return pass.Run();
}
