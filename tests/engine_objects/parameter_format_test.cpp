// The format test of parameter files, the graph blocks and the text/vector block.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "binary_fixture.h"
#include "quendal/engine/files/parameter_file.h"
#include "text_format_fixture.h"
#include "tests/common/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// Writes small binary and text parameter files into a temporary folder and checks what the opening
// function, the graph block reader and the annotation pair reader make of them.
// QUENDAL_OPEN_PARAMETER_FILE gets whole files, fills a CoordinateSystem and may hand back an open
// file that the test must close. The block tests open files that begin directly with the block,
// and successive reads continue at the file position the last one left. The ParameterChecks test
// needs no file: it spoils one field of a default record at a time and expects that field's name.
class ParameterFormat : public ::testing::Test {
protected:
    std::string Make(const std::string& name, const std::string& bytes) { return folder_.Write(name, bytes); }

    // Each test gets its own folder, since GoogleTest builds a new fixture object for every test.
    TemporaryFolder folder_;
};

TEST_F(ParameterFormat, CodesOfTheFormatTest)
{
    // With the height empty, the size line ends in a bare "[", so the header is complete in lines
    // but lacks a number. The "text no size" case expects code 5 for it.
    text_fixture::HeaderValues noSize;
    noSize.height = "";
    // The code and the open file are checked separately because neither follows from the other:
    // "2dp" and "3dp" return 10 and 4 with the file open, while "header only" returns 0 and leaves
    // no file.
    const struct {
        const char* name;
        std::string bytes;
        // With load 0 a binary file returns -1 and stays closed, whereas a text file is still
        // opened with code 0.
        int load, headerOnly;
        int expectCode, expectTextFormat;
        bool expectOpen;
    } cases[] = {
        {"bin", binary_fixture::CartesianFile(1, 0), 1, 0, 0, 0, true},
        {"2dp", "QUENDAL 2DP-FILE" + binary_fixture::CoordinateSystem(), 1, 0, 10, 0, true},
        {"3dp", "QUENDAL 3DP-FILE" + binary_fixture::CoordinateSystem(), 1, 0, 4, 0, true},
        {"bad tag", "QUENDAL XYZ-FILE" + binary_fixture::CoordinateSystem(), 1, 0, 3, 0, false},
        {"empty", "", 1, 0, 1, 0, false},
        {"tag only", "QUENDAL BIN-FILE", 1, 0, 1, 0, false},
        {"short tag", "QUENDAL", 1, 0, 1, 0, false},
        {"not reloaded", binary_fixture::CartesianFile(1, 0), 0, 0, -1, 0, false},
        {"header only", "QUENDAL 3DP-FILE", 1, 1, 0, 0, false},
        {"text", text_fixture::Header({}) + text_fixture::Block({}), 0, 0, 0, 1, true},
        {"text header only", "  ** alt\n", 1, 1, 0, 1, false},
        {"text short", "  ** alt\nzwei\n", 1, 0, 1, 1, false},
        {"text no size", text_fixture::Header(noSize), 1, 0, 5, 1, false},
        {"text mark then binary", "  **\n" + std::string(40, '\xFF'), 1, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        const std::string path = Make("f.bpr", c.bytes);
        CoordinateSystem cs;
        std::FILE* file = nullptr;
        // No case expects -7, so a path that returns without setting textFormat fails the check
        // below.
        int textFormat = -7;
        EXPECT_EQ(QUENDAL_OPEN_PARAMETER_FILE(cs, file, path.c_str(), textFormat, c.load, c.headerOnly), c.expectCode)
            << c.name;
        // The format is reported for failed reads too: "text short" gives code 1 together with
        // textFormat 1.
        EXPECT_EQ(textFormat, c.expectTextFormat) << c.name;
        EXPECT_EQ(file != nullptr, c.expectOpen) << c.name;
        // Cases that fail leave the pointer null, which fclose must not be given.
        if (file != nullptr)
            std::fclose(file);
    }
    CoordinateSystem cs;
    std::FILE* file = nullptr;
    int textFormat = 0;
    // A missing file has its own code, 2, apart from the 1 of a file that is empty or too short.
    EXPECT_EQ(QUENDAL_OPEN_PARAMETER_FILE(cs, file, (folder_ / "missing.bpr").c_str(), textFormat, 1, 0), 2);
    EXPECT_EQ(file, nullptr);
}

TEST_F(ParameterFormat, BinaryHeaderIsReadWithMinorCountsMended)
{
    const std::string path = Make("m.bpr", "QUENDAL BIN-FILE" + binary_fixture::CoordinateSystem(0.5F, 0));
    CoordinateSystem cs;
    // Set to 1 beforehand so that the 0 checked at the end must come from the load and not from
    // the starting value.
    cs.PLACE_LEGEND = 1;
    std::FILE* file = nullptr;
    int textFormat = 0;
    ASSERT_EQ(QUENDAL_OPEN_PARAMETER_FILE(cs, file, path.c_str(), textFormat, 1, 0), 0);
    std::fclose(file);
    EXPECT_EQ(cs.record.X_MINOR, 1);
    EXPECT_EQ(cs.record.AXIS_RATIO, 0.5F);
    EXPECT_STREQ(cs.record.TITLE, "Titel");
    EXPECT_EQ(cs.PLACE_LEGEND, 0);
}

TEST_F(ParameterFormat, TextFormatResetsTheLegendOnLoad)
{
    // A header without any graph block is enough for the opening to succeed.
    const std::string path = Make("t.prt", text_fixture::Header({}));
    CoordinateSystem cs;
    // The text header has no legend line, so these leftovers from an earlier plot would survive
    // unless the load itself sets position 0 and font 1.
    cs.record.LEGEND_POSITION = 3;
    cs.record.LEGEND_FONT = 5;
    std::FILE* file = nullptr;
    int textFormat = 0;
    ASSERT_EQ(QUENDAL_OPEN_PARAMETER_FILE(cs, file, path.c_str(), textFormat, 1, 0), 0);
    std::fclose(file);
    EXPECT_EQ(cs.record.LEGEND_POSITION, 0);
    EXPECT_EQ(cs.record.LEGEND_FONT, 1);
    EXPECT_EQ(cs.PLACE_LEGEND, 0);
}

TEST_F(ParameterFormat, BinaryGraphBlockMendsStepAndLineStyle)
{
    std::string record = binary_fixture::Graph("a.asc");
    binary_fixture::Put16(record, 1716, 0); // STEP
    // The symbol height: 2.0 is not kept by the reader but comes back as 0.0.
    binary_fixture::PutFloat(record, 1720, 2.0F);
    binary_fixture::Put16(record, 1724, 0); // LINE_STYLE
    // One whole record followed by its first 100 bytes, so that three reads in a row give Read,
    // Broken and End.
    const std::string path = Make("g.bin", record + record.substr(0, 100));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    Graph graph;
    // Cleared so that the 1 expected after the read shows that reading a block asks for the data
    // to be loaded again.
    graph.RELOAD = 0;
    EXPECT_EQ(QUENDAL_READ_GRAPH_BLOCK(graph, file, 0), GraphBlock::Read);
    EXPECT_EQ(graph.record.STEP, 1);
    EXPECT_EQ(graph.record.SYMBOL_HEIGHT, 0.0F);
    EXPECT_EQ(graph.record.LINE_STYLE, 1);
    EXPECT_EQ(graph.RELOAD, 1);
    EXPECT_STREQ(graph.record.Y_FILE, "a.asc");
    EXPECT_EQ(QUENDAL_READ_GRAPH_BLOCK(graph, file, 0), GraphBlock::Broken) << "the file ends inside the block";
    EXPECT_STREQ(graph.record.Y_FILE, "a.asc"); // a short block leaves the graph as it was
    // End rather than Broken: the failed read before it has used up the 100 leftover bytes.
    EXPECT_EQ(QUENDAL_READ_GRAPH_BLOCK(graph, file, 0), GraphBlock::End);
    std::fclose(file);
}

TEST_F(ParameterFormat, AnnotationPairsStopAt30AndAtTheEnd)
{
    const struct {
        const char* name;
        // The 12 bytes of "QUENDAL TEXT" come first, then texts and vectors in turn. "cut vector"
        // keeps those 12, the 544 of the first text and 20 of the vector's 28 bytes. "junk" holds
        // far more than 30 pairs, so its count of 30 comes from the limit and not from the file's
        // end.
        std::string block;
        AnnotationBlock expectResult;
        int expectCount;
    } cases[] = {
        {"two", binary_fixture::Annotations(2), AnnotationBlock::Complete, 2},
        {"thirty", binary_fixture::Annotations(30), AnnotationBlock::Complete, 30},
        {"junk", "QUENDAL TEXT" + std::string(80000, 'j'), AnnotationBlock::Complete, 30},
        {"text without vector", binary_fixture::Annotations(2) + binary_fixture::Text("x"), AnnotationBlock::Truncated,
         3},
        {"cut text", binary_fixture::Annotations(1) + std::string(100, 'c'), AnnotationBlock::Truncated, 1},
        {"cut vector", binary_fixture::Annotations(1).substr(0, 12 + 544 + 20), AnnotationBlock::Truncated, 1},
    };
    for (const auto& c : cases) {
        const std::string path = Make("a.bin", c.block);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        AddText texts[MAX_NR_OF_TEXTS];
        Vector vectors[MAX_NR_OF_TEXTS];
        // The first text has to be read before the pairs: ReadAnnotationPairs goes on behind it
        // and counts it, which is why a file cut inside the first vector still gives 1.
        ASSERT_EQ(texts[0].Read(file, 1), 0) << c.name;
        // Starts at -1 so that the check also proves that a truncated block sets the count.
        int count = -1;
        EXPECT_EQ(ReadAnnotationPairs(file, texts, vectors, count), c.expectResult) << c.name;
        EXPECT_EQ(count, c.expectCount) << c.name;
        std::fclose(file);
    }
}

TEST(ParameterChecks, ValuesThatWouldIndexTablesAreNamed)
{
    CoordinateSystemRecord cs;
    EXPECT_EQ(InvalidCoordinateSystemField(cs), nullptr);
    cs.AXIS_RATIO = -1.0F;
    EXPECT_STREQ(InvalidCoordinateSystemField(cs), "AXIS_RATIO");
    // NaN compares false with every number, so a plain "less than zero" test would let it pass.
    cs.AXIS_RATIO = std::numeric_limits<float>::quiet_NaN();
    EXPECT_STREQ(InvalidCoordinateSystemField(cs), "AXIS_RATIO");
    // The ratio is made valid again, otherwise its name would be returned instead of the font's.
    cs.AXIS_RATIO = 0.75F;
    cs.TITLE_FONT = 8;
    EXPECT_STREQ(InvalidCoordinateSystemField(cs), "TITLE_FONT");

    GraphDescriptor g;
    EXPECT_EQ(InvalidGraphField(g), nullptr);
    g.SYMBOL = 117; // numbered symbol 17
    EXPECT_EQ(InvalidGraphField(g), nullptr);
    // Rejected although the larger 117 was accepted: the valid symbols are not one unbroken range.
    g.SYMBOL = 18;
    EXPECT_STREQ(InvalidGraphField(g), "SYMBOL");
    g.SYMBOL = 1;
    g.COLOUR = 16;
    EXPECT_STREQ(InvalidGraphField(g), "COLOUR");
    g.COLOUR = 1;
    g.POINT_COUNT = -2'000'000'000;
    EXPECT_STREQ(InvalidGraphField(g), "POINT_COUNT");

    ZLegendRecord z;
    z.POSITION = 5;
    EXPECT_STREQ(InvalidZLegendField(z), "POSITION");
    AddTextRecord t;
    VectorRecord v;
    // The text and its vector are checked in one call; the vector keeps its defaults, so the name
    // returned is the text's.
    t.FONT = 0;
    EXPECT_STREQ(InvalidAnnotationField(t, v), "FONT");
}

} // namespace
