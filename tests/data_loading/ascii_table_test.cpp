/*
 * Checks how numbers are taken out of text tables, from single tokens and line classes up to whole
 * files. Most tests write a small table into a temporary folder, read columns of it and compare
 * the values, the result code and the logged messages. ReadColumns does this for ReadAsciiColumns,
 * with one slot for each column wanted. A count of 0 asks for the number of rows, which comes back
 * negative and can be passed in again to read them. The last test goes one level higher, through
 * ReadAsciiData, where the slots have fixed roles.
 */
#include "quendal/engine/loading/ascii_plan.h"
#include "quendal/engine/loading/ascii_table.h"

#include <clocale>
#include "quendal/engine/loading/display_transform.h"
#include <gtest/gtest.h>

#include "platform/os2/codepage850.h"
#include "test_support.h"

namespace {

std::string Repeat(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

// Reads the given columns (first row 1 unless given) of one file in one pass.
Columns ReadColumns(const std::string& path, std::vector<std::pair<int, int>> columns, std::int32_t count,
                    RecordingLog& log, int interval = 1)
{
    // The number of points is the row count divided by the interval, rounded up: 90 rows at
    // interval 4 give (90 + 3) / 4 = 23 points. The sign of a counted table is dropped, and a
    // count of 0 needs no room.
    const std::size_t length = count == 0 ? 0 : (std::abs(count) + interval - 1) / interval;
    // The filler -999 occurs in none of the tables, so a point that was never written shows up in
    // the comparison.
    Columns out{0, count, std::vector<std::vector<float>>(columns.size(), std::vector<float>(length, -999.0F))};
    // Sized once before the loop, because the selection keeps pointers to the elements and growth
    // would move them.
    std::vector<AsciiSlot> slots(columns.size());
    std::vector<AsciiSlot*> selection;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        slots[i] = AsciiSlot{path, out.values[i], columns[i].first, columns[i].second};
        selection.push_back(&slots[i]);
    }
    // The count goes in and out: after a request with 0 it holds the counted rows.
    out.result = ReadAsciiColumns(selection, out.count, interval, log);
    return out;
}

} // namespace

TEST(AsciiTable, TokensAreNumberLikeRuns)
{
    // An e counts only within a number: "-3e2" is one token, while the e in "name" starts none.
    const struct {
        const char* row;
        std::vector<double> tokens;
    } cases[] = {
        {"12.5,-3e2;abc 7", {12.5, -300, 7}},
        {"x=1.5 y=2.5", {1.5, 2.5}},
        {"+4\t.5e1  1e", {4, 5, 1}},
        {"name only", {}},
        {"0x1A", {0, 1}}, // no hexadecimal: "0", then "1"
    };
    for (const auto& c : cases) {
        std::vector<double> tokens;
        // NextToken moves the position on, so each call continues where the last one stopped in
        // the row.
        std::size_t pos = 0;
        double value = 0;
        while (NextToken(c.row, pos, value))
            tokens.push_back(value);
        EXPECT_EQ(tokens, c.tokens) << c.row;
    }
}

TEST(AsciiTable, LineClasses)
{
    EXPECT_TRUE(IsCommentLine({"# x", true}));
    EXPECT_TRUE(IsBlankLine({"", true}));
    EXPECT_FALSE(IsBlankLine({"7", false})); // a last line without line end keeps its value
    EXPECT_TRUE(IsNumericLine({"1 2 3e5", true}));
    EXPECT_TRUE(IsNumericLine({"1 2 x", true})); // the last two characters read are not examined
    // The a is third from the end, just before the two characters that are left out, so it is
    // seen.
    EXPECT_FALSE(IsNumericLine({"1 a 2", true}));
}

