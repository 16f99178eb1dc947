// PostScript text: what Ghostscript reads back from a page, and the exact commands written for
// levels, German letters, Greek, plus-minus, fonts, lines, placement and rotation.
#include "plot_helpers.h"

#include "platform/os2/codepage850.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using grelan_test::PlotTo;
using grelan_test::ReadFile;
using grelan_test::WrittenBy;

PLFLT kUpright[4] = {1, 0, 0, 1};

// Draws one string at device point (1000, 1000) in 4 mm characters of font 1 and returns the
// commands written for it. Size and font are set first because plstr draws with the stream's
// current values; the font size of 4 x 19 = 76.00 in the expectations below follows from them.
std::string TextOf(const char* device, const char* text, PLINT base = 1, PLFLT* xform = kUpright)
{
    return WrittenBy(device, [&](PLStream*) {
        plschr(4.0, 1.0);
        plfont(1);
        plstr(base, xform, 1000, 1000, text);
    });
}

std::string TxtWrite(const std::filesystem::path& file)
{
    return grelan_test::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- " + file.string()).output;
}

TEST(PsText, GhostscriptReadsGermanLettersAndPlusMinusBack)
{
    TemporaryFolder folder;
    const std::filesystem::path file = folder.File("german.eps");
    PlotTo("pscp", file, [] {
        plenv(0, 1, 0, 1, 0, 0);
        // The first literal ends after \xe1 because a hex escape takes in all hex digits that
        // follow, so the e of Größe would become part of it. The bytes are code page 850, while
        // the expected string is UTF-8.
        plptex(0.5, 0.5, 1, 0, 0.5,
               "Gr\x94\xe1"
               "e f(x)#pm \x84\x94\x81\x8e\x99\x9a");
    });
    EXPECT_NE(TxtWrite(file).find("Größe f(x)± äöüÄÖÜ"), std::string::npos) << TxtWrite(file);
}

// Code page 850 characters beyond the German letters read back as themselves in every printer
// font; the box-drawing characters, which those fonts lack, as the replacement character.
TEST(PsText, GhostscriptReadsEveryCodePage850CharacterBack)
{
    auto expected_of = [](unsigned char byte) -> std::string {
        const char32_t cp = cp850::ToCodePoint(static_cast<char>(byte));
        // The range takes in blocks and shapes besides the box lines, so byte 0xB0 (U+2591) is
        // expected as a question mark. U+2017, the double low line of byte 0xF2, lies outside it
        // and is named by itself.
        const bool glyphless = (cp >= 0x2500 && cp <= 0x25FF) || cp == 0x2017;
        return glyphless ? "?" : cp850::ToUtf8(std::string(1, static_cast<char>(byte)));
    };
    for (const char* font : {"#fs", "#fr", "#fi", "#fc", "#fS", "#fR", "#fI", "#fC"}) {
        TemporaryFolder folder;
        const std::filesystem::path file = folder.File("cp850.eps");
        std::vector<std::string> rows, expected;
        // Rows of sixteen bytes start at 0x80 and end with the one at 0xF0, which holds fourteen
        // characters: 0xF0 is skipped and 0xFF is left out.
        for (int first = 0x80; first < 0xFF; first += 16) {
            std::string row = font, want;
            for (int byte = first; byte < first + 16 && byte < 0xFF; ++byte) {
                if (byte == 0xF0) // the soft hyphen reads back as a plain hyphen
                    continue;
                row += static_cast<char>(byte);
                want += expected_of(static_cast<unsigned char>(byte));
            }
            rows.push_back(row);
            expected.push_back(want);
        }
        PlotTo("pscp", file, [&] {
            plenv(0, 1, 0, 1, 0, 0);
            plschr(0, 0.8);
            for (std::size_t i = 0; i < rows.size(); ++i)
                plptex(0.05, 0.9 - 0.1 * static_cast<double>(i), 1, 0, -2.0, rows[i].c_str());
        });
        const std::string read = TxtWrite(file);
        for (const std::string& want : expected)
            EXPECT_NE(read.find(want), std::string::npos) << font << ": " << want << "\n" << read;
    }
}

