#include "quendal/engine/loading/shared_data.h"

#include <cmath>
#include <gtest/gtest.h>

#include "platform/os2/codepage850.h"
#include "test_support.h"

namespace {
// K = 2, L1 = 3, L2 = 5: column 2 starts at index 5, its values at 6 … 10.
const std::vector<float> kBlock{2, 3, 11, 12, 13, 5, 21, 22, 23, 24, 25};

struct Outcome {
    int result;
    std::int32_t count;
    std::ptrdiff_t start;
    std::string line;
};

Outcome Read(const std::vector<float>& block, std::int32_t column, std::int32_t first, std::int32_t count,
             SharedColumnStarts* starts = nullptr)
{
    RecordingLog log;
    const float* values = nullptr;
    const int result = ReadSharedColumn(SharedBlockView(block.data(), block.size() * sizeof(float)), column, first,
                                        count, values, log, starts);
    return {result, count, values ? values - block.data() : -1, log.entries.empty() ? "" : log.entries[0].line};
}
} // namespace

TEST(SharedData, ColumnsByLength)
{
    EXPECT_EQ(Read(kBlock, 1, 1, 3).start, 2);
    EXPECT_EQ(Read(kBlock, 2, 1, 5).start, 6);
    EXPECT_EQ(Read(kBlock, 2, 4, 0).count, -2);
    const struct {
        std::int32_t column, first, count;
        const char* line;
    } refused[] = {
        {3, 1, 0, "Der Shared Memory-Bereich enthält nur 2 Spalte(n)."},
        {2, 6, 0, "Spalte 2 des Shared Memory-Bereichs enthält nur 5 Daten."},
        {2, 2, 5, "Spalte 2 des Shared Memory-Bereichs enthält nur 5 Daten."},
        {0, 1, 0, "Ungültige Spalte 0 oder ungültiges erstes Element 1 im Shared Memory-Bereich."},
        {1, 0, 0, "Ungültige Spalte 1 oder ungültiges erstes Element 0 im Shared Memory-Bereich."},
    };
    for (const auto& r : refused) {
        const Outcome o = Read(kBlock, r.column, r.first, r.count);
        EXPECT_EQ(o.result, 1);
        EXPECT_EQ(o.line, cp850::FromUtf8(r.line));
    }
}

TEST(SharedData, GarbageOrTruncatedBlocksStayInsideTheMapping)
{
    const std::string garbled = cp850::FromUtf8("Der Shared Memory-Bereich ist unvollständig oder fehlerhaft.");
    const std::vector<std::vector<float>> blocks{
        {},
        {2},                        // lengths missing
        {2, 3, 11, 12, 13, 50, 21}, // column 2 longer than the block
        {NAN, 1, 1},
        {3e9F, 1, 1},
        {2, -1, 5},
        {2, INFINITY, 1},
    };
    for (const auto& block : blocks) {
        const Outcome o = Read(block, 2, 1, 0);
        EXPECT_EQ(o.result, 1);
        EXPECT_EQ(o.line, garbled);
    }
}

// Reads that start their walks where earlier ones found the columns find what a walk from column 1
// finds, in any order of columns; the start is kept for a block of that size only.
TEST(SharedData, KeptColumnStartsFindTheSameColumns)
{
    // K = 4, L = 3, 5, 1, 2.
    const std::vector<float> block{4, 3, 11, 12, 13, 5, 21, 22, 23, 24, 25, 1, 31, 2, 41, 42};
    SharedColumnStarts starts;
    for (const std::int32_t column : {2, 1, 4, 3, 4, 2, 5, 3}) {
        const Outcome alone = Read(block, column, 1, 0);
        const Outcome kept = Read(block, column, 1, 0, &starts);
        EXPECT_EQ(kept.result, alone.result) << column;
        EXPECT_EQ(kept.count, alone.count) << column;
        EXPECT_EQ(kept.start, alone.start) << column;
        EXPECT_EQ(kept.line, alone.line) << column;
    }
    const std::vector<float> other{1, 2, 7, 8}; // another block, of another size
    EXPECT_EQ(Read(other, 1, 1, 0, &starts).start, 2);
    EXPECT_EQ(Read(other, 1, 2, 0, &starts).count, -1);
}

// A kept start spares the walk the lengths before it: the pages that hold them are not read.
TEST(SharedData, AWalkFromAKeptStartReadsNoLengthBeforeIt)
{
    std::vector<float> block = kBlock;
    SharedColumnStarts starts;
    ASSERT_EQ(Read(block, 2, 1, 0, &starts).result, 0);
    block[1] = NAN; // the length of column 1, passed already
    EXPECT_EQ(Read(block, 2, 1, 0).result, 1);
    const Outcome kept = Read(block, 2, 1, 0, &starts);
    EXPECT_EQ(kept.result, 0);
    EXPECT_EQ(kept.start, 6);
    block[5] = 50; // a kept start whose length now runs past the block is refused as before
    EXPECT_EQ(Read(block, 2, 1, 0, &starts).line,
              cp850::FromUtf8("Der Shared Memory-Bereich ist unvollständig oder fehlerhaft."));
}