TEST(AsciiTable, HeaderCrlfCommentsAndMixedSeparators)
{
    TemporaryFolder folder;
    // Seven rows remain when the two header lines, the two comments and the blank line are taken
    // away: 1 + 2 + 1 + 3. The first four hold no stray letters, and "abc" in the last three must
    // not shift the 7 out of column 3.
    const std::string path =
        folder.Write("logger.asc", "Messung vom Montag\r\nKanal Wert Rest\r\n12.5,-3e2; 7\r\n# comment\r\n" +
                                       Repeat("12.5,-3e2; 7\r\n", 2) + "\r\n# another\r\n12.5,-3e2; 7\r\n" +
                                       Repeat("12.5,-3e2;abc 7\r\n", 3));
    // Letters keep a line out of the numeric run that ends the header, but not out of the rows.
    RecordingLog log;
    const Columns read = ReadColumns(path, {{1, 1}, {2, 1}, {3, 1}}, 7, log);
    ASSERT_EQ(read.result, kAsciiOk);
    EXPECT_EQ(read.values[0], std::vector<float>(7, 12.5F));
    EXPECT_EQ(read.values[1], std::vector<float>(7, -300.0F));
    EXPECT_EQ(read.values[2], std::vector<float>(7, 7.0F));
    ASSERT_EQ(log.entries.size(), 1U);
    // The log holds code page 850, where ü is one byte, so the UTF-8 text has to be converted
    // before the comparison.
    EXPECT_EQ(log.entries[0].line,
              cp850::FromUtf8("Der 2-zeilige Header der ASCII-Datei '" + path + "' wurde übersprungen."));
    EXPECT_EQ(log.entries[0].mode.beep, 0);
}

TEST(AsciiTable, HeaderSearchLimits)
{
    TemporaryFolder folder;
    const struct {
        std::string text;
        int result;
        std::string message; // after the path
    } cases[] = {
        {Repeat("text\n", 20) + Repeat("1 2\n", 4), kAsciiOk, "' wurde übersprungen."},
        {Repeat("text\n", 21) + Repeat("1 2\n", 4), kAsciiFailed, "' ist länger als 25 Zeilen."},
        {"# a\n# b\n" + Repeat("1 2\n", 4), kAsciiOk, ""},
        {Repeat("1 2\n", 3), kAsciiOk, ""},
        {"1 2\n", kAsciiFailed, "' beim Einlesen der Zeile 1."},
        {"head\n1 2\n\n3 4\n5 6\n7 8\n", kAsciiOk, "' wurde übersprungen."},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Write("t.asc", c.text);
        RecordingLog log;
        // Three rows are asked for, so the file with a single row fails although that row is good.
        const Columns read = ReadColumns(path, {{2, 1}}, 3, log);
        EXPECT_EQ(read.result, c.result) << c.text;
        if (c.message.empty()) {
            EXPECT_TRUE(log.entries.empty()) << c.text;
        } else {
            ASSERT_EQ(log.entries.size(), 1U) << c.text;
            // Only the text after the path is compared.
            EXPECT_EQ(log.entries[0].line.substr(log.entries[0].line.find(path) + path.size()),
                      std::string(cp850::FromUtf8(c.message)));
        }
        if (c.result == kAsciiOk) {
            EXPECT_EQ(read.values[0][0], 2.0F);
        }
    }
}

TEST(AsciiTable, RowsPastTheHeaderAndShortRows)
{
    TemporaryFolder folder;
    const std::string path = folder.Write("rows.asc", "head\n1 2\n\n3 4\n5 6\n7 8\n9\n");
    RecordingLog log;
    Columns read = ReadColumns(path, {{1, 1}, {2, 1}}, 4, log);
    ASSERT_EQ(read.result, kAsciiOk);
    // The blank line between the rows takes no place in the columns.
    EXPECT_EQ(read.values[0], (std::vector<float>{1, 3, 5, 7}));
    EXPECT_EQ(read.values[1], (std::vector<float>{2, 4, 6, 8}));

    // The fifth row is the lone 9, which has no column 2; with a fixed count that is an error, not
    // the end of the table.
    read = ReadColumns(path, {{2, 1}}, 5, log);
    EXPECT_EQ(read.result, kAsciiFailed);
    // The log is shared with the read before, so only its last line belongs to this failure.
    EXPECT_NE(log.Lines().back().find("beim Einlesen von Zeile 6, Spalte 2."), std::string::npos);

    read = ReadColumns(path, {{2, 1}}, 0, log); // count mode: the short row ends the table
    EXPECT_EQ(read.result, kAsciiCounted);
    // Four rows have a column 2; the minus sign marks a count that was found, not asked for.
    EXPECT_EQ(read.count, -4);
}