// A size, direction or position that is not a number, or is far beyond any page, draws
// nothing, and the page stays one Ghostscript reads; so does a size too small to be seen, whose
// PostScript font size would read 0.
TEST(PsText, TextOfUnusableSizeOrPlacementIsLeftOut)
{
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Case {
        double height;
        PLFLT xform[4];
        PLINT refx, refy;
    };
    // The height is 4 wherever the matrix or the position is the unusable part; the drawing code
    // below tells the cases apart by that. 0.0009 lies just under 0.001, the smallest height the
    // next test expects to be drawn.
    const Case cases[] = {
        {nan, {1, 0, 0, 1}, 100, 100},   {inf, {1, 0, 0, 1}, 100, 100}, {-inf, {1, 0, 0, 1}, 100, 100},
        {0, {1, 0, 0, 1}, 100, 100},     {-4, {1, 0, 0, 1}, 100, 100},  {1e30, {1, 0, 0, 1}, 100, 100},
        {4, {nan, 0, 0, 1}, 100, 100},   {4, {1, 0, inf, 1}, 100, 100}, {4, {1, 0, 0, 1}, INT_MIN, 100},
        {4, {1, 0, 0, 1}, 100, INT_MAX}, {1e-5, {1, 0, 0, 1}, 100, 100}, {1e-40, {1, 0, 0, 1}, 100, 100},
        {0.0009, {1, 0, 0, 1}, 100, 100},
    };
    for (const char* device : {"pscp", "pscl", "pbm"}) {
        for (const Case& c : cases) {
            TemporaryFolder folder;
            const std::filesystem::path file = folder.File("bad.out");
            PlotTo(device, file, [&] {
                plenv(0, 1, 0, 1, 0, -2);
                // Set on the stream itself, since plschr takes a height of 0 to mean that the
                // default stays as it is.
                plsc->chrht = c.height;
                PLFLT xform[4] = {c.xform[0], c.xform[1], c.xform[2], c.xform[3]};
                plstr(0, xform, c.refx, c.refy, "Ab\x82#u2#d");
                // plptex works out matrix and position itself, so at a height of 4 these two texts
                // would be drawn and the check for a lone (ok) would fail. NaN compares unequal to
                // 4 and takes this branch too.
                if (c.height != 4) { // through PLplot's own placement too
                    plptex(0.5, 0.5, 1, 0, 0.5, "x");
                    plptex(0.5, 0.5, 1, 0, -2.0, "y");
                }
                plschr(4, 1);
                plptex(0.5, 0.5, 1, 0, 0.5, "ok");
            });
            const std::string written = ReadFile(file);
            EXPECT_EQ(written.find("nan"), std::string::npos) << device << " " << c.height;
            if (device[0] == 'p' && device[1] == 's') {
                const auto shown = written.find(") sh");
                ASSERT_NE(shown, std::string::npos) << device << " " << c.height;
                // The four characters before the match are the line break and "(ok", so the first
                // string shown must be this one. The search after it makes sure that no second
                // string follows, not even an empty one.
                EXPECT_EQ(written.substr(shown - 4, 8), "\n(ok) sh") << device << " " << c.height;
                EXPECT_EQ(written.find(") sh", shown + 1), std::string::npos) << device << " " << c.height;
                const auto render = grelan_test::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + file.string());
                EXPECT_EQ(render.status, 0) << render.output;
            }
        }
    }
}

// The smallest texts that are drawn still have a font size PostScript can use, upright, turned
// and on the landscape page.
TEST(PsText, TheSmallestDrawnTextsHaveAUsableFontSize)
{
    for (const char* device : {"pscp", "pscl"}) {
        // In Helvetica-G the smallest height gives a size of 0.001 x 19 = 0.019, which two
        // decimals still write as 0.02.
        for (const double height : {0.001, 0.003, 0.02}) {
            TemporaryFolder folder;
            const std::filesystem::path file = folder.File("small.eps");
            PlotTo(device, file, [&] {
                plenv(0, 1, 0, 1, 0, -2);
                plsc->chrht = height;
                plptex(0.5, 0.5, 1, 0, 0.5, "klein#u2#d");
                plptex(0.5, 0.5, 0, 1, 0.5, "gedreht");
            });
            const std::string written = ReadFile(file);
            EXPECT_NE(written.find("(klein) sh"), std::string::npos) << device << " " << height;
            EXPECT_EQ(written.find(" 0.00 scf"), std::string::npos) << device << " " << height;
            const auto render = grelan_test::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + file.string());
            EXPECT_EQ(render.status, 0) << device << " " << height << "\n" << render.output;
        }
    }
}

