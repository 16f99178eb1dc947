// The vector-font text path: font file parsing, decoding of the # escapes, strokes sent to a
// device's line entry point (fonts 1..8, bold passes, clipping, lines) and text lengths.
#include "grelan/hershey_decode.h"
#include "grelan/hershey_font.h"
#include "grelan/hershey_stroke.h"
#include "grelan/text_state.h"

#include <plplot/disptab.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using grelan::Accent;
using grelan::HersheyFont;
using grelan::TextItem;
using Kind = TextItem::Kind;

// A file that cannot be opened gives an empty vector, which Parse refuses, so a wrong font folder
// shows up as a failed assertion in the parsing tests.
std::vector<std::uint8_t> FontBytes(const char* name)
{
    std::ifstream in(std::string(GRELAN_TEST_FONT_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const HersheyFont& Extended()
{
    static const HersheyFont* set = grelan::LoadedHersheyFont(true);
    return *set;
}

struct Segment {
    int x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};
// The line entry point is a plain function pointer with no room for a user argument, so the place
// to record to has to be global. It belongs to the latest CapturingStream, hence one of them at a
// time.
std::vector<Segment>* g_segments = nullptr;

// With the stream type grelan's devices define their line entry with.
void CaptureLine(PLStream*, short x1, short y1, short x2, short y2) { g_segments->push_back({x1, y1, x2, y2}); }

// A stream that only records the segments its line entry point receives.
class CapturingStream {
public:
    CapturingStream()
    {
        // The cast changes the type of the pointer, not the function: a call has to go through
        // CaptureLine's own type, with short coordinates, or its behaviour is undefined.
        table_.pl_line = reinterpret_cast<plD_line_fp>(CaptureLine);
        stream_ = std::make_unique<PLStream>();
        *stream_ = PLStream{};
        // The stream points at table_ and g_segments at segments_, both inside this object, so it
        // must stay where it is. The unique_ptr member and the declared destructor rule out
        // copying and moving it.
        stream_->dispatch_table = &table_;
        // Wide enough to clip nothing in these tests, yet within the range of the short
        // coordinates CaptureLine takes.
        stream_->clpxmi = -30000;
        stream_->clpxma = 30000;
        stream_->clpymi = -30000;
        stream_->clpyma = 30000;
        stream_->xpmm = stream_->ypmm = 10;
        stream_->chrht = 4;
        stream_->esc = '#';
        g_segments = &segments_;
        // The current font is kept outside the stream, so it is set here rather than taken over
        // from an earlier test.
        grelan::SetCurrentFont(1);
    }
    ~CapturingStream() { g_segments = nullptr; }

    // Clears the record first and returns a copy, so results of earlier calls stay valid for
    // comparison. The clip window and other stream settings carry over from call to call.
    std::vector<Segment> Stroke(const char* text, PLINT base = 1, PLINT refx = 1000, PLINT refy = 1000)
    {
        segments_.clear();
        static PLFLT upright[4] = {1, 0, 0, 1};
        grelan::StrokeVectorText(stream_.get(), Extended(), base, upright, refx, refy, text);
        return segments_;
    }
    PLStream& Stream() { return *stream_; }

private:
    PLDispatchTable table_{};
    std::unique_ptr<PLStream> stream_;
    std::vector<Segment> segments_;
};

// A stroke of n points is drawn as n - 1 segments, so a stroke of one point counts for nothing.
// Strokes must not be empty, as one would subtract a segment.
int SegmentCount(const grelan::Glyph& glyph)
{
    int n = 0;
    for (const auto& stroke : glyph.strokes)
        n += static_cast<int>(stroke.size()) - 1;
    return n;
}

TEST(HersheyFont, ReadsPlplotsFontFiles)
{
    std::string error;
    const auto standard = HersheyFont::Parse(FontBytes("plstnd5.fnt"), error);
    ASSERT_TRUE(standard) << error;
    EXPECT_EQ(standard->FontCount(), 1);
    EXPECT_EQ(standard->CharsPerFont(), 176);
    const auto extended = HersheyFont::Parse(FontBytes("plxtnd5.fnt"), error);
    ASSERT_TRUE(extended) << error;
    EXPECT_EQ(extended->FontCount(), 4);
    EXPECT_GT(extended->GlyphCount(), 2000);

    // "M" of the sans-serif font: header (-9, 12), extent (-12, 12), first stroke (-8, 12) .. (-8, -9).
    const auto m = extended->Decode(extended->Lookup(1, 'M'));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->bottom, -9);
    EXPECT_EQ(m->top, 12);
    EXPECT_EQ(m->left, -12);
    EXPECT_EQ(m->right, 12);
    ASSERT_FALSE(m->strokes.empty());
    EXPECT_EQ(m->strokes[0].front().x, -8);
    EXPECT_EQ(m->strokes[0].front().y, 12);
}

TEST(HersheyFont, RefusesDamagedFilesAndBadGlyphNumbers)
{
    const auto bytes = FontBytes("plstnd5.fnt");
    std::string error;
    // The cuts fall in different parts of the file: no bytes, half of the two-byte header, one
    // byte into the character table, and one byte short of that table's end, since 2 + 176 x 2 =
    // 354. The last cut takes a single byte off the glyph data.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{353}, bytes.size() - 1}) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_FALSE(HersheyFont::Parse(part, error)) << cut;
    }
    const std::vector<std::uint8_t> no_fonts = {0x10, 0x00, 0, 0, 0, 0};
    EXPECT_FALSE(HersheyFont::Parse(no_fonts, error));

    // One font of one character, one glyph whose offset points past the buffer, one pair.
    const std::vector<std::uint8_t> bad_offset = {1, 1, 1, 0, 1, 0, 0x10, 0, 1, 0, 64, 64};
    // Parse accepts this file, because the offset of 16 is checked when the glyph is decoded.
    // Glyph 1 therefore fails for its offset, while 0 and 2 fail for lying outside the numbers 1
    // .. 1.
    const auto font = HersheyFont::Parse(bad_offset, error);
    ASSERT_TRUE(font) << error;
    EXPECT_FALSE(font->Decode(1));
    EXPECT_FALSE(font->Decode(0));
    EXPECT_FALSE(font->Decode(2));
    // There is one font, and it has one character. Lookup answers a font or character out of range
    // with 0, a number that Decode refuses.
    EXPECT_EQ(font->Lookup(2, 0), 0);
    EXPECT_EQ(font->Lookup(1, 200), 0);
}

TEST(HersheyDecode, EscapesTable)
{
    const HersheyFont& set = Extended();
    struct Case {
        const char* text;
        std::vector<TextItem> expected;
    };
    // Looks the expected number up in the set, so the table does not hold numbers of the font
    // file. The item keeps the text font, such as 7, while the lookup uses the glyph set that font
    // draws with.
    const auto glyph = [&](int font, int ch, Accent accent = Accent::None) {
        return TextItem{Kind::Glyph, set.Lookup(grelan::GlyphSetOf(font), ch), font, accent};
    };
    // Items without a glyph name just their kind, and the loop below compares their other fields
    // with the defaults. Byte 0x9F borrows font 3 for its f and leaves the A after it in font 1;
    // its literal is split because A is a hex digit.
    const Case cases[] = {
        {"A", {glyph(1, 'A')}},
        {"#frA", {glyph(2, 'A')}},
        {"#fIA#fxB", {glyph(7, 'A'), glyph(1, 'B')}},
        {"##", {glyph(1, '#')}},
        {"#(2013)", {{Kind::Glyph, 2013, 1}}},
        // Code page 850: accented letters, symbols of the font, raised digits, a replacement.
        {"\x84", {glyph(1, 'a', Accent::Dieresis)}},
        {"#fr\x82", {glyph(2, 'e', Accent::Acute)}},
        {"\xd5", {glyph(1, 'i', Accent::Dotless)}},
        {"\xf1\xf8", {{Kind::Glyph, 2233, 1}, {Kind::Glyph, 2218, 1}}},
        {"\xe6", {glyph(1, 127 + 36)}},
        {"\xfd", {{Kind::Up}, glyph(1, '2'), {Kind::Down}}},
        {"\x9f"
         "A",
         {glyph(3, 'f'), glyph(1, 'A')}},
        {"\xe1", {glyph(1, 's'), glyph(1, 's')}},
        {"\xb0\xfe", {glyph(1, '?'), glyph(1, '?')}},
        {"#u#d#b#+#-", {{Kind::Up}, {Kind::Down}, {Kind::Back}, {Kind::Overline}, {Kind::Underline}}},
        {"#ga", {glyph(1, 127 + 25)}},
        {"#q#", {glyph(1, '#')}},
    };
    for (const Case& c : cases) {
        const auto items = grelan::DecodeText(set, c.text, 1, '#');
        ASSERT_EQ(items.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].kind, c.expected[i].kind) << c.text;
            EXPECT_EQ(items[i].glyph, c.expected[i].glyph) << c.text;
            EXPECT_EQ(items[i].font, c.expected[i].font) << c.text;
            EXPECT_EQ(items[i].accent, c.expected[i].accent) << c.text;
        }
    }
}

