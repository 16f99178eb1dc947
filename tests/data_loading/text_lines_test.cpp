#include "quendal/engine/support/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

struct Read {
    std::vector<std::string> texts;
    std::vector<bool> ended;
};

Read AllLines(TextLines& lines)
{
    Read read;
    TextLines::Line line;
    while (lines.Next(line)) {
        read.texts.emplace_back(line.text);
        read.ended.push_back(line.ended);
    }
    return read;
}

} // namespace

TEST(TextLines, LineEndsAndTheLineLimit)
{
    const std::string longLine(2500, 'x');
    const struct {
        std::string bytes;
        std::vector<std::string> texts;
        std::vector<bool> ended;
    } cases[] = {
        {"a\nb\r\n\r\nc", {"a", "b", "", "c"}, {true, true, true, false}},
        {"a\rb\n", {"a\rb"}, {true}}, // a carriage return inside a line stays
        {"last\r", {"last"}, {false}},
        {longLine + "\nz\n", {longLine.substr(0, 1998), longLine.substr(1998), "z"}, {false, true, true}},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        TextLines fromFile;
        ASSERT_TRUE(fromFile.Open(folder.Write("t.txt", c.bytes)));
        const Read read = AllLines(fromFile);
        EXPECT_EQ(read.texts, c.texts);
        EXPECT_EQ(read.ended, c.ended);
        TextLines fromBytes;
        fromBytes.OpenBytes(c.bytes);
        EXPECT_EQ(AllLines(fromBytes).texts, c.texts);
    }
}

// Offset and size tell how far the lines reach; a rewind starts again at the first line, whether
// the buffer still holds it or has moved on through a file larger than itself.
TEST(TextLines, OffsetSizeAndRewind)
{
    TemporaryFolder folder;
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += std::to_string(i) + " 0.5\n";
    TextLines lines;
    ASSERT_TRUE(lines.Open(folder.Write("big.txt", bytes)));
    EXPECT_EQ(lines.Size(), static_cast<std::int64_t>(bytes.size()));
    TextLines::Line line;
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(lines.Next(line));
        EXPECT_EQ(line.text, "0 0.5");
        EXPECT_EQ(lines.Offset(), 6);
        ASSERT_TRUE(lines.Next(line));
        ASSERT_TRUE(lines.Rewind()); // from the buffer
        ASSERT_TRUE(lines.Next(line));
        EXPECT_EQ(line.text, "0 0.5");
        int count = 1;
        while (lines.Next(line))
            ++count;
        EXPECT_EQ(count, 300000);
        EXPECT_EQ(line.text, "299999 0.5");
        EXPECT_EQ(lines.Offset(), lines.Size());
        ASSERT_TRUE(lines.Rewind()); // from the file
    }
}

// A range of a file reads the lines that begin in it, beside the whole file's reader and by
// offset, so that several ranges can be read at once; a reader can go on from any line start.
TEST(TextLines, RangesOffsetsAndSeeking)
{
    TemporaryFolder folder;
    const std::string bytes = "a\nbb\r\nccc\n\ndddd";
    const std::string path = folder.Write("r.txt", bytes);
    TextLines from_file;
    ASSERT_TRUE(from_file.Open(path));
    TextLines from_bytes;
    from_bytes.OpenBytes(bytes);
    for (TextLines* source : {&from_file, &from_bytes}) {
        const struct {
            std::int64_t begin, end;
            std::vector<std::string> texts;
        } ranges[] = {
            {0, 2, {"a"}},
            {2, 10, {"bb", "ccc"}},
            {10, INT64_MAX, {"", "dddd"}},
            {6, 8, {"cc"}}, // a range that ends inside a line cuts it there
            {15, INT64_MAX, {}},
        };
        for (const auto& r : ranges) {
            TextLines range;
            range.OpenRange(*source, r.begin, r.end);
            EXPECT_EQ(AllLines(range).texts, r.texts) << r.begin;
        }
        char window[8] = {};
        EXPECT_EQ(source->ReadAt(3, window, sizeof window), 8U);
        EXPECT_EQ(std::string(window, 8), "b\r\nccc\n\n");
        EXPECT_EQ(source->ReadAt(13, window, sizeof window), 2U);
        EXPECT_EQ(source->ReadAt(20, window, sizeof window), 0U);

        TextLines::Line line;
        ASSERT_TRUE(source->Next(line));
        source->SeekTo(6);
        ASSERT_TRUE(source->Next(line));
        EXPECT_EQ(line.text, "ccc");
        EXPECT_EQ(source->Offset(), 10);
    }
}
