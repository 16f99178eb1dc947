/*
 * Loads graphs through QUENDAL_LOAD_GRAPH_DATA from binary files, ASCII tables and a shared memory
 * block, and checks the arrays, the settings written back and the logged messages. Use resets the
 * graph and names its y file, so it has to come first; the test then sets fields of graph.record,
 * and Load does the work. A later load reads again after MarkForReload, while with RELOAD at 0 it
 * works on the values the graph already holds. Graph and log live for the whole test, so messages
 * of earlier loads stay until they are cleared.
 */
#include "quendal/engine/loading/graph_data.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>

#include "platform/os2/codepage850.h"
#include "platform/os2/shared_memory.h"
#include "quendal/engine/loading/display_transform.h"
#include "quendal/engine/loading/graph_sources.h"
#include "test_support.h"

namespace {

// googletest makes a new object of this class for each test, so the tests share neither files nor
// settings nor log entries.
class GraphLoading : public ::testing::Test {
protected:
    // A graph whose y data is the named file of the temporary folder.
    Graph& Use(const std::string& name, std::int16_t y_type)
    {
        graph.SetDefaults(false, false, false, 2);
        // A graph with data still to be loaded: success turns this into 1, a failed load leaves
        // -1, and 0 makes the load return without reading.
        graph.HAS_DATA = -1;
        CopyText(graph.record.Y_DIRECTORY, folder.File(""));
        CopyText(graph.record.Y_FILE, name);
        graph.record.Y_TYPE = y_type;
        graph.record.BLOCK_SIZE = 4; // small fixtures are files of one-element records
        return graph;
    }
    void UseErrorFile(const std::string& name)
    {
        graph.record.ERROR_BARS = 1;
        CopyText(graph.record.ERROR_DIRECTORY, folder.File(""));
        CopyText(graph.record.ERROR_FILE, name);
    }
    template <std::size_t N>
    static void CopyText(char (&field)[N], const std::string& text)
    {
        std::snprintf(field, N, "%s", text.c_str());
    }
    std::vector<float> Shown(const std::vector<float>& values) const
    {
        return std::vector<float>(values.begin(), values.begin() + graph.ArrayLength());
    }
    int Load() { return QUENDAL_LOAD_GRAPH_DATA(graph, log); }

    TemporaryFolder folder;
    Graph graph;
    RecordingLog log;
};

std::string Floats(std::initializer_list<float> values)
{
    ByteImage image;
    std::size_t offset = 0;
    for (float v : values) {
        image.Put(offset, v);
        offset += 4;
    }
    return image.bytes;
}

} // namespace

TEST_F(GraphLoading, AutomaticCountAndBlockSize)
{
    // 4096 bytes of 4-byte values give 1024 points, less the 10 skipped when starting at element
    // 11; 1000 bytes of 2-byte values give 500. Counts found this way are stored negative. The
    // block sizes 2048 and 8 are powers of two that divide the file size.
    const struct {
        std::size_t bytes;
        std::int16_t type;
        std::int32_t first_element;
        std::int32_t count;
        std::int32_t block;
    } cases[] = {
        {4096, 1, 1, -1024, 2048},
        {4096, 1, 11, -1014, 2048},
        {1000, 0, 1, -500, 8},
    };
    for (const auto& c : cases) {
        folder.Write("auto.bin", std::string(c.bytes, '\0'));
        Use("auto.bin", c.type).record.Y_FIRST_ELEMENT = c.first_element;
        ASSERT_EQ(Load(), 0);
        EXPECT_EQ(graph.record.POINT_COUNT, c.count);
        EXPECT_EQ(graph.record.BLOCK_SIZE, c.block);
        EXPECT_EQ(graph.HAS_DATA, 1);
    }
}