TEST(HersheyStroke, EveryFontDrawsAndBoldFontsDrawThreeOffsetPasses)
{
    CapturingStream capture;
    // In the order of font numbers, so letters[0] selects font 1 and letters[4], the S, selects
    // bold font 5.
    const char* letters = "sricSRIC";
    std::vector<std::vector<Segment>> drawn;
    for (int font = 1; font <= 8; ++font) {
        const std::string text = std::string("#f") + letters[font - 1] + "A";
        drawn.push_back(capture.Stroke(text.c_str()));
        EXPECT_FALSE(drawn.back().empty()) << font;
    }
    for (int font = 1; font <= 4; ++font) {
        const auto& plain = drawn[font - 1];
        // Font 1 is compared with font 5, that is drawn[0] with drawn[4]. The bold list holds
        // three whole passes one after the other: unshifted, one dot to the right, one dot up.
        const auto& bold = drawn[font + 3];
        ASSERT_EQ(bold.size(), 3 * plain.size()) << font;
        const std::size_t n = plain.size();
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(bold[i], plain[i]);
            EXPECT_EQ(bold[n + i], (Segment{plain[i].x1 + 1, plain[i].y1, plain[i].x2 + 1, plain[i].y2}));
            EXPECT_EQ(bold[2 * n + i], (Segment{plain[i].x1, plain[i].y1 + 1, plain[i].x2, plain[i].y2 + 1}));
        }
    }
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_NE(drawn[1], drawn[2]);
    EXPECT_NE(drawn[2], drawn[3]);
}

