// Free texts and vectors: tagged reads with their codes, and the page exchange.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "quendal/engine/model/add_text.h"
#include "quendal/engine/model/vector.h"

namespace {

// Feeds hand-made bytes through temporary streams to the Read methods of AddText and Vector and
// checks the result code, the fields and the stream position. The position shows whether a reader
// put back a tag that belongs to another record. The page tests then take a page with GetPage,
// alter it and hand it to SetPage, whose result says whether page values changed.
std::FILE* FileWith(const std::string& bytes)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

// Only the low byte of the colour is stored, which is enough for small values such as 4. The zero
// fill ends the text, so it may have at most 544 - 44 - 1 = 499 characters.
std::string TextRecordBytes(const char* text, std::int16_t colour)
{
    std::string bytes(544, '\0');
    bytes[0] = static_cast<char>(colour);
    bytes[36] = 3; // FONT
    std::memcpy(&bytes[44], text, std::strlen(text));
    return bytes;
}

TEST(AddText, ReadCodes)
{
    const struct {
        std::string file;
        int expectTag;
        int expectCode;
        // A record with an empty text reads with code 0 but leaves the text inactive.
        int expectActive;
        // A full tagged read ends at 12 + 544 = 556. A foreign tag is put back (0), while a cut
        // record stays consumed: 12 + 100 = 112.
        long expectPosition;
    } cases[] = {
        {"QUENDAL TEXT" + TextRecordBytes("Hallo", 4), 1, 0, 1, 556},
        {"QUENDAL TEXT" + TextRecordBytes("", 4), 1, 0, 0, 556},
        {"QUENDAL VECTOR" + std::string(600, '\0'), 1, 2, 0, 0},
        {"QUENDAL TE", 1, 1, 0, 10}, // short tag, then no record: 1
        {"QUENDAL TEXT" + std::string(100, '\0'), 1, 1, 0, 112},
        {TextRecordBytes("ohne", 4), 0, 0, 1, 544},
    };
    for (const auto& c : cases) {
        std::FILE* file = FileWith(c.file);
        AddText text;
        EXPECT_EQ(text.Read(file, c.expectTag), c.expectCode) << c.file.substr(0, 14);
        EXPECT_EQ(text.ACTIVE, c.expectActive);
        EXPECT_EQ(std::ftell(file), c.expectPosition);
        std::fclose(file);
    }
}

TEST(AddText, AFailedReadLeavesTheLiveRecord)
{
    AddText text;
    std::strcpy(text.record.TEXT, "kept");
    text.record.TEXT_COLOUR = 7;
    // The first file fails at the tag, the second inside the record, after 5 of 544 bytes. Neither
    // may touch the record.
    for (const std::string& file : {"QUENDAL VECTOR" + std::string(600, 'x'), std::string("QUENDAL TEXT") + "short"}) {
        std::FILE* f = FileWith(file);
        EXPECT_NE(text.Read(f, 1), 0);
        EXPECT_STREQ(text.record.TEXT, "kept");
        EXPECT_EQ(text.record.TEXT_COLOUR, 7);
        std::fclose(f);
    }
}

TEST(AddText, SetPage)
{
    AddText text;
    TextPage page;
    text.GetPage(page);
    EXPECT_EQ(text.SetPage(1, page), 0);
    EXPECT_EQ(text.ACTIVE, 1);
    EXPECT_EQ(text.REPOSITION, 1);

    const std::string long600(600, 't');
    // The array is filled to its last byte, so SetPage cannot rely on a terminator and has to cut
    // the text itself.
    std::memcpy(page.TEXT, long600.data(), sizeof(page.TEXT)); // unterminated page text
    page.X = 99.0F;
    EXPECT_EQ(text.SetPage(0, page), 1);
    EXPECT_EQ(std::strlen(text.record.TEXT), 499U);
    // The call reports a change, yet the page's X does not reach the record.
    EXPECT_NE(text.record.X, 99.0F);

    page.TEXT[0] = '\0';
    EXPECT_EQ(text.SetPage(0, page), 1);
    EXPECT_EQ(text.ACTIVE, 0);
}

TEST(Vector, ReadCodes)
{
    std::string record(28, '\0');
    record[0] = 5;  // COLOUR
    record[24] = 1; // SHOW
    const struct {
        std::string file;
        int expectCode;
        std::int16_t expectColour;
        // A full read ends at 14 + 28 = 42, a cut one at 14 + 10 = 24.
        long expectPosition;
    } cases[] = {
        {"QUENDAL VECTOR" + record, 0, 5, 42},
        {"", 4, 0, 0},
        {"QUENDAL TEXT" + std::string(40, '\0'), 2, 0, 0},
        {"QUENDAL VECTOR" + record.substr(0, 10), 1, 0, 24},
    };
    for (const auto& c : cases) {
        std::FILE* file = FileWith(c.file);
        Vector vector;
        // The preset 9 shows that a failed read resets the record: COLOUR becomes 0 and HEAD 1.
        // AddText keeps its record instead.
        vector.record.COLOUR = 9;
        EXPECT_EQ(vector.Read(file), c.expectCode);
        EXPECT_EQ(vector.record.COLOUR, c.expectColour);
        EXPECT_EQ(vector.record.HEAD, c.expectCode == 0 ? 0 : 1);
        EXPECT_EQ(std::ftell(file), c.expectPosition);
        std::fclose(file);
    }
}

TEST(Vector, SetPageKeepsThePlacementModeEvenWithoutChange)
{
    Vector vector;
    VectorPage page;
    vector.GetPage(page);
    EXPECT_EQ(vector.SetPage(1, page), 0);
    EXPECT_EQ(vector.PLACEMENT, 1);
    page.COLOUR = 3;
    EXPECT_EQ(vector.SetPage(1, page), 1);
    EXPECT_EQ(vector.record.SHOW, 1);
    page.COLOUR = 4;
    // On a change SHOW takes the first argument, here 0.
    EXPECT_EQ(vector.SetPage(0, page), 1);
    EXPECT_EQ(vector.record.SHOW, 0);
}

} // namespace
