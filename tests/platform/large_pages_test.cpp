// Large pages and prefaulting are hints: whatever the system makes of them, the memory keeps
// what it holds, and odd ranges are taken in stride.
#include "platform/os2/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

TEST(LargePages, PrefaultingKeepsWhatTheMemoryHolds)
{
    std::vector<std::uint32_t> values(3 << 20);
    std::iota(values.begin(), values.begin() + 1000000, 7u);
    const std::vector<std::uint32_t> before = values;
    // The untouched rest, a range that starts and ends inside pages, the whole, and nothing.
    PrefaultPages(values.data() + 1000000, (values.size() - 1000000) * sizeof values[0]);
    PrefaultPages(reinterpret_cast<const char*>(values.data()) + 123, 3 * 4096 + 5);
    PrefaultPages(values.data(), values.size() * sizeof values[0]);
    PrefaultPages(values.data(), 0);
    PrefaultPages(nullptr, 4096);
    EXPECT_EQ(values, before);
}

TEST(LargePages, AdvisedMemoryKeepsWhatItHolds)
{
    void* memory = AllocateLargePages(5 << 20);
    ASSERT_NE(memory, nullptr);
    auto* bytes = static_cast<unsigned char*>(memory);
    for (std::size_t i = 0; i < (5u << 20); i += 4093)
        bytes[i] = static_cast<unsigned char>(i);
    AdviseLargePages(bytes + 1, (5 << 20) - 1);
    PrefaultPages(bytes, 5 << 20);
    for (std::size_t i = 0; i < (5u << 20); i += 4093)
        ASSERT_EQ(bytes[i], static_cast<unsigned char>(i)) << i;
    std::free(memory);
}