TEST(HersheyStroke, GlyphPlacementLinesAndLevels)
{
    CapturingStream capture;
    const auto m = Extended().Decode(Extended().Lookup(1, 'M'));
    ASSERT_TRUE(m);
    // 4 mm characters, 10 dots per mm: one glyph unit is 2 dots.
    const auto on_base = capture.Stroke("M", 1);
    ASSERT_EQ(static_cast<int>(on_base.size()), SegmentCount(*m));
    // The left edge, -12, goes to x = 1000, so the stem at -8 lies (12 - 8) x 2 = 8 dots in. Base
    // 1 puts the bottom, -9, at y = 1000, and the top comes (12 + 9) x 2 = 42 dots above it. Base
    // 0 puts the glyph's own zero there instead, giving +24 and -18.
    EXPECT_EQ(on_base[0], (Segment{1000 + 8, 1000 + 42, 1000 + 8, 1000}));
    const auto centred = capture.Stroke("M", 0);
    EXPECT_EQ(centred[0], (Segment{1008, 1000 + 24, 1008, 1000 - 18}));

    const auto overlined = capture.Stroke("#+M");
    ASSERT_EQ(overlined.size(), on_base.size() + 1);
    // The line comes after the glyph's strokes, spans its width of 24 units or 48 dots, and lies
    // 30 units up.
    EXPECT_EQ(overlined.back(), (Segment{1000, 1000 + 60, 1048, 1000 + 60}));

    // A superscript glyph after "M" starts one glyph width on and 16 units higher.
    const auto raised = capture.Stroke("M#uM");
    // Raised glyphs are drawn at 0.75 of the size: the stem offset of 8 dots becomes 6, and the
    // height of 42 becomes 31.5, drawn as 32. The other 32 is the raise of 16 units.
    EXPECT_EQ(raised[on_base.size()], (Segment{1048 + 6, 1000 + 32 + 32, 1048 + 6, 1000 + 32}));
    // A back space returns to the start of the glyph before.
    EXPECT_EQ(capture.Stroke("M#bM"), [&] {
        auto twice = on_base;
        twice.insert(twice.end(), on_base.begin(), on_base.end());
        return twice;
    }());
}