TEST(AsciiTable, CountModeTakesRowsFromTheLargestFirstRow)
{
    TemporaryFolder folder;
    std::string text;
    for (int i = 1; i <= 100; ++i)
        text += std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    const std::string path = folder.Write("count.asc", text);
    RecordingLog log;
    Columns read = ReadColumns(path, {{2, 1}, {1, 11}}, 0, log);
    EXPECT_EQ(read.result, kAsciiCounted);
    // The column that starts at row 11 has the fewest rows left: 100 - 11 + 1 = 90. Both columns
    // get this count, so they stay equally long.
    EXPECT_EQ(read.count, -90);

    read = ReadColumns(path, {{2, 1}, {1, 11}}, -90, log, 4);
    ASSERT_EQ(read.result, kAsciiOk);
    EXPECT_EQ(read.values[0].front(), 2.0F);
    // The 23rd point lies 22 * 4 = 88 rows past the first: row 89 for the column from row 1, and
    // row 99 for the one from row 11.
    EXPECT_EQ(read.values[0].back(), 2.0F * 89);
    EXPECT_EQ(read.values[1].front(), 11.0F);
    EXPECT_EQ(read.values[1].back(), 11.0F + 88);
}

TEST(AsciiTable, OneColumnInTwoSlotsWithAnInterval)
{
    TemporaryFolder folder;
    std::string text;
    // The x at the end of each row must not make the first rows pass for a header; row 1 still
    // gives 10.
    for (int i = 1; i <= 12; ++i)
        text += std::to_string(i) + " " + std::to_string(10 * i) + " x\n";
    const std::string path = folder.Write("same.asc", text);
    RecordingLog log;
    // Column 2 from row 1 and from row 3, every second point of six.
    const Columns read = ReadColumns(path, {{2, 1}, {2, 3}, {1, 2}}, 6, log, 2);
    ASSERT_EQ(read.result, kAsciiOk);
    // Each slot counts the interval from its own first row: rows 1, 3, 5 here, then 3, 5, 7 and 2,
    // 4, 6.
    EXPECT_EQ(read.values[0], (std::vector<float>{10, 30, 50}));
    EXPECT_EQ(read.values[1], (std::vector<float>{30, 50, 70}));
    EXPECT_EQ(read.values[2], (std::vector<float>{2, 4, 6}));
}

