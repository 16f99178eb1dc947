// The copy and comparison over a record's listed members: texts up to their bound, numbers by
// value, arrays element by element, and fields outside the list left alone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "quendal/engine/support/record_fields.h"

namespace {

// Checks copying and comparing that is driven by lists of member pointers: Members for two records
// of one type, PairedMembers for two types whose fields have different storage. Each entry of
// kCases changes one record, and the first test expects Differ and Set to report that change
// alike, and the records to be equal once Set has run. The second test copies between plain and
// atomic fields in both directions.
struct Sample {
    char NAME[8] = "abc";
    // Zero, so that the -0.0F case has other bits but an equal value and must not count as a
    // change.
    float FACTOR = 0.0F;
    std::int16_t COLOUR = 3;
    std::int32_t STEPS[3] = {1, 2, 3};
    std::int32_t UNLISTED = 7;
};

using Listed = record_fields::Members<&Sample::NAME, &Sample::FACTOR, &Sample::COLOUR, &Sample::STEPS>;

struct Case {
    const char* what;
    // Applied to the source only, after the target was copied from it, so it is the sole
    // difference between the two.
    void (*change)(Sample& from);
    bool differs;
};

const Case kCases[] = {
    {"nothing changed", [](Sample&) {}, false},
    {"a longer text", [](Sample& s) { std::strcpy(s.NAME, "abcdefg"); }, true},
    {"a text that differs in its last byte only", [](Sample& s) { s.NAME[7] = 'x'; }, false},
    {"a float", [](Sample& s) { s.FACTOR = 0.25F; }, true},
    {"a float's sign of zero only", [](Sample& s) { s.FACTOR = -0.0F; }, false},
    {"an int16", [](Sample& s) { s.COLOUR = -1; }, true},
    {"one element of an array", [](Sample& s) { s.STEPS[2] = 4; }, true},
    {"a field not listed", [](Sample& s) { s.UNLISTED = 8; }, false},
};

TEST(RecordMembers, ListedFieldsDifferAndCopyAsTheBoundedCopyStoresThem)
{
    for (const Case& c : kCases) {
        Sample from;
        Sample to = from;
        c.change(from);
        // Asked before Set, which makes the two equal and would hide the difference.
        EXPECT_EQ(Listed::Differ(to, from), c.differs) << c.what;
        EXPECT_EQ(Listed::Set(to, from), c.differs) << c.what;
        EXPECT_FALSE(Listed::Differ(to, from)) << c.what << ": equal after the set";
        EXPECT_EQ(to.UNLISTED, 7) << c.what << ": a field not listed is never copied";
        EXPECT_EQ(to.NAME[7], '\0') << c.what << ": a text stays terminated";
        Sample copied;
        // Neither the default 7 nor the 8 that one case puts in the source, so an unwanted copy
        // would show.
        copied.UNLISTED = 9;
        Listed::Copy(copied, from);
        EXPECT_FALSE(Listed::Differ(copied, from)) << c.what;
        EXPECT_EQ(copied.NAME[7], '\0') << c.what;
        EXPECT_EQ(copied.UNLISTED, 9) << c.what;
    }
}

// A plain copy of fields that threads share, under other names.
struct Shared {
    // Atomics cannot be copied along with a struct, so such fields have to be loaded and stored
    // one by one.
    std::atomic<std::int16_t> dpi{300};
    std::atomic<std::int32_t> portrait{1};
};
struct Copy {
    // Zero differs from both shared defaults, 300 and 1, so the first Differ must be true.
    std::int16_t dpi = 0;
    std::int32_t portrait = 0;
};
using CopyOfShared = record_fields::PairedMembers<record_fields::Pair<&Copy::dpi, &Shared::dpi>,
                                                  record_fields::Pair<&Copy::portrait, &Shared::portrait>>;

TEST(RecordMembers, PairedFieldsCopyBothWaysIncludingSharedOnes)
{
    Shared shared;
    Copy copy;
    EXPECT_TRUE(CopyOfShared::Differ(copy, shared));
    CopyOfShared::CopyToLeft(copy, shared);
    EXPECT_EQ(copy.dpi, 300);
    EXPECT_EQ(copy.portrait, 1);
    EXPECT_FALSE(CopyOfShared::Differ(copy, shared));
    copy.dpi = 72;
    copy.portrait = 0;
    CopyOfShared::CopyToRight(shared, copy);
    EXPECT_EQ(shared.dpi.load(), 72);
    EXPECT_EQ(shared.portrait.load(), 0);
}

} // namespace
