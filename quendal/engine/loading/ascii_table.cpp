// ASCII table reading: line classes, tokens, the header search and one pass over a file.
#include "quendal/engine/loading/ascii_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/os2/codepage850.h"
#include "quendal/engine/loading/ascii_number.h"
#include "quendal/engine/support/data_paths.h"

namespace {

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
        log.Printf(kErrorLine, PathExists(path) ? kUnreadable.c_str() : kNotFound.c_str(), path.c_str());
        return kAsciiFailed;
    }
    return ReadAsciiColumnsFrom(lines, selection, point_count, interval, log);
}

int ReadAsciiColumnsFrom(TextLines& lines, std::span<AsciiSlot* const> selection, std::int32_t& point_count,
                         std::int64_t interval, LoadLog& log)
{
    if (selection.empty())
        return kAsciiFailed;
    const std::string& path = selection[0]->path;
    std::vector<AsciiSlot*> slots(selection.begin(), selection.end());
    std::stable_sort(slots.begin(), slots.end(),
                     [](const AsciiSlot* a, const AsciiSlot* b) { return a->column < b->column; });

    const std::int64_t k = std::max<std::int64_t>(interval, 1);
    const std::int64_t wanted = point_count < 0 ? -static_cast<std::int64_t>(point_count) : point_count;
    const bool count_mode = wanted == 0;
    std::int64_t first_max = 1;
    std::int64_t first_min = INT64_MAX;
    for (const AsciiSlot* slot : slots) {
        if (slot->column < 1 || slot->first_row < 1) {
            log.Printf(kErrorLine, CP850("Ungültige Spalte %d oder erste Zeile %d für die ASCII-Datei '%s'.").c_str(),
                       slot->column, slot->first_row, path.c_str());
            return kAsciiFailed;
        }
        if (!count_mode && static_cast<std::int64_t>(slot->values.size()) < (wanted + k - 1) / k)
            return kAsciiFailed;
        first_max = std::max<std::int64_t>(first_max, slot->first_row);
        first_min = std::min<std::int64_t>(first_min, slot->first_row);
    }
    const std::int64_t last_row = wanted + first_max - 1;

    const HeaderSearch header = FindHeader(lines, path, log);
    if (header.result != kAsciiOk)
        return header.result;
    if (header.header_lines > 0 && !count_mode)
        log.Printf(kPlainLine, CP850("Der %d-zeilige Header der ASCII-Datei '%s' wurde übersprungen.").c_str(),
                   header.header_lines, path.c_str());
    lines.Rewind();
    TextLines::Line line;
    for (int i = 0; i < header.header_lines; ++i)
        lines.Next(line);

    // Where each column stands; the interval is counted down, as a division per value is slow.
    struct Cursor {
        AsciiSlot* slot;
        std::int64_t taken = 0;      // points of the column passed so far, stored or not
        std::int64_t until_next = 0; // points to pass before the next one is stored
        float* next = nullptr;
    };
    std::vector<Cursor> cursors;
    for (AsciiSlot* slot : slots)
        cursors.push_back({slot, 0, 0, slot->values.data()});
    std::int64_t row = 0;
    std::int64_t last_complete_row = 0;
    std::int64_t skipped = 0; // comment and blank lines since the header
    while (count_mode || row < last_row) {
        if (!lines.Next(line)) {
            if (count_mode)
                break;
            log.Printf(kErrorLine, CP850("Lesefehler in der ASCII-Datei '%s' beim Einlesen der Zeile %d.").c_str(),
                       path.c_str(), static_cast<int>(row + skipped));
            return kAsciiFailed;
        }
        if (IsCommentLine(line) || IsBlankLine(line)) {
            ++skipped;
            continue;
        }
        ++row;
        if (row < first_min)
            continue;
        // Only the tokens that are stored are converted; the others are only passed over.
        std::size_t pos = 0;
        std::int32_t token_number = 0;
        TokenSpan token;
        bool short_row = false;
        for (Cursor& cursor : cursors) {
            const AsciiSlot& slot = *cursor.slot;
            while (token_number < slot.column) {
                if (!FindToken(line.text, pos, token)) {
                    short_row = true;
                    break;
                }
                ++token_number;
            }
            if (short_row) {
                if (count_mode)
                    break;
                log.Printf(kErrorLine,
                           CP850("Lesefehler in der ASCII-Datei '%s' beim Einlesen von Zeile %d, Spalte %d.").c_str(),
                           path.c_str(), static_cast<int>(row + skipped), slot.column);
                return kAsciiFailed;
            }
            if (count_mode || row < slot.first_row || cursor.taken == wanted)
                continue;
            if (cursor.until_next-- == 0) {
                *cursor.next++ = static_cast<float>(ValueOf(line.text, token));
                cursor.until_next = k - 1;
            }
            ++cursor.taken;
        }
        if (short_row)
            break;
        last_complete_row = row;
    }
    if (!count_mode)
        return kAsciiOk;
    const std::int64_t available = last_complete_row - first_max + 1;
    point_count = available > 0 ? static_cast<std::int32_t>(-std::min<std::int64_t>(available, INT32_MAX)) : 0;
    return kAsciiCounted;
}