// A count can gather the values it passes; a column that would outgrow its limit is left empty
// while the count still comes out.
TEST(AsciiTable, CountModeGathersUpToALimit)
{
    TemporaryFolder folder;
    std::string text;
    for (int i = 1; i <= 10; ++i)
        text += std::to_string(i) + " " + std::to_string(10 * i) + "\n";
    const std::string path = folder.Write("gather.asc", text);
    // The limit applies to the points kept, not to the rows passed: ten rows at interval 4 keep
    // rows 1, 5 and 9, which fit a limit of 3 but not of 2.
    const struct {
        std::int64_t limit;
        std::int64_t interval;
        std::vector<float> gathered;
    } cases[] = {
        {100, 1, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {100, 4, {10, 50, 90}},
        {3, 4, {10, 50, 90}},
        {2, 4, {}},
        {9, 1, {}},
    };
    for (const auto& c : cases) {
        // Starts with a stray value to show that old contents are dropped, also when the column
        // ends up empty.
        std::vector<float> gathered = {-1};
        AsciiSlot slot{path, {}, 2, 1, &gathered, c.limit};
        AsciiSlot* selection[] = {&slot};
        std::int32_t count = 0;
        RecordingLog log;
        EXPECT_EQ(ReadAsciiColumns(selection, count, c.interval, log), kAsciiCounted);
        // Rows are counted in full whatever the interval or the limit.
        EXPECT_EQ(count, -10);
        EXPECT_EQ(gathered, c.gathered) << c.limit << " " << c.interval;
    }
}

// The spare values a graph appends to a gathered column fit into the room reserved for it, also
// when the limit caps that room: else appending them moves the whole column, and for a table
// at the largest point count the old and the new column are held at once.
TEST(AsciiTable, GatheredColumnsKeepRoomForTheirSpareValues)
{
    constexpr int kRows = 3000; // past the rows that show the line length
    TemporaryFolder folder;
    std::string text;
    for (int i = 1; i <= kRows; ++i)
        text += std::to_string(i) + " " + std::to_string(i % 7) + "\n";
    const std::string path = folder.Write("spare.asc", text);
    // The tight limit is the hard case: 3000 values and 2 spare ones need room for 3002, one more
    // than the limit of 3001. The wide limit leaves room to spare.
    for (const std::int64_t limit : {std::int64_t{kRows} + 1, std::int64_t{10} * kRows}) {
        std::vector<float> gathered;
        AsciiSlot slot{path, {}, 2, 1, &gathered, limit, 2};
        AsciiSlot* selection[] = {&slot};
        std::int32_t count = 0;
        RecordingLog log;
        ASSERT_EQ(ReadAsciiColumns(selection, count, 1, log), kAsciiCounted);
        ASSERT_EQ(gathered.size(), std::size_t{kRows}) << limit;
        // A vector that grows within its capacity keeps its storage, so an unchanged address
        // proves that the room was there.
        const float* const before = gathered.data();
        gathered.resize(gathered.size() + 2, 0.0F);
        EXPECT_EQ(gathered.data(), before) << "the column moved; limit " << limit;
    }
}

TEST(AsciiTable, NumbersIgnoreTheUserLocale)
{
    // German writes a decimal comma, so a parser bound to the locale would stop at the point and
    // read 2. The call returns null and changes nothing when the locale is not installed.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    double value = 0;
    std::size_t pos = 0;
    ASSERT_TRUE(NextToken("2.5", pos, value));
    EXPECT_EQ(value, 2.5);
    // The locale holds for the whole process and would carry over into later tests.
    std::setlocale(LC_NUMERIC, "C");
    if (!german)
        GTEST_SKIP() << "no German locale installed (scripts/setup makes one); the parser takes no locale either way";
}

TEST(AsciiPlan, PassesErrorsAndComplexPairs)
{
    TemporaryFolder folder;
    // Columns 2 and 3 are the real and imaginary parts, 3 and 4 in every row, so the magnitude is
    // sqrt(9 + 16) = 5.
    const std::string table = folder.Write("xy.asc", "1 3 4 0.5\n2 3 4 0.5\n3 3 4 0.5\n4 3 4 0.5\n");
    std::vector<float> y(4), x(4), e(4);
    AsciiRequest request;
    request.slots[kSlotY] = {table, y, 2, 1};
    request.slots[kSlotX] = {table, x, 1, 1};
    request.slots[kSlotError] = {folder.File("missing.err"), e, 1, 1};
    // The slot gets no storage of its own; the imaginary values are needed only during the
    // conversion, and the slot must be empty again afterwards.
    request.slots[kSlotImaginary] = {table, {}, 3, 1};
    request.y_ascii = request.x_ascii = request.error_ascii = request.complex_derived = true;
    request.transform = kTransformMagnitude;
    std::int32_t count = 4;
    RecordingLog log;
    // A missing error bar file has a result of its own and does not cost the caller y and x.
    EXPECT_EQ(ReadAsciiData(request, count, log), kAsciiErrorBarsFailed);
    EXPECT_EQ(y, std::vector<float>(4, 5.0F)); // the complex conversion still ran
    EXPECT_EQ(x, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_TRUE(request.slots[kSlotImaginary].values.empty());

    // With the error bars switched off, the missing x file alone decides the result, and it fails
    // the whole read.
    request.error_ascii = false;
    request.slots[kSlotX].path = folder.File("missing.x");
    EXPECT_EQ(ReadAsciiData(request, count, log), kAsciiFailed);
}
