// A table shared among worker threads reads as one reader reads it: the same values, counts,
// results and lines, however the blocks cut it (down to a few bytes, so that cuts fall inside
// every kind of line: comments, blanks, CR LF ends, lines past the line limit, short rows).
#include "quendal/engine/loading/ascii_blocks.h"
#include "quendal/engine/loading/ascii_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "../test_support.h"

namespace {

struct TableShape {
    const char* name;
    int rows;
    bool header = false;
    bool crlf = false;
    int short_row = 0;      // a row of one number, or 0
    bool long_line = false; // one line of 3000 characters, read as several rows
    bool last_line_open = false;
};

// Rows "i y z" with comment and blank lines between them and number forms of every kind.
std::string MakeTable(const TableShape& shape)
{
    const std::string end = shape.crlf ? "\r\n" : "\n";
    std::string text = shape.header ? "Messung" + end + "Kanal Wert" + end : "";
    const char* forms[] = {"%d %.6g %.3e", "%d,%.6g;x %.1f", "+%d\t%.6g  -%.2e", "%d %.17g .%d"};
    for (int i = 1; i <= shape.rows; ++i) {
        if (i % 37 == 0)
            text += "# note " + std::to_string(i) + end;
        if (i % 53 == 0)
            text += end;
        if (i == shape.short_row) {
            text += std::to_string(i) + end;
            continue;
        }
        if (shape.long_line && i == shape.rows / 2) {
            std::string line;
            for (int j = 0; line.size() < 3000; ++j)
                line += std::to_string(j % 97) + " ";
            text += line + end;
            continue;
        }
        char row[128];
        const char* form = forms[(i / 7) % 4];
        std::snprintf(row, sizeof row, form, i, 1.0 / i - 0.25, i * 1e-3 * (i % 2 ? 1 : -1));
        text += row;
        if (i < shape.rows || !shape.last_line_open)
            text += end;
    }
    return text;
}

struct Read : Columns {
    std::vector<std::vector<float>> gathered;
    std::vector<std::string> lines;
};

struct Selection {
    std::vector<std::pair<int, int>> columns; // column, first row
    std::int32_t count;
    int interval;
};

Read ReadTable(TextLines& lines, const std::string& path, const Selection& selection, const AsciiThreading& threading)
{
    const std::size_t length =
        selection.count == 0 ? 0 : (std::abs(selection.count) + selection.interval - 1) / selection.interval;
    const std::size_t n = selection.columns.size();
    Read read{{0, selection.count, std::vector<std::vector<float>>(n, std::vector<float>(length, -999.0F))},
              std::vector<std::vector<float>>(n),
              {}};
    std::vector<AsciiSlot> slots(n);
    std::vector<AsciiSlot*> chosen;
    for (std::size_t i = 0; i < n; ++i) {
        slots[i] = AsciiSlot{
            path, read.values[i], selection.columns[i].first, selection.columns[i].second, &read.gathered[i], 1 << 20};
        chosen.push_back(&slots[i]);
    }
    RecordingLog log;
    read.result = ReadAsciiColumnsFrom(lines, chosen, read.count, selection.interval, log, threading);
    read.lines = log.Lines();
    return read;
}

// Values as their bit patterns: a token that forms no number reads as NaN, equal to itself so.
std::vector<std::vector<std::uint32_t>> Bits(const std::vector<std::vector<float>>& columns)
{
    std::vector<std::vector<std::uint32_t>> bits;
    for (const std::vector<float>& column : columns) {
        bits.emplace_back();
        for (float v : column)
            bits.back().push_back(std::bit_cast<std::uint32_t>(v));
    }
    return bits;
}

void ExpectSame(const Read& alone, const Read& shared, const std::string& what)
{
    EXPECT_EQ(shared.result, alone.result) << what;
    EXPECT_EQ(shared.count, alone.count) << what;
    EXPECT_EQ(Bits(shared.values), Bits(alone.values)) << what;
    EXPECT_EQ(Bits(shared.gathered), Bits(alone.gathered)) << what;
    EXPECT_EQ(shared.lines, alone.lines) << what;
}

const TableShape kShapes[] = {
    {"plain", 3000},
    {"header, CR LF, open last line", 3000, true, true, 0, false, true},
    {"short row", 3000, false, false, 2100},
    {"short row late, header", 3000, true, false, 2990},
    {"long line", 3000, false, true, 0, true},
};

const Selection kSelections[] = {
    {{{2, 1}, {1, 1}}, 0, 1},             // the loader's count: y and x gathered
    {{{2, 1}, {1, 1}}, -2900, 1},         // a known count
    {{{3, 1}, {1, 5}}, 0, 3},             // first rows apart, every third point
    {{{2, 4}, {2, 1}, {3, 2}}, -2500, 2}, // one column twice
    {{{2, 1}}, 4000, 1},                  // more rows wanted than the table holds
    {{{4, 1}}, 0, 1},                     // a column some rows lack
};

} // namespace

