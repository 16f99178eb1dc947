// ASCII table reading: line classes, tokens, the header search and one pass over a file.
#include "quendal/engine/loading/ascii_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/os2/codepage850.h"
#include "quendal/engine/loading/ascii_number.h"
#include "quendal/engine/support/data_paths.h"

namespace {

constexpr auto kHeaderSkipped = CP850("Der %d-zeilige Header der ASCII-Datei '%s' wurde übersprungen.");
constexpr int kHeaderSearchLines = 25;
constexpr int kNumericRun = 4;

enum CharClass : unsigned char { kSeparator = 0, kTokenStart = 1, kTokenPart = 2 };

constexpr std::array<unsigned char, 256> MakeCharClasses()
{
    std::array<unsigned char, 256> classes{};
    for (char c : std::string_view("+-.0123456789"))
        classes[static_cast<unsigned char>(c)] = kTokenStart | kTokenPart;
    classes['e'] = classes['E'] = kTokenPart;
    return classes;
}
constexpr std::array<unsigned char, 256> kCharClasses = MakeCharClasses();

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

bool IsCommentLine(const TextLines::Line& line) { return !line.text.empty() && line.text[0] == '#'; }

bool IsBlankLine(const TextLines::Line& line) { return line.text.empty(); }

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

namespace {

struct TokenSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The boundaries of the next token at or after pos; false when the row has no further token.
bool FindToken(std::string_view text, std::size_t& pos, TokenSpan& token)
{
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t i = pos;
    while (i < size && !(kCharClasses[static_cast<unsigned char>(data[i])] & kTokenStart))
        ++i;
    if (i >= size) {
        pos = size;
        return false;
    }
    std::size_t end = i + 1;
    while (end < size && (kCharClasses[static_cast<unsigned char>(data[end])] & kTokenPart))
        ++end;
    token = {i, end};
    pos = end;
    return true;
}

double ValueOf(std::string_view text, const TokenSpan& token)
{
    return AsciiTokenValue(text.data() + token.begin, text.data() + token.end);
}

} // namespace

bool NextToken(std::string_view text, std::size_t& pos, double& value)
{
    TokenSpan token;
    if (!FindToken(text, pos, token))
        return false;
    value = ValueOf(text, token);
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
    std::int64_t taken = 0;                 // points of the column passed so far, stored or not
    std::int64_t until_next = 0;            // points to pass before the next one is stored
    float* next = nullptr;                  // where the next value goes, when the count is known
    std::vector<float>* gathered = nullptr; // where it goes in count mode, or null
};

// Gathered columns get room for the rows still to come once this many rows show their length.
constexpr std::int64_t kRowsBeforeEstimate = 1024;

// One pass over a table for the columns of a selection.
class ColumnPass {
public:
    ColumnPass(TextLines& lines, std::span<AsciiSlot* const> selection, std::int32_t& point_count,
               std::int64_t interval, LoadLog& log)
        : lines_(lines), path_(selection[0]->path), point_count_(point_count), log_(log),
          k_(std::max<std::int64_t>(interval, 1)),
          wanted_(point_count < 0 ? -static_cast<std::int64_t>(point_count) : point_count), count_mode_(wanted_ == 0)
    {
        std::vector<AsciiSlot*> slots(selection.begin(), selection.end());
        std::stable_sort(slots.begin(), slots.end(),
                         [](const AsciiSlot* a, const AsciiSlot* b) { return a->column < b->column; });
        for (AsciiSlot* slot : slots) {
            cursors_.push_back({slot, 0, 0, slot->values.data(), count_mode_ ? slot->gathered : nullptr});
            if (cursors_.back().gathered != nullptr)
                cursors_.back().gathered->clear();
        }
    }
    int Run();

private:
    bool SlotsUsable();
    bool SkipHeader();
    int ReadRow(std::string_view text, std::int64_t row, bool& short_row);
    void Gather(Cursor& cursor, float value);
    void StopGathering(Cursor& cursor);
    void ReserveForRemainingRows(std::int64_t rows_read);
    bool Gathering() const
    {
        return std::any_of(cursors_.begin(), cursors_.end(), [](const Cursor& c) { return c.gathered != nullptr; });
    }

