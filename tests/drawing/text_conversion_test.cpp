#include "quendal/engine/drawing/text_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/os2/codepage850.h"

namespace {

std::string Convert(const std::string& text, int style, int size)
{
    std::vector<char> buffer(static_cast<std::size_t>(size) + 8, 'X');
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = '\0';
    QUENDAL_CONVERT_UMLAUTS(buffer.data(), style, size);
    for (std::size_t i = std::max(static_cast<std::size_t>(size), text.size()) + 1; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], 'X') << "written past the buffer at " << i;
    return buffer.data();
}

} // namespace

TEST(VisibleTextLength, EscapesCountNothing)
{
    struct Case {
        const char* text;
        int length;
        int visible;
    } cases[] = {
        {"x#u2#d", 0, 2}, {"#frab", 0, 2}, {"abc", 0, 3}, {"#gaX", 0, 2}, {"#(634)", 0, 5},
        {"abcdef", 3, 3}, {"ab#", 0, 2},   {"a#f", 0, 1}, {"", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QUENDAL_VISIBLE_TEXT_LENGTH(c.text, c.length), c.visible) << c.text;
}

TEST(ConvertUmlauts, DottedFormsWithRoomPlainFormsWithout)
{
    const std::string a = CP850("ä").c_str();
    const std::string pad91(91, 'x');
    const std::string pad92(92, 'x');
    EXPECT_EQ(Convert(pad91 + a, 0, 100), pad91 + "a#u#b..#d");
    EXPECT_EQ(Convert(pad92 + a, 0, 100), pad92 + "ae");
    EXPECT_EQ(Convert(CP850("Größe").c_str(), 0, 100), "Gro#u#b..#dsse");
    EXPECT_EQ(Convert(CP850("Ü").c_str(), 1, 100), "U#u#b#u..#d#d");
    EXPECT_EQ(Convert(CP850("Ü").c_str(), 2, 100), "U#u#u#b..#d#d");
    EXPECT_EQ(Convert(CP850("Ä").c_str(), 0, 12), "Ae");
}

TEST(ConvertUmlauts, PlusMinusReplacesOnlyTheEscape)
{
    EXPECT_EQ(Convert("a#pmb", 0, 100), "a#d-#b#u+b");
    EXPECT_EQ(Convert("xyz#PMb", 0, 100), "xyz#d-#b#u+b");
    EXPECT_EQ(Convert("xxxx#pm", 0, 10), "xxxx+/-");
    EXPECT_EQ(Convert("xxx#pm", 0, 10), "xxx#d-#b#u"); // room by the rule, cut at the buffer end
}

TEST(ConvertUmlauts, GreekLettersFollowPlplotsTable)
{
    EXPECT_EQ(Convert("#gC#gx#ga", 0, 100), "#gX#gc#ga");
    EXPECT_EQ(Convert("#gJ=#gj", 0, 100), "#(634)=#(647)");
    EXPECT_EQ(Convert("#gH#gY#gQ", 0, 100), "#gY#gQ#gH");
}

// The walk goes while it stands before size - 2, and the text ends where it stopped: nothing it
// did not convert is drawn, and the terminator stays inside the buffer of size + 1 bytes.
TEST(ConvertUmlauts, TheTextEndsWhereTheWalkStops)
{
    const struct {
        std::string text;
        int size;
        std::string converted;
    } cases[] = {
        {"ab#f", 100, "ab#f"},
        {"ab#", 100, "ab#"},
        {"abcdefgh", 4, "ab"},              // unterminated input
        {"abcdefgh", 10, "abcdefgh"},       // shorter than the walk
        {"abcdefghij", 10, "abcdefgh"},     // the last two are not reached
        {CP850("ßßßß").c_str(), 6, "ssss"}, // no unconverted sharp s at the end
        {std::string(8, 'x') + CP850("ä").c_str(), 10, std::string(8, 'x')},
        {std::string(91, 'x') + CP850("ä").c_str(), 100, std::string(91, 'x') + "a#u#b..#d"}, // ends at size
    };
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.text, 0, c.size), c.converted) << c.text << " in " << c.size;
}