TEST_F(GraphLoading, ShortFileGivesSizeAndExpectedBytes)
{
    folder.Write("short.bin", std::string(2047, '\0'));
    GraphDescriptor& d = Use("short.bin", 5).record;
    // The points end at byte 512 + (69 + 100) * 8 = 1864, but whole records of 512 are required,
    // hence 2048 bytes, one more than the file has.
    d.BLOCK_SIZE = 512;
    d.POINT_COUNT = 100;
    d.Y_FIRST_RECORD = 2;
    d.Y_FIRST_ELEMENT = 70;
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  cp850::FromUtf8("Das y-Datenfile short.bin enthält zu wenig Daten.\nGröße des Files: 2047 Bytes."),
                  "2048 Bytes sollten geladen werden."}));
    EXPECT_EQ(log.entries[0].mode.forced, 1);
    EXPECT_EQ(log.entries[1].mode.beep, 1);
    EXPECT_EQ(graph.HAS_DATA, -1);
}

TEST_F(GraphLoading, RefusedAddressesAndMissingFile)
{
    folder.Write("any.bin", std::string(4096, '\0'));
    // The block must be positive and a multiple of the 4-byte value, and record and element count
    // from one.
    const struct {
        std::int32_t block, first_record, first_element;
    } cases[] = {{0, 1, 1}, {6, 1, 1}, {512, 1, 0}, {512, 0, 1}};
    for (const auto& c : cases) {
        GraphDescriptor& d = Use("any.bin", 1).record;
        d.POINT_COUNT = 10;
        d.BLOCK_SIZE = c.block;
        d.Y_FIRST_RECORD = c.first_record;
        d.Y_FIRST_ELEMENT = c.first_element;
        log.entries.clear();
        EXPECT_EQ(Load(), 1);
        ASSERT_EQ(log.entries.size(), 1U);
        EXPECT_NE(log.entries[0].line.find("ist ung"), std::string::npos) << log.entries[0].line;
    }
    // A missing file is named with its folder, where the short file above went by its bare name.
    Use("none.bin", 1);
    log.entries.clear();
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(log.Lines().at(0), "Das y-Datenfile '" + folder.File("none.bin") + "' konnte nicht gefunden werden.");
}

TEST_F(GraphLoading, EquidistantXAndRecordCounting)
{
    folder.Write("five.bin", Floats({1, 2, 3, 4, 5}));
    GraphDescriptor& d = Use("five.bin", 1).record;
    d.POINT_COUNT = 5;
    ASSERT_EQ(Load(), 0);
    // Without a start and an end, x is the number of the point.
    EXPECT_EQ(Shown(graph.X_VALUES), (std::vector<float>{1, 2, 3, 4, 5}));
    d.X_START = 0.0F;
    d.X_END = 1.0F;
    graph.MarkForReload();
    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(Shown(graph.X_VALUES), (std::vector<float>{0, 0.25F, 0.5F, 0.75F, 1}));

    folder.Write("records.bin", std::string(512 * 4, '\0'));
    // A record holds 256 two-byte values. An interval of 256 takes one point per record and x
    // counts records; at 512 every second record is taken and x goes 2, 4.
    for (const auto& [step, expected] :
         {std::pair{256, std::vector<float>{1, 2, 3, 4}}, std::pair{512, std::vector<float>{2, 4}}}) {
        GraphDescriptor& r = Use("records.bin", 0).record;
        r.POINT_COUNT = 1024;
        r.BLOCK_SIZE = 512;
        r.STEP = static_cast<std::int16_t>(step);
        ASSERT_EQ(Load(), 0);
        EXPECT_EQ(Shown(graph.X_VALUES), expected) << step;
    }
}

TEST_F(GraphLoading, DecibelBeforeOrAfterFactorsWithErrorBars)
{
    folder.Write("y.bin", Floats({0, 10}));
    folder.Write("e.bin", Floats({1, 1}));
    GraphDescriptor& d = Use("y.bin", 1).record;
    d.POINT_COUNT = 2;
    d.TRANSFORM = kTransformDb20;
    d.Y_FACTOR = 2.0F;
    ASSERT_EQ(Load(), 0);
    // Without error bars the dB rule comes first: 20 * log10(10) = 20, then the factor 2; the
    // value 0 becomes 20 * 1e-6 before the factor.
    EXPECT_FLOAT_EQ(graph.Y_VALUES[0], 2 * 20e-6F);
    EXPECT_FLOAT_EQ(graph.Y_VALUES[1], 2 * 20.0F);

    UseErrorFile("e.bin");
    graph.MarkForReload();
    ASSERT_EQ(Load(), 0);
    // Factor first, then the dB rule on y, y − e and y + e: y = 20, e = 1.
    EXPECT_FLOAT_EQ(graph.Y_VALUES[1], static_cast<float>(20 * std::log10(20.0)));
    // ERROR_VALUES hold the ends of the bars, lower in 0 and upper in 1, not the errors; Y_FACTOR
    // doubles y but leaves the error at 1.
    EXPECT_FLOAT_EQ(graph.ERROR_VALUES[0][1], static_cast<float>(20 * std::log10(19.0)));
    EXPECT_FLOAT_EQ(graph.ERROR_VALUES[1][1], static_cast<float>(20 * std::log10(21.0)));
}