TEST(PsText, BackslashesAndParenthesesStayText)
{
    TemporaryFolder folder;
    const std::filesystem::path file = folder.File("quoted.eps");
    // Backslash and parenthesis both need escaping. With the parenthesis escaped alone, the text
    // would begin x\\), which PostScript reads as a backslash and the end of the string, and the
    // words after it would run as commands.
    const char* hostile = "x\\) 0 0 moveto (1 0 0 setrgbcolor) erasepage (";
    PlotTo("pscp", file, [&] {
        plenv(0, 1, 0, 1, 0, 0);
        plptex(0.1, 0.5, 1, 0, -2.0, hostile);
    });
    const auto render =
        grelan_test::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=nullpage " + file.string());
    EXPECT_EQ(render.status, 0);
    EXPECT_EQ(render.output, "");
    EXPECT_NE(TxtWrite(file).find(hostile), std::string::npos) << TxtWrite(file);
}

TEST(PsText, SuperAndSubscriptCommands)
{
    // The raise is 76 / 2 = 38.00 and the step to the right 76 x 0.04 = 3.04. The move up comes
    // before the scaling by 0.7 and the move down after its inverse, about 1 / 0.7, so both are
    // measured in full-size units and the vertical parts cancel.
    const std::string out = TextOf("pscp", "a#u2#d");
    // Font size 4 mm x 19 (Helvetica-G).
    EXPECT_NE(
        out.find("\n(a) sh\n 3.04 38.00 R\n0.7 0.7 sc\n(2) sh\n1.4285718 1.4285718 sc\n 3.04 -38.00 R\n() sh gr\n"),
        std::string::npos)
        << out;
}

TEST(PsText, EscapesTable)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // An overline lies 0.78 x 76 = 59.28 up and an underline 0.07 x 76 = 5.32 down: the string is
    // repeated for bs and rl, and a second R undoes the offset. The second #+ closes the overline,
    // while the underline runs to the end of the text. #b repeats just the last character for bs.
    // A symbol switches to the Symbol font for one character and back, and #x and #p, which are no
    // escapes here, stay in the text.
    const Case cases[] = {
        {"\x84", "rot col1\n(\\300) sh\n() sh gr\n"},
        {"\xe1", "(\\325) sh"},
        {"#pm", "\n/Symbol ff 76.00 scf sf\n(\\261) sh\n/Helvetica-G ff 76.00 scf sf\n() sh gr"},
        {"a##b", "\n(a#b) sh gr"},
        {"f(x)", "\n(f\\(x\\)) sh gr"},
        {"a\\b", "\n(a\\\\b) sh gr"},
        {"#ga", "\n/Symbol ff 76.00 scf sf\n(a) sh\n/Helvetica-G ff 76.00 scf sf\n() sh gr"},
        {"#+AB#+", "\n(AB) sh\n(AB) bs\n0.0 59.28 R\n(AB) rl\n0.0 -59.28 R\n() sh gr"},
        {"#-AB", "\n(AB) sh\n(AB) bs\n0.0 -5.32 R\n(AB) rl\n0.0  5.32 R gr"},
        {"ab#bc", "\n(ab) sh\n(b) bs\n(c) sh gr"},
        {"#x#p", "\n(#x#p) sh gr"},
    };
    for (const Case& c : cases) {
        const std::string out = TextOf("pscp", c.text);
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.text << " wrote:" << out;
    }
}

TEST(PsText, FontSwitchStaysTheCurrentFont)
{
    std::string out;
    PLINT glyph_set_after = 0;
    out = WrittenBy("pscp", [&](PLStream* pls) {
        plschr(4.0, 1.0);
        plfont(1);
        // The #fr is not undone at the end of the string: cfont reads 2 afterwards and the next
        // string opens in Times-Roman-G. A switch inside a string keeps the size 4 x 19 = 76.00,
        // while a string that begins in this font gets 4 x 21 = 84.00.
        plstr(2, kUpright, 1000, 1000, "#frABC");
        glyph_set_after = pls->cfont;
        plstr(2, kUpright, 1000, 1200, "D");
    });
    EXPECT_NE(out.find("\n/Times-Roman-G ff 76.00 scf sf\n(ABC) sh gr\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n/Times-Roman-G ff 84.00 scf sf gs\n1000 1200 M"), std::string::npos) << out;
    EXPECT_EQ(glyph_set_after, 2);
}