    TextLines& lines_;
    const std::string& path_;
    std::int32_t& point_count_;
    LoadLog& log_;
    const std::int64_t k_;
    const std::int64_t wanted_;
    const bool count_mode_;
    std::vector<Cursor> cursors_;
    std::int64_t first_max_ = 1;
    std::int64_t first_min_ = INT64_MAX;
    int header_lines_ = 0;
    bool gathering_failed_ = false;
    std::int64_t data_offset_ = 0; // where the rows begin in the input
    std::int64_t skipped_ = 0;     // comment and blank lines since the header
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
        const std::int64_t room = std::min(cursor.slot->gather_limit, expected + expected / 8 + 16);
        try {
            cursor.gathered->reserve(static_cast<std::size_t>(room));
        } catch (const std::bad_alloc&) {
            StopGathering(cursor);
        }
    }
}

// The tokens of one row for every cursor: kAsciiFailed when the row fails the pass; a row with
// too few tokens sets short_row (in count mode it ends the table).
int ColumnPass::ReadRow(std::string_view text, std::int64_t row, bool& short_row)
{
    // Only the tokens that are stored are converted; the others are only passed over.
    std::size_t pos = 0;
    std::int32_t token_number = 0;
    TokenSpan token;
    for (Cursor& cursor : cursors_) {
        const AsciiSlot& slot = *cursor.slot;
        while (token_number < slot.column) {
            if (!FindToken(text, pos, token)) {
                short_row = true;
                if (count_mode_)
                    return kAsciiOk;
                log_.Printf(kErrorLine,
                            CP850("Lesefehler in der ASCII-Datei '%s' beim Einlesen von Zeile %d, Spalte %d.").c_str(),
                            path_.c_str(), static_cast<int>(row + skipped_), slot.column);
                return kAsciiFailed;
            }
            ++token_number;
        }
        if (row < slot.first_row || (!count_mode_ && cursor.taken == wanted_))
            continue;
        if (cursor.until_next-- == 0) {
            cursor.until_next = k_ - 1;
            if (!count_mode_)
                *cursor.next++ = static_cast<float>(ValueOf(text, token));
            else if (cursor.gathered != nullptr)
                Gather(cursor, static_cast<float>(ValueOf(text, token)));
        }
        ++cursor.taken;
    }
    return kAsciiOk;
}

int ColumnPass::Run()
{
    if (!SlotsUsable() || !SkipHeader())
        return kAsciiFailed;
    const std::int64_t last_row = wanted_ + first_max_ - 1;
    TextLines::Line line;
    std::int64_t row = 0;
    std::int64_t last_complete_row = 0;
    while (count_mode_ || row < last_row) {
        if (!lines_.Next(line)) {
            if (count_mode_)
                break;
            log_.Printf(kErrorLine, CP850("Lesefehler in der ASCII-Datei '%s' beim Einlesen der Zeile %d.").c_str(),
                        path_.c_str(), static_cast<int>(row + skipped_));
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
        if (ReadRow(line.text, row, short_row) != kAsciiOk)
            return kAsciiFailed;
        if (short_row)
            break;
        last_complete_row = row;
        if (count_mode_ && row == kRowsBeforeEstimate)
            ReserveForRemainingRows(row + skipped_);
    }
    if (!count_mode_)
        return kAsciiOk;
    const std::int64_t available = last_complete_row - first_max_ + 1;
    point_count_ = available > 0 ? static_cast<std::int32_t>(-std::min<std::int64_t>(available, INT32_MAX)) : 0;
    if (available > 0 && header_lines_ > 0 && Gathering() && !gathering_failed_)
        log_.Printf(kPlainLine, kHeaderSkipped.c_str(), header_lines_, path_.c_str());
    return kAsciiCounted;
}

} // namespace

int ReadAsciiColumnsFrom(TextLines& lines, std::span<AsciiSlot* const> selection, std::int32_t& point_count,
                         std::int64_t interval, LoadLog& log)
{
    if (selection.empty())
        return kAsciiFailed;
    ColumnPass pass(lines, selection, point_count, interval, log);
    return pass.Run();
}