TEST(AsciiBlocks, SharedReadingGivesWhatOneReaderGives)
{
    TemporaryFolder folder;
    for (const TableShape& shape : kShapes) {
        const std::string text = MakeTable(shape);
        const std::string path = folder.Write("table.asc", text);
        for (const Selection& selection : kSelections) {
            TextLines alone_lines;
            ASSERT_TRUE(alone_lines.Open(path));
            // Every row read as a line of its own: the reading of whole blocks at a time is checked
            // against it.
            const Read alone = ReadTable(alone_lines, path, selection, {.workers = 1, .rows_alone = INT64_MAX});
            TextLines in_blocks;
            ASSERT_TRUE(in_blocks.Open(path));
            ExpectSame(alone, ReadTable(in_blocks, path, selection, {.workers = 1, .rows_alone = 10}),
                       std::string(shape.name) + ", blocks read by the pass");
            for (std::int64_t block : {1, 7, 100, 4096}) {
                const AsciiThreading threading{.workers = 3, .rows_alone = 10, .least_bytes = 0, .block_bytes = block};
                const std::string what = std::string(shape.name) + ", " + std::to_string(selection.columns.size()) +
                                         " columns, count " + std::to_string(selection.count) + ", blocks of " +
                                         std::to_string(block);
                TextLines from_file;
                ASSERT_TRUE(from_file.Open(path));
                ExpectSame(alone, ReadTable(from_file, path, selection, threading), what + ", file");
                TextLines from_bytes;
                from_bytes.OpenBytes(text);
                ExpectSame(alone, ReadTable(from_bytes, path, selection, threading), what + ", bytes");
            }
        }
    }
}

// The blocks cover every line once, in order, wherever the cuts fall.
TEST(AsciiBlocks, BlocksComeInFileOrder)
{
    std::string text;
    std::vector<float> expected;
    for (int i = 0; i < 5000; ++i) {
        text += i % 11 == 0 ? "# c\n" : "";
        text += std::to_string(i) + " " + std::to_string(i % 13) + (i % 3 ? "\n" : "\r\n");
        expected.push_back(static_cast<float>(i % 13));
    }
    text += "7";
    TextLines source;
    source.OpenBytes(text);
    for (int workers : {2, 5}) {
        for (std::int64_t block : {1, 3, 64, 10000}) {
            RowBlocks blocks(source, 0, {1, 2}, {0, 1}, workers, block);
            ASSERT_TRUE(blocks.Started());
            std::vector<float> values;
            std::int64_t rows = 0, skipped = 0;
            bool ended_short = false;
            while (const RowBlock* b = blocks.Next()) {
                EXPECT_FALSE(ended_short) << "a block after the short row";
                values.insert(values.end(), b->values[1].begin(), b->values[1].end());
                EXPECT_TRUE(b->values[0].empty()); // not converted
                rows += b->rows;
                skipped += b->skipped;
                if (b->short_row) {
                    EXPECT_EQ(b->missing, 1);
                    ended_short = true;
                }
            }
            EXPECT_TRUE(ended_short);
            EXPECT_EQ(rows, 5000);
            EXPECT_EQ(skipped, 455);
            EXPECT_EQ(values, expected) << workers << " workers, blocks of " << block;
        }
    }
}

// Stopping while workers still read (a table read only in part) leaves no thread behind.
TEST(AsciiBlocks, StoppingEarlyEndsTheWorkers)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i) + "\n";
    TextLines source;
    source.OpenBytes(text);
    for (int taken = 0; taken < 3; ++taken) {
        RowBlocks blocks(source, 0, {1}, {1}, 4, 16);
        ASSERT_TRUE(blocks.Started());
        for (int i = 0; i < taken; ++i)
            ASSERT_NE(blocks.Next(), nullptr);
    }
}