TEST_F(GraphLoading, ErrorFileMissingOrShort)
{
    folder.Write("y.bin", Floats({1, 2, 3}));
    GraphDescriptor& d = Use("y.bin", 1).record;
    d.POINT_COUNT = 3;
    UseErrorFile("missing.err");
    ASSERT_EQ(Load(), 0);
    // The graph is still loaded: a missing error file turns the bars off and is no failure.
    EXPECT_EQ(d.ERROR_BARS, 0);
    // Index 2, given by Use, appears as number 3.
    EXPECT_EQ(log.Lines().back(), "Die Fehlerbalken von Graph Nr. 3 werden nicht dargestellt.");

    folder.Write("short.err", Floats({1}));
    Use("y.bin", 1);
    // d still refers to the record of graph, which Use resets in place.
    d.POINT_COUNT = 3;
    UseErrorFile("short.err");
    EXPECT_EQ(Load(), 1); // a short error file fails the whole graph
}

TEST_F(GraphLoading, InPlaceOffsetAndIntervalFollowWithoutReading)
{
    folder.Write("y.bin", Floats({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    folder.Write("e.bin", Floats({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    GraphDescriptor& d = Use("y.bin", 1).record;
    d.POINT_COUNT = 12;
    d.STEP = 2;
    UseErrorFile("e.bin");
    ASSERT_EQ(Load(), 0);
    graph.RELOAD = 0; // as the set-up leaves it
    // With the file gone, the following loads can succeed only from the values in memory.
    std::filesystem::remove(folder.File("y.bin"));

    d.Y_OFFSET = 5.0F;
    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(Shown(graph.Y_VALUES), (std::vector<float>{5, 7, 9, 11, 13, 15}));
    // Point 1 is 2 + 5 = 7 with error 1, so the bar moves along to 6 and 8.
    EXPECT_EQ(graph.ERROR_VALUES[0][1], 6.0F);
    EXPECT_EQ(graph.ERROR_VALUES[1][1], 8.0F);

    // The graph holds every second point; 6 is a multiple of 2, so every third of the held points
    // is wanted: 0 and 6, plus the offset.
    d.STEP = 6;
    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(Shown(graph.Y_VALUES), (std::vector<float>{5, 11}));
    EXPECT_EQ(Shown(graph.X_VALUES), (std::vector<float>{1, 2}));
    EXPECT_EQ(graph.EXTRA_ARRAYS[0][3], 11.0F); // the kept copy at the read interval

    d.Y_OFFSET = 0.0F;
    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(graph.EXTRA_ARRAYS[0][3], 6.0F); // kept values follow too
    EXPECT_EQ(graph.Y_VALUES[1], 6.0F);
}

TEST_F(GraphLoading, NotDrawableGraphReadsNothing)
{
    Use("none.bin", 1);
    graph.HAS_DATA = 0;
    EXPECT_EQ(Load(), 1);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(GraphLoading, AsciiGraphWithCountModeAndHeader)
{
    folder.Write("table.asc", "Zeit Wert\n1 10\n2 20\n3 30\n4 40\n5 50\n");
    GraphDescriptor& d = Use("table.asc", 3).record;
    // In an ASCII table the first record is the column, here Wert.
    d.Y_FIRST_RECORD = 2;
    // PLOT_TYPE 2 takes x from the file named below, in the format X_TYPE.
    d.PLOT_TYPE = 2;
    d.X_TYPE = 3;
    CopyText(d.X_DIRECTORY, folder.File(""));
    CopyText(d.X_FILE, "table.asc");
    ASSERT_EQ(Load(), 0);
    EXPECT_EQ(d.POINT_COUNT, -5);
    EXPECT_EQ(Shown(graph.Y_VALUES), (std::vector<float>{10, 20, 30, 40, 50}));
    EXPECT_EQ(Shown(graph.X_VALUES), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(log.Lines().size(), 1U); // the header line, once: count mode reports none
}

// A count taken from the table is taken while its values are read; the arrays and the lines
// must be those of a reading with that count given.
TEST_F(GraphLoading, AutomaticCountReadsWhatTheKnownCountReads)
{
    // The rows mix tab, semicolon and blank as separators, and comment and blank lines stand
    // before rows 700, 1400 and 2100, so that counting has to deal with all that reading does.
    std::string table = "Messung\r\nKanal Wert Fehler Im\r\n";
    std::string other = "x-Werte\n";
    for (int i = 1; i <= 2500; ++i) {
        if (i % 700 == 0)
            table += "# Block\r\n\r\n";
        table += std::to_string(i * 0.5) + "\t" + std::to_string(i % 17 - 8.25) + ";" + std::to_string(0.01 * i) + " " +
                 std::to_string(-(i % 5) * 1.5) + "\r\n";
        other += std::to_string(1000 + i) + "\n";
    }
    table += "7 8\r\n"; // a short row ends the table
    folder.Write("table.asc", table);
    folder.Write("other.asc", other);
    folder.Write("short.asc", "1\n2\n3\n4\n5\n");
    // For a table, the record field picks the column and the element field the first row.
    auto column = [](GraphDescriptor& d, int y, int y_first) {
        d.Y_FIRST_RECORD = y;
        d.Y_FIRST_ELEMENT = y_first;
    };
    auto ascii_x = [this](GraphDescriptor& d, const char* file, int x, int x_first) {
        d.PLOT_TYPE = 2;
        d.X_TYPE = 3;
        CopyText(d.X_DIRECTORY, folder.File(""));
        CopyText(d.X_FILE, file);
        d.X_FIRST_RECORD = x;
        d.X_FIRST_ELEMENT = x_first;
    };
    auto errors = [this](GraphDescriptor& d, const char* file, int e) {
        UseErrorFile(file);
        d.ERROR_FIRST_RECORD = e;
    };
    const struct {
        const char* what;
        std::function<void(GraphDescriptor&)> set;
    } cases[] = {
        {"y and x of one table", [&](GraphDescriptor& d) { column(d, 2, 1), ascii_x(d, "table.asc", 1, 1); }},
        {"every third point, later first rows",
         [&](GraphDescriptor& d) { column(d, 2, 3), ascii_x(d, "table.asc", 1, 10), d.STEP = 3; }},
        {"error values of the same table", [&](GraphDescriptor& d) { column(d, 2, 1), errors(d, "table.asc", 3); }},
        {"error values of a short file", [&](GraphDescriptor& d) { column(d, 2, 1), errors(d, "short.asc", 1); }},
        {"x of another table", [&](GraphDescriptor& d) { column(d, 2, 1), ascii_x(d, "other.asc", 1, 2); }},
        {"complex magnitude", [&](GraphDescriptor& d) { column(d, 3, 1), d.Y_TYPE = 7, d.TRANSFORM = 2; }},
        {"complex phase, every second point",
         [&](GraphDescriptor& d) { column(d, 3, 2), d.Y_TYPE = 7, d.TRANSFORM = 4, d.STEP = -2; }},
        {"complex imaginary part", [&](GraphDescriptor& d) { column(d, 3, 1), d.Y_TYPE = 7, d.TRANSFORM = 0; }},
    };
    for (const auto& c : cases) {
        auto load = [&](std::int32_t count) {
            Use("table.asc", 3);
            c.set(graph.record);
            // Set after the case, so that nothing in it can decide the count; 0 asks for counting.
            graph.record.POINT_COUNT = count;
            log.entries.clear();
            const int result = Load();
            return std::make_tuple(result, graph.Y_VALUES, graph.X_VALUES, graph.ERROR_VALUES, log.Lines());
        };
        const auto automatic = load(0);
        // Read before the next load, which resets the graph; the stored count is negative.
        const std::int32_t counted = -graph.record.POINT_COUNT;
        // More than 2000 points show that the comment and blank lines before rows 700 and 1400 did
        // not end the table.
        EXPECT_GT(counted, 2000) << c.what;
        EXPECT_EQ(automatic, load(counted)) << c.what;
    }
}

TEST_F(GraphLoading, BinaryYWithAsciiXTakesTheCountFromTheYFile)
{
    folder.Write("y.bin", Floats({1, 2, 3}));
    folder.Write("x.asc", "5\n6\n7\n8\n");
    GraphDescriptor& d = Use("y.bin", 1).record;
    d.PLOT_TYPE = 2;
    d.X_TYPE = 3;
    CopyText(d.X_DIRECTORY, folder.File(""));
    CopyText(d.X_FILE, "x.asc");
    ASSERT_EQ(Load(), 0);
    // The table has four values, but the y file holds three points, and x is cut to them.
    EXPECT_EQ(Shown(graph.X_VALUES), (std::vector<float>{5, 6, 7}));
}

TEST_F(GraphLoading, LargeInt16FileLogsTwoChunkLines)
{
    constexpr std::int64_t kCount = 8'000'000;
    std::string bytes(kCount * 2, '\0');
    for (std::int64_t j = 0; j < kCount; ++j) {
        const auto v = static_cast<std::int16_t>(j % 30011 - 15000);
        std::memcpy(bytes.data() + 2 * j, &v, 2);
    }
    folder.Write("long.i16", bytes);
    GraphDescriptor& d = Use("long.i16", 0).record;
    d.BLOCK_SIZE = 512;
    d.POINT_COUNT = static_cast<std::int32_t>(kCount);
    d.STEP = 3;
    ASSERT_EQ(Load(), 0);
    // The 16000000 bytes come in two chunks, and the figures count full chunks of 10485760 bytes,
    // so the second is larger than the file.
    std::vector<std::string> chunk_lines;
    for (const auto& e : log.entries) {
        EXPECT_EQ(e.mode.forced, 1);
        EXPECT_EQ(e.mode.raise, 1);
        chunk_lines.push_back(e.line);
    }
    EXPECT_EQ(chunk_lines, (std::vector<std::string>{"Anzahl geladener Daten [Byte]: 10485760",
                                                     "Anzahl geladener Daten [Byte]: 20971520"}));
    std::int64_t mismatches = 0;
    for (std::int64_t i = 0; i < graph.ArrayLength(); ++i)
        mismatches += graph.Y_VALUES[static_cast<std::size_t>(i)] != static_cast<float>((3 * i) % 30011 - 15000);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(graph.ArrayLength(), 2'666'667);
}

// Whatever way the loads go, equidistant x values are those of the graph's rule, and a graph
// whose x came from elsewhere has none.
TEST_F(GraphLoading, EquidistantXHoldTheirRuleAfterEveryLoad)
{
    folder.Write("six.bin", Floats({1, 2, 3, 4, 5, 6}));
    folder.Write("x.bin", Floats({9, 8, 7, 6, 5, 4}));
    GraphDescriptor& d = Use("six.bin", 1).record;
    // True when the graph carries a rule, each x equals what the rule gives for its index, and the
    // rule covers the whole array; false when x has no rule.
    auto holds_rule = [&] {
        if (!graph.EQUIDISTANT_X)
            return false;
        for (std::int64_t i = 0; i < graph.EQUIDISTANT_X->count; ++i)
            if (graph.X_VALUES[static_cast<std::size_t>(i)] != graph.EQUIDISTANT_X->At(i))
                return false;
        return graph.EQUIDISTANT_X->count == graph.ArrayLength();
    };
    // The steps build on each other: the range 0 to 10 set in the third still holds when x is
    // equidistant again, and factor and offset then turn 2 into 2 * 2 + 1 = 5.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool reload;
        std::vector<float> x;
    } steps[] = {
        {"first load", [&] { d.POINT_COUNT = 6; }, true, {1, 2, 3, 4, 5, 6}},
        {"reload, same count", [] {}, true, {1, 2, 3, 4, 5, 6}},
        {"new range", [&] { d.X_START = 0.0F, d.X_END = 10.0F; }, true, {0, 2, 4, 6, 8, 10}},
        {"fewer points", [&] { d.POINT_COUNT = 3; }, true, {0, 5, 10}},
        {"x from a file",
         [&] {
             d.POINT_COUNT = 6, d.PLOT_TYPE = 2, d.X_TYPE = 1;
             CopyText(d.X_DIRECTORY, folder.File(""));
             CopyText(d.X_FILE, "x.bin");
         },
         true,
         {9, 8, 7, 6, 5, 4}},
        {"equidistant again", [&] { d.PLOT_TYPE = 0; }, true, {0, 2, 4, 6, 8, 10}},
        {"factor and offset in place", [&] { d.X_FACTOR = 2.0F, d.X_OFFSET = 1.0F; }, false, {1, 5, 9, 13, 17, 21}},
    };
    for (const auto& step : steps) {
        step.apply();
        if (step.reload)
            graph.MarkForReload();
        ASSERT_EQ(Load(), 0) << step.change;
        graph.RELOAD = 0; // as the set-up leaves it
        EXPECT_EQ(Shown(graph.X_VALUES), step.x) << step.change;
        // Only with PLOT_TYPE 0 may a rule be present; after x from a file a stale one would
        // describe other values.
        EXPECT_EQ(holds_rule(), d.PLOT_TYPE == 0) << step.change;
    }
}

namespace {

// The shared data block of the given columns, under a namespace of this process, for as long as
// the object lives.
class SharedColumns {
public:
    explicit SharedColumns(const std::vector<std::vector<float>>& columns)
    {
        if (const char* old = std::getenv("QUENDAL_OBJECT_NAMESPACE"))
            saved_ = old;
        // Set before the block is made, since the block's name is looked up in this namespace; the
        // process id keeps test processes running at the same time apart.
        setenv("QUENDAL_OBJECT_NAMESPACE", (saved_.value_or("T") + "-loader-" + std::to_string(getpid())).c_str(), 1);
        // The block is all floats: the number of columns, then for each column its length and its
        // values. {{1, 2, 3}} becomes 1, 3, 1, 2, 3.
        std::vector<float> block{static_cast<float>(columns.size())};
        for (const auto& column : columns) {
            block.push_back(static_cast<float>(column.size()));
            block.insert(block.end(), column.begin(), column.end());
        }
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor; base_ is therefore checked before the copy.
        EXPECT_EQ(DosAllocSharedMem(&base_, "\\SHAREMEM\\QUENDAL_SHM", block.size() * sizeof(float),
                                    PAG_READ | PAG_WRITE | PAG_COMMIT),
                  NO_ERROR);
        if (base_)
            std::memcpy(base_, block.data(), block.size() * sizeof(float));
    }
    ~SharedColumns()
    {
        if (base_) {
            EXPECT_EQ(DosFreeMem(base_), NO_ERROR);
        }
        if (saved_)
            setenv("QUENDAL_OBJECT_NAMESPACE", saved_->c_str(), 1);
        else
            unsetenv("QUENDAL_OBJECT_NAMESPACE");
    }

    // The producer writes new values into the block it has.
    void Overwrite(std::size_t index, float value) { static_cast<float*>(base_)[index] = value; }

private:
    void* base_ = nullptr;
    // Empty if the variable was not set, in which case it is removed again rather than set to an
    // empty text.
    std::optional<std::string> saved_;
};

} // namespace

// The graphs of every update read the block the name leads to now: new values written into the
// same block, and a block the producer made anew, also at the same size.
TEST_F(GraphLoading, EveryLoadReadsTheSharedBlockNamedNow)
{
    GraphDescriptor& d = Use("shared", kTypeSharedMemory).record;
    d.Y_FIRST_RECORD = 1;
    // 0 takes the count from the column's length, so it can change from 3 to 4 with the last
    // block.
    d.POINT_COUNT = 0;
    const auto load = [&] {
        graph.MarkForReload();
        return Load();
    };
    const auto values = [&] { return Shown(graph.Y_VALUES); };
    {
        // Freed at the end of its scope, so the next block can take the same name.
        SharedColumns block({{1, 2, 3}});
        ASSERT_EQ(load(), 0);
        EXPECT_EQ(values(), (std::vector<float>{1, 2, 3}));
        block.Overwrite(3, 20); // index 0 the column count, 1 the column's length, 2 the first value
        ASSERT_EQ(load(), 0);
        EXPECT_EQ(values(), (std::vector<float>{1, 20, 3})) << "new values in the same block";
    }
    {
        SharedColumns anew({{4, 5, 6}});
        ASSERT_EQ(load(), 0);
        EXPECT_EQ(values(), (std::vector<float>{4, 5, 6})) << "a block made anew at the same size";
    }
    {
        SharedColumns larger({{7, 8, 9, 10}});
        ASSERT_EQ(load(), 0);
        EXPECT_EQ(values(), (std::vector<float>{7, 8, 9, 10}));
    }
    log.entries.clear();
    EXPECT_NE(load(), 0) << "no block";
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Fehler beim Zugriff auf den Shared Memory-Bereich."});
}

// A column copied out of the shared block comes with the range of its values, as long as nothing
// changed them after the copy; the range is that of the values the graph holds, lane for lane.
TEST_F(GraphLoading, SharedColumnsBringTheRangeOfTheirValues)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> long_column(10000);
    // NaN at indices 0, 777, 1554 and so on: the range has to skip them and still note that not
    // all values are finite.
    for (std::size_t i = 0; i < long_column.size(); ++i)
        long_column[i] = i % 777 == 0 ? nan : static_cast<float>(std::sin(i * 0.01) * 100);
    const SharedColumns block({{3, -1, nan, 8, 2}, long_column});
    // Factor 1, offset 0 and transform 1 leave the copied values as they are, so their range still
    // holds; each of the last three cases changes one of these, and no range is handed over.
    const struct {
        std::int32_t column;
        std::int16_t step;
        float factor, offset;
        std::int16_t transform;
        bool range;
    } cases[] = {
        {1, 1, 1, 0, 1, true},  {2, 1, 1, 0, 1, true},  {2, 3, 1, 0, 1, true},  // every third point
        {1, 1, 2, 0, 1, false}, {1, 1, 1, 5, 1, false}, {1, 1, 1, 0, 2, false}, // factor, offset, magnitude
    };
    for (const auto& c : cases) {
        GraphDescriptor& d = Use("shared", kTypeSharedMemory).record;
        d.Y_FIRST_RECORD = c.column;
        d.POINT_COUNT = 0;
        d.STEP = c.step;
        d.Y_FACTOR = c.factor;
        d.Y_OFFSET = c.offset;
        d.TRANSFORM = c.transform;
        graph.MarkForReload();
        GraphLoadShare share;
        ASSERT_EQ(QUENDAL_LOAD_GRAPH_DATA(graph, log, &share), 0) << c.column;
        const std::optional<LoadedYRange>& range = share.y_range;
        ASSERT_EQ(range.has_value(), c.range) << c.column << " " << c.factor;
        if (!range)
            continue;
        // The range is taken anew from the values in the graph. Its four lanes are compared one by
        // one, so the same overall minimum in another lane would fail.
        const FiniteRange direct = FiniteRangeOf(graph.Y_VALUES.data(), graph.ArrayLength());
        EXPECT_EQ(range->count, graph.ArrayLength());
        EXPECT_TRUE(std::equal(direct.low, direct.low + 4, range->range.low));
        EXPECT_TRUE(std::equal(direct.high, direct.high + 4, range->range.high));
        EXPECT_EQ(direct.all_finite, range->range.all_finite);
    }
    graph.RELOAD = 0; // an update in place reads nothing and so takes no range
    GraphLoadShare share;
    // Filled in advance, so that its absence afterwards shows that the load cleared it.
    share.y_range = LoadedYRange{};
    ASSERT_EQ(QUENDAL_LOAD_GRAPH_DATA(graph, log, &share), 0);
    EXPECT_FALSE(share.y_range.has_value());
}