TEST(HersheyStroke, SegmentsAreClippedToTheClipWindow)
{
    CapturingStream capture;
    const auto whole = capture.Stroke("MMMM");
    // An M is 48 dots wide, so this edge cuts through the second one, which spans 1048 to 1096,
    // and leaves the last two wholly outside.
    capture.Stream().clpxma = 1060;
    const auto clipped = capture.Stroke("MMMM");
    EXPECT_LT(clipped.size(), whole.size());
    for (const Segment& s : clipped) {
        EXPECT_LE(s.x1, 1060);
        EXPECT_LE(s.x2, 1060);
    }
}

// The device y span the segments cover.
int HeightOf(const std::vector<Segment>& segments)
{
    // The start values lie at opposite ends of the int range so that the first segment replaces
    // both. Callers have to pass at least one segment, or the subtraction overflows.
    int top = INT_MIN, bottom = INT_MAX;
    for (const Segment& s : segments) {
        top = std::max({top, s.y1, s.y2});
        bottom = std::min({bottom, s.y1, s.y2});
    }
    return top - bottom;
}

TEST(HersheyStroke, EveryCodePage850CharacterDrawsSomething)
{
    CapturingStream capture;
    for (int byte = 0x80; byte < 0xFF; ++byte) { // 0xFF is the no-break space
        const char text[] = {static_cast<char>(byte), '\0'};
        EXPECT_FALSE(capture.Stroke(text).empty()) << std::hex << byte;
    }
}

TEST(HersheyStroke, AccentsStandOverThePlainLetterAndKeepItsAdvance)
{
    CapturingStream capture;
    struct Case {
        const char* accented;
        const char* plain;
    };
    const Case cases[] = {
        {"\x82", "e"}, {"\x8a", "e"}, {"\x88", "e"}, {"\xa4", "n"},
        {"\x86", "a"}, {"\x90", "E"}, {"\x8f", "A"}, {"\x87", "c"},
    };
    for (const Case& c : cases) {
        const auto accented = capture.Stroke(c.accented);
        const auto plain = capture.Stroke(c.plain);
        EXPECT_GT(accented.size(), plain.size()) << c.accented;
        // The whole span is compared, not the top, because the cedilla of \x87 hangs below its
        // letter.
        EXPECT_GT(HeightOf(accented), HeightOf(plain)) << c.accented;
        // The last segment drawn belongs to the M, so it lands in the same place exactly when the
        // letter before it has kept its advance.
        const std::string accented_m = std::string(c.accented) + "M", plain_m = std::string(c.plain) + "M";
        EXPECT_EQ(capture.Stroke(accented_m.c_str()).back(), capture.Stroke(plain_m.c_str()).back()) << c.accented;
    }
    EXPECT_NE(capture.Stroke("\x82"), capture.Stroke("\x8a")); // acute and grave differ
    // The accent takes the place of the dot of the i.
    EXPECT_LT(capture.Stroke("\xd5").size(), capture.Stroke("i").size());
}

TEST(HersheyLength, LengthsFollowWidthsLevelsAndBackSpaces)
{
    const HersheyFont& set = Extended();
    const auto m = set.Decode(set.Lookup(1, 'M'));
    ASSERT_TRUE(m);
    // With M 24 units wide this is 4.8 mm. "M#uM" then measures 4.8 + 3.6 = 8.4 mm, and in "MM#bM"
    // the third M covers the second, so the length stays at 9.6 mm. The offset passes of bold
    // fonts add nothing.
    const double w = m->Width() * 0.05 * 4.0; // mm at 4 mm characters
    auto length = [&](const char* text) {
        return grelan::VectorTextLength(set, grelan::DecodeText(set, text, 1, '#'), 4.0);
    };
    EXPECT_DOUBLE_EQ(length("MM"), 2 * w);
    EXPECT_DOUBLE_EQ(length("M#uM"), w + 0.75 * w);
    EXPECT_DOUBLE_EQ(length("MM#bM"), 2 * w);
    EXPECT_DOUBLE_EQ(length("#fSM"), length("#fsM"));
    EXPECT_DOUBLE_EQ(length(""), 0.0);
}

} // namespace
