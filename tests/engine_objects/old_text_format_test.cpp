// The old text parameter format: header, graph blocks with their clamps, label markup.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/files/old_text_format.h"
#include "quendal/engine/files/parameter_file.h"
#include "text_format_fixture.h"

namespace {

using text_fixture::Block;
using text_fixture::Header;
using text_fixture::Write;

// Feeds hand-built text to the readers of the old format and checks the records they fill. Markup
// is converted in place in a bounded buffer; headers and graph blocks go through a temporary file,
// because the readers take an open stream and continue from its current position. A header is read
// after its first three lines have been consumed, while each block call takes up the next block.
// Out-of-range numbers are clamped or replaced, whereas a missing line or unusable size is
// returned as a result code.
std::string Converted(const char* text, std::size_t size = 100)
{
    std::vector<char> buffer(size + 8, '\0');
    std::strncpy(buffer.data(), text, size - 1);
    QUENDAL_CONVERT_TEXT_MARKUP(buffer.data(), size);
    return buffer.data();
}

TEST(TextMarkup, Conversions)
{
    // An opening bracket becomes #u and a closing one #d, but a bracket at the very start stays as
    // it is, and @ keeps the next character literal. The string with \xCA is written in pieces
    // because the letters a and b are hex digits and would otherwise be swallowed by the escape.
    const struct {
        const char* in;
        std::string out;
    } cases[] = {
        {"x[2]", "x#u2#d"},
        {"[2]", "[2#d"},
        {"a@[b", "a[b"},
        {"a@@b", "a@b"},
        {"\xC8R\xC9i", "#frR#fii"},
        {"\xCA"
         "a\xCB"
         "b",
         "#ga#gb"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Converted(c.in), c.out) << c.in;
}

// The size includes the terminating zero, so size 8 leaves 7 characters: "a#ub#uc" fits exactly
// and the rest is dropped. With size 6 the second code is cut in its middle.
TEST(TextMarkup, NeverGrowsPastItsRoom)
{
    EXPECT_EQ(Converted("a[b[c[d", 8), "a#ub#uc");
    EXPECT_EQ(Converted("\xC8\xC8\xC8\xC8", 6), "#fr#f");
    std::string full(99, '[');
    const std::string out = Converted(full.c_str());
    // The first bracket stays one character and the following ones double: 1 + 49 * 2 = 99, so the
    // remaining 49 brackets find no room.
    EXPECT_EQ(out.size(), 99U);
    EXPECT_EQ(out.substr(0, 5), "[#u#u");
}

// Owns the stream: closing it also removes the temporary file. Do not copy it, since both copies
// would close the same stream.
struct TextFile {
    explicit TextFile(const std::string& text) : file(std::tmpfile()) { Write(file, text); }
    ~TextFile() { std::fclose(file); }
    std::FILE* file;
};

// The header after its first three lines, as the format test leaves the file.
int ReadHeader(CoordinateSystem& cs, const std::string& text)
{
    TextFile f(text);
    std::string line;
    for (int i = 0; i < 3; ++i)
        ReadTextLine(f.file, line);
    return QUENDAL_READ_TEXT_COORDINATE_SYSTEM(cs, f.file);
}

// The ratio is height divided by width, limited to 0.75: 8/10 gives 0.75 and 6/10 gives 0.6.
// Missing or negative sizes are refused, and so is 1e38 over 1e-40, whose quotient is too large
// for a float.
TEST(TextHeader, SizeGivesTheAxisRatio)
{
    const struct {
        const char* width;
        const char* height;
        int expectResult;
        float expectRatio;
    } cases[] = {
        {"10", "8", kTextHeaderOk, 0.75F},      {"10", "6", kTextHeaderOk, 0.6F},
        {"10", "", kTextHeaderBadSize, 0.0F},   {"", "8", kTextHeaderBadSize, 0.0F},
        {"-10", "8", kTextHeaderBadSize, 0.0F}, {"1e-40", "1e38", kTextHeaderBadSize, 0.0F},
    };
    for (const auto& c : cases) {
        text_fixture::HeaderValues values;
        values.width = c.width;
        values.height = c.height;
        CoordinateSystem cs;
        // A preset that no row expects as a result shows that a refused size leaves the old ratio
        // untouched.
        cs.record.AXIS_RATIO = 0.5F;
        EXPECT_EQ(ReadHeader(cs, Header(values)), c.expectResult) << c.width << "x" << c.height;
        if (c.expectResult == kTextHeaderOk)
            EXPECT_FLOAT_EQ(cs.record.AXIS_RATIO, c.expectRatio);
        else
            EXPECT_EQ(cs.record.AXIS_RATIO, 0.5F);
    }
}

// Background 22 is replaced by 1 and the 60-character label is cut to 45. The font entries are
// numbers, label and title in that order; [1 and [2 are stored as 2 and 3.
TEST(TextHeader, ValuesLabelsAndClamps)
{
    text_fixture::HeaderValues values;
    values.background = "22";
    values.title = "x[2]";
    values.xLabel = std::string(60, 'x');
    values.fonts = "[0 [1 [2";
    CoordinateSystem cs;
    ASSERT_EQ(ReadHeader(cs, Header(values)), kTextHeaderOk);
    const CoordinateSystemRecord& r = cs.record;
    EXPECT_EQ(r.BACKGROUND_COLOUR, 1);
    EXPECT_EQ(r.FOREGROUND_COLOUR, 0);
    EXPECT_STREQ(r.TITLE, "x#u2#d");
    EXPECT_EQ(std::string(r.X_LABEL), std::string(45, 'x'));
    EXPECT_EQ(r.X_MAX, 10.0F);
    EXPECT_EQ(r.X_MINOR, 1); // 0 in the file
    EXPECT_EQ(r.Y_MINOR, 3);
    EXPECT_EQ(r.X_DECIMALS, 4); // 1 in the file
    EXPECT_EQ(r.Y_DECIMALS, 2);
    // The size in the file is scaled by 20/7, so 0.7 becomes about 2.
    EXPECT_FLOAT_EQ(r.LABEL_FONT_SIZE, 0.7F * 20.0F / 7.0F);
    EXPECT_EQ(r.NUMBERS_FONT, 1); // 0 in the file is no font code
    EXPECT_EQ(r.LABEL_FONT, 2);
    EXPECT_EQ(r.TITLE_FONT, 3);
}

TEST(TextHeader, AMissingLineIsReported)
{
    std::string header = Header({});
    // The search starts before the final line break, finds the one ahead of the last line and
    // keeps it, so the last line goes as a whole.
    header.resize(header.rfind('\n', header.size() - 2) + 1); // drop line 17
    CoordinateSystem cs;
    EXPECT_EQ(ReadHeader(cs, header), kTextHeaderLineMissing);
}

// Opens a new file for each call, so it suits single blocks; a test of consecutive blocks has to
// keep one TextFile open.
GraphBlock ReadBlock(Graph& graph, const std::string& text)
{
    TextFile f(text);
    return QUENDAL_READ_GRAPH_BLOCK_TEXT(graph, f.file);
}

TEST(TextGraphBlock, ReadsFieldsAndClamps)
{
    text_fixture::BlockValues values;
    values.yFile = "daten.asc";
    values.yFactor = "2.5";
    values.yOffset = "1";
    values.xFactor = "0";
    values.xOffset = "7";
    values.lineStyle = "14";
    values.lineWidth = "5";
    values.symbol = "40";
    values.step = "0";
    Graph graph;
    graph.SetDefaults(false, false, false, 0);
    // The old directory and the cleared RELOAD show that reading a block resets the one and sets
    // the other, even for a graph already in use.
    std::strcpy(graph.record.Y_DIRECTORY, "/alt/");
    graph.RELOAD = 0;
    ASSERT_EQ(ReadBlock(graph, Block(values)), GraphBlock::Read);
    const GraphDescriptor& r = graph.record;
    EXPECT_STREQ(r.Y_FILE, "daten.asc");
    EXPECT_EQ(r.Y_FACTOR, 2.5F);
    EXPECT_EQ(r.Y_OFFSET, 1.0F);
    EXPECT_EQ(r.X_FACTOR, 1.0F); // factor 0: 1 and offset 0
    EXPECT_EQ(r.X_OFFSET, 0.0F);
    EXPECT_EQ(r.Y_FIRST_RECORD, 2);
    EXPECT_EQ(r.POINT_COUNT, 0);
    EXPECT_EQ(r.LINE_STYLE, 5);
    EXPECT_EQ(r.LINE_WIDTH, 7);
    EXPECT_EQ(r.SYMBOL, 12);
    EXPECT_EQ(r.STEP, 1);
    EXPECT_EQ(r.SYMBOL_HEIGHT, 0.0F);
    EXPECT_EQ(r.X_TYPE, 3); // ASCII y
    EXPECT_EQ(r.TRANSFORM, 1);
    EXPECT_EQ(r.BLOCK_SIZE, 512);
    EXPECT_STREQ(r.Y_DIRECTORY, "");
    EXPECT_EQ(graph.RELOAD, 1);
}

// The width grows by 2 and is at least 3: 0 and 1 both give 3, 9 gives 11. Style 8 is kept and 14
// becomes 5, while 0, -5 and 30 fall back to 1.
TEST(TextGraphBlock, LineStyleAndWidthClamps)
{
    const struct {
        const char* style;
        const char* width;
        int expectStyle, expectWidth;
    } cases[] = {{"0", "0", 1, 3}, {"14", "5", 5, 7}, {"8", "1", 9 - 1, 3}, {"30", "9", 1, 11}, {"-5", "2", 1, 4}};
    for (const auto& c : cases) {
        text_fixture::BlockValues values;
        values.lineStyle = c.style;
        values.lineWidth = c.width;
        Graph graph;
        ASSERT_EQ(ReadBlock(graph, Block(values)), GraphBlock::Read);
        EXPECT_EQ(graph.record.LINE_STYLE, c.expectStyle) << c.style;
        EXPECT_EQ(graph.record.LINE_WIDTH, c.expectWidth) << c.width;
    }
}

TEST(TextGraphBlock, EmptyBlockEndAndMissingLines)
{
    text_fixture::BlockValues empty;
    empty.emptyBlock = true;
    Graph graph;
    // Both blocks share one stream: an empty block must still be consumed completely, or the
    // second call would start inside it. The third call finds the end of the file without an end
    // mark.
    TextFile two(Block(empty) + Block({}));
    EXPECT_EQ(QUENDAL_READ_GRAPH_BLOCK_TEXT(graph, two.file), GraphBlock::Empty);
    EXPECT_EQ(QUENDAL_READ_GRAPH_BLOCK_TEXT(graph, two.file), GraphBlock::Read);
    EXPECT_EQ(QUENDAL_READ_GRAPH_BLOCK_TEXT(graph, two.file), GraphBlock::Broken);

    // The dashes end the list only if nothing follows; with further lines they count as the start
    // of a block that is too short.
    EXPECT_EQ(ReadBlock(graph, "----\n"), GraphBlock::End);
    EXPECT_EQ(ReadBlock(graph, "----\n\n\n"), GraphBlock::Broken);
    std::string cut = Block({});
    // Cuts back to a line break, so what remains are whole lines, just too few of them.
    cut.resize(cut.size() - 3);
    cut.resize(cut.rfind('\n') + 1);
    EXPECT_EQ(ReadBlock(graph, cut), GraphBlock::Broken);
}

// 21 lines are enough for a complete block. A factor read as 0 becomes 1, as it does for a factor
// written as 0.
TEST(TextGraphBlock, ShortLinesAndLongLinesStayBounded)
{
    // Every line shorter than its columns: names empty, values 0, nothing read past a line.
    std::string shortLines;
    for (int i = 0; i < 21; ++i)
        shortLines += "x\n";
    Graph graph;
    EXPECT_EQ(ReadBlock(graph, shortLines), GraphBlock::Read);
    EXPECT_STREQ(graph.record.Y_FILE, "");
    EXPECT_EQ(graph.record.Y_FACTOR, 1.0F);

    // A line far beyond 199 characters does not shift the lines after it.
    text_fixture::BlockValues values;
    values.yFile = "lang.asc";
    std::string block = Block(values);
    // The filler lengthens the first line. Its excess must be read away up to the line break, or
    // every later field would come from the wrong line.
    block.insert(block.find('\n'), std::string(1000, '#'));
    EXPECT_EQ(ReadBlock(graph, block), GraphBlock::Read);
    EXPECT_STREQ(graph.record.Y_FILE, "lang.asc");
}

} // namespace