TEST(PsText, HeaderPlacesBaseTwoAtTheGivenPoint)
{
    const std::string out = TextOf("pscp", "Hi", 2);
    EXPECT_EQ(out.rfind("\n/Helvetica-G ff 76.00 scf sf gs\n1000 1000 M\n1 1 sc 0.00 rot col", 0), 0u) << out;
}

TEST(PsText, HalfTurnIsWrittenAsAngleZero)
{
    PLFLT half_turn[4] = {-1, 0, 0, -1};
    EXPECT_NE(TextOf("pscp", "x", 2, half_turn).find(" 0.00 rot "), std::string::npos);
}

TEST(PsText, EmptyTextWritesNothing) { EXPECT_EQ(TextOf("pscp", ""), ""); }

TEST(PsText, ColourWithoutPrologDefinitionIsWrittenDirectly)
{
    const std::string out = WrittenBy("pscp", [](PLStream*) {
        // The map has to grow before colour 20 can be set, as PLplot starts with 16 entries. The
        // written components are the bytes over 255: 10 gives 0.0392, 200 gives 0.7843 and 30
        // gives 0.1176.
        plscmap0n(32);
        plscol0(20, 10, 200, 30);
        plcol0(20);
        plschr(4.0, 1.0);
        plstr(2, kUpright, 100, 100, "x");
    });
    EXPECT_NE(out.find("rot 0.0392 0.7843 0.1176 C\n(x) sh"), std::string::npos) << out;
}

} // namespace

#include "grelan/hershey_font.h"
#include "grelan/ps_width_table.h"

namespace {

TEST(PsTextWidth, IndexOfGlyphNumbers)
{
    struct Case {
        int font, glyph, index;
    };
    // Font 1 takes 501 to 1 and 600 to 100 by subtracting 500, but 610 and 702 go to 60 and 104.
    // Font 3 takes 2199 to 199 while font 7 takes 2051 to 1, so the offset depends on the number
    // as well as the font. Numbers without an index, such as 400 in font 1, and the glyphs tried
    // in fonts 4 and 8 give 0.
    const Case cases[] = {
        {1, 501, 1},    {5, 526, 26}, {2, 2001, 1},   {6, 2151, 151}, {1, 600, 100},  {1, 610, 60},
        {3, 2199, 199}, {7, 2051, 1}, {3, 2774, 127}, {3, 3251, 0},   {3, 2760, 112}, {1, 724, 127},
        {1, 702, 104},  {4, 1234, 0}, {8, 2001, 0},   {1, 400, 0},    {2, 2400, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grelan::PsWidthIndex(c.font, c.glyph, true), c.index) << c.font << " " << c.glyph;
    EXPECT_EQ(grelan::PsWidthIndex(1, 501, false), 0);
    EXPECT_DOUBLE_EQ(grelan::PsWidthCorrection(5, 501, true), 0.225);
    EXPECT_DOUBLE_EQ(grelan::PsWidthCorrection(6, 2208, true), -0.05); // index 110: the 102 .. 115 row
    EXPECT_DOUBLE_EQ(grelan::PsWidthCorrection(4, 1501, true), 0.0);
}

TEST(PsTextWidth, CorrectionMovesTheStartBackOnlyForBasesZeroAndOne)
{
    const grelan::HersheyFont& set = *grelan::LoadedHersheyFont(true);
    const int n = set.Lookup(1, 'A');
    const auto a = set.Decode(n);
    ASSERT_TRUE(a);
    // Dots per mm, about 10.63. A glyph unit is 0.05 x 4 = 0.2 mm here, so a glyph of 18 units
    // would be 3.6 mm or about 38 dots wide; the start moves by half the correction times that
    // width, cut to whole dots.
    const double xpmm = 270.0 / 25.4;
    const double w = a->Width() * 0.05 * 4.0;
    const int shift = static_cast<int>(std::trunc(grelan::PsWidthCorrection(1, n, true) * 0.5 * w * xpmm));
    // With a shift of 0 both expectations below would ask for the same start and could not tell
    // the bases apart.
    ASSERT_NE(shift, 0);
    EXPECT_NE(TextOf("pscp", "A", 1).find("\n" + std::to_string(1000 - shift) + " 1000 M\n"), std::string::npos);
    EXPECT_NE(TextOf("pscp", "A", 2).find("\n1000 1000 M\n"), std::string::npos);
}

} // namespace
