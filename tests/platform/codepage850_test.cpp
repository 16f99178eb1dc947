/*
 * Checks conversion between UTF-8 and code page 850, at compile time for literals and at run time
 * for strings, where malformed or unmappable input becomes a question mark.
 */
#include "platform/os2/codepage850.h"

#include <gtest/gtest.h>

TEST(CodePage850, LiteralBecomesCodePageBytes)
{
    constexpr auto text = CP850("Größe ±ÄÖÜäöüß°");
    // The literal is split because the letter e would otherwise be read as another hex digit.
    EXPECT_EQ(text.view(), "Gr\x94\xE1"
                           "e \xF1\x8E\x99\x9A\x84\x94\x81\xE1\xF8");
}

TEST(CodePage850, RoundTripOfEveryByte)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(cp850::FromUtf8(cp850::ToUtf8(all)), all);
}

TEST(CodePage850, MalformedAndUnmappableUtf8)
{
    EXPECT_EQ(cp850::FromUtf8("a\xC3"), "a?");
    EXPECT_EQ(cp850::FromUtf8("\xE2\x82\xAC"), "?"); // euro sign is not in code page 850
    EXPECT_EQ(cp850::FromUtf8("\xFF\x41"), "?A");
}
