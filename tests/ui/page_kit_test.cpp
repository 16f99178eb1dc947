// The page kit: its conversions, its shared tables, and the generic routine that fills a page's
// controls from a record and reads them back.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/style_pictures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <optional>
#include <string>

namespace {

namespace conv = page_conversions;
namespace tables = page_tables;

// Checks the page kit from its plain conversions up to live controls. The conversion, table and
// picture tests call functions with rows of values. The PageKit tests load a dialog, let ShowRows
// fill it from a KitValues record, change controls as a user would and let ReadRows bring the
// values back. kKitRows ties each record member to a control by its id, so the ids, the rows and
// the dialog template must agree.
TEST(PageConversions, NumberTextsAreInTheCLocaleAndAutomaticLimitsShowEmpty)
{
    // A desktop locale with a decimal comma must not change what the pages show or read.
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Copied, because the next setlocale call may overwrite the string the pointer refers to.
    const std::string saved = before ? before : "C";
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    struct Case {
        float value;
        const char* shown;
    };
    // FLT_MAX stands for an automatic limit and shows as an empty entry. Other values show six
    // significant digits, so 123456789 becomes 1.23457e+08.
    for (const Case c : {Case{0.5F, "0.5"}, Case{-12.25F, "-12.25"}, Case{1e-7F, "1e-07"},
                         Case{123456789.0F, "1.23457e+08"}, Case{FLT_MAX, ""}, Case{0.0F, "0"}})
        EXPECT_EQ(conv::LimitText(c.value), c.shown) << c.value;
    struct Read {
        const char* text;
        float value;
    };
    // A blank entry reads as the automatic limit, and text that is no number as 0. Numbers too
    // large for a float stop at FLT_MAX with their sign, so 1e99 also ends up as the automatic
    // limit.
    for (const Read r :
         {Read{"", FLT_MAX}, Read{"  ", FLT_MAX}, Read{"2.5", 2.5F}, Read{" -3e2 ", -300.0F}, Read{"abc", 0.0F},
          Read{"+4", 4.0F}, Read{"1e99", FLT_MAX}, Read{"-1e99", -FLT_MAX}, Read{"nan", 0.0F}})
        EXPECT_EQ(conv::LimitOfText(r.text), r.value) << r.text;
    // ParseNumber wants the whole text to be a number, apart from blanks around it; LeadingNumber
    // takes the number at the start and ignores the rest.
    EXPECT_FALSE(conv::ParseNumber("12 Punkte").has_value());
    EXPECT_EQ(conv::ParseNumber(" 12 ").value_or(0), 12.0);
    EXPECT_EQ(conv::LeadingNumber("12 Punkte"), 12.0);
    // The locale belongs to the whole process, so it is put back before the skip below can leave
    // the test.
    std::setlocale(LC_ALL, saved.c_str());
    if (!german)
        GTEST_SKIP() << "no German locale installed (scripts/setup makes one): checked in the C locale only";
}

TEST(PageConversions, FactorsWithTheDegreeSignArePhaseAngles)
{
    // 0xF8 is the degree sign in code page 850, the encoding of the controls' texts.
    EXPECT_EQ(conv::DegreeText(45), "45\xF8");
    EXPECT_EQ(cp850::ToUtf8(conv::DegreeText(45)), "45\u00B0");
    const conv::Factor angle = conv::FactorOfText(cp850::FromUtf8("45\u00B0"));
    EXPECT_EQ(angle.value, 45.0);
    EXPECT_TRUE(angle.degrees);
    const conv::Factor plain = conv::FactorOfText("1.5");
    EXPECT_EQ(plain.value, 1.5);
    EXPECT_FALSE(plain.degrees);
}

TEST(PageConversions, SpinsInPercentAndPointsShowTheNumberAValueWasStoredFrom)
{
    // Neither 0.01 nor most eighteenths are exact in binary, so the way back has to round. Each
    // whole number up to 400 must survive the trip, or a spin would drift each time a page is
    // shown and stored.
    for (LONG shown = 0; shown <= 400; ++shown) {
        EXPECT_EQ(conv::PercentOf(conv::FactorOfPercent(shown)), shown);
        EXPECT_EQ(conv::PointsOf(conv::SizeOfPoints(shown)), shown);
    }
    // Compared exactly: the factor must come from a multiplication by the float 0.01F, as a
    // division by 100 may differ in the last bit.
    EXPECT_EQ(conv::FactorOfPercent(14), 14 * 0.01F);
    // Size 1.0 is 18 points, so 12 points are stored as two thirds.
    EXPECT_EQ(conv::SizeOfPoints(12), 12.0F / 18.0F);
    EXPECT_EQ(conv::PointsOf(1.0F), 18);
    EXPECT_EQ(conv::PercentOf(0.75F), 75);
}

TEST(PageConversions, TicksShowTheTicksBetweenTheAxisEndsAndKeepTheTickSide)
{
    struct Major {
        double entered;
        float stored;
        const char* shown;
    };
    // The stored value is the entry plus one, and at least 0: 0.5 gives 1.5, while -3 gives -2 and
    // so 0. Showing takes the one off again and stops at 0.
    for (const Major m : {Major{0.5, 1.5F, "0.5"}, Major{-3, 0.0F, "0"}, Major{3, 4.0F, "3"}, Major{-1, 0.0F, "0"}}) {
        EXPECT_EQ(conv::MajorTicksOfEntry(m.entered), m.stored) << m.entered;
        EXPECT_EQ(conv::MajorTicksText(m.stored), m.shown) << m.entered;
    }
    struct Minor {
        double entered;
        bool inside;
        std::int32_t stored;
        LONG shown;
    };
    // The entry is cut to a whole number, raised by one and given a sign for the side, positive
    // for inside: 2.7 outside becomes 2, then 3, then -3. The added one keeps the side even for no
    // ticks at all, as with -3 inside, which is stored as 1 and shows 0.
    for (const Minor m : {Minor{4, false, -5, 4}, Minor{4, true, 5, 4}, Minor{3, true, 4, 3}, Minor{-3, true, 1, 0},
                          Minor{2.7, false, -3, 2}}) {
        EXPECT_EQ(conv::MinorTicksOfEntry(m.entered, m.inside), m.stored) << m.entered;
        EXPECT_EQ(conv::MinorTicksCount(m.stored), m.shown) << m.entered;
        EXPECT_EQ(conv::TicksInside(m.stored), m.inside) << m.entered;
    }
}

TEST(PageTables, FontsColoursAndTypesAreLookedUpWithinTheirTables)
{
    struct Font {
        std::int32_t code;
        std::optional<int> position;
    };
    // The list is not in the order of the codes: code 5 stands at position 1 and code 2 at
    // position 2. Code 4 has no entry, so it has no position.
    for (const Font f : {Font{1, 0}, Font{2, 2}, Font{3, 4}, Font{5, 1}, Font{6, 3}, Font{7, 5}, Font{4, std::nullopt},
                         Font{0, std::nullopt}, Font{99, std::nullopt}})
        EXPECT_EQ(tables::PositionOfCode(tables::FontList(), f.code), f.position) << f.code;
    EXPECT_EQ(tables::CodeOfText(tables::FontList(), "Roman bold"), 6);
    EXPECT_FALSE(tables::CodeOfText(tables::FontList(), "Script").has_value());

    EXPECT_EQ(tables::ProgramColourRgb(11), 0x8A2CE2u);
    // Colour numbers outside the table take its nearest end: -4 the colour of 0, and 400 that of
    // 15.
    EXPECT_EQ(tables::ProgramColourRgb(-4), tables::ProgramColourRgb(0));
    EXPECT_EQ(tables::ProgramColourRgb(400), tables::ProgramColourRgb(15));

    EXPECT_EQ(tables::CodeOfText(tables::YDataTypes(), CP850("Float (4 Byte binär)")), 1);
    EXPECT_EQ(tables::CodeOfText(tables::XDataTypes(), "Shared Memory"), 7);
    EXPECT_EQ(tables::CodeOfText(tables::XDataTypes(), CP850("äquid. berechnet")), tables::kEquidistantX);
    EXPECT_EQ(tables::ElementSize(6), 16);
    EXPECT_EQ(tables::ElementSize(3), 2); // the loader's size
    EXPECT_EQ(tables::ElementSize(9), 0);
    struct Block {
        std::int32_t size;
        int unit;
        std::int32_t rounded;
    };
    // Sizes go down to a multiple of the element size, but not below one element: 100 with 16-byte
    // elements gives 96, and 5 gives 16.
    for (const Block b : {Block{100, 4, 100}, Block{100, 16, 96}, Block{5, 16, 16}, Block{512, 8, 512}})
        EXPECT_EQ(tables::RoundBlockSize(b.size, b.unit), b.rounded) << b.size << " " << b.unit;
}

TEST(PageTables, TransformsDependOnWhetherTheDataAreComplex)
{
    EXPECT_EQ(tables::TransformList(true).size(), 9u);
    EXPECT_EQ(tables::TransformList(false).size(), 6u);
    EXPECT_EQ(tables::CodeOfText(tables::TransformList(true), "Phase mit Unwrapping"), 4);
    EXPECT_EQ(tables::CodeOfText(tables::TransformList(true), CP850("Imaginärteil")), 0);
    EXPECT_FALSE(tables::CodeOfText(tables::TransformList(false), "Phase").has_value());
    // The same code means different things for real and complex data, so each lookup needs the
    // flag: 3 is the real part in one list and the phase in the other.
    EXPECT_STREQ(tables::TransformTextOfCode(3, false), "Realteil");
    EXPECT_STREQ(tables::TransformTextOfCode(3, true), "Phase");
    EXPECT_STREQ(tables::TransformTextOfCode(0, true), CP850("Imaginärteil").c_str());
    EXPECT_EQ(tables::TransformTextOfCode(12, true), nullptr);
    EXPECT_TRUE(tables::IsComplexType(7));
    EXPECT_FALSE(tables::IsComplexType(3));
}

TEST(StylePictures, RecordValuesShowThePictureOfWhatThePlotDraws)
{
    // 103 shows the same picture as 3. Values off the table go to its ends: -2 to the first
    // picture, 99 to the one 17 further on.
    EXPECT_EQ(style_pictures::SymbolPicture(103), ids::kPointerSymbolFirst + 3);
    EXPECT_EQ(style_pictures::SymbolPicture(-2), ids::kPointerSymbolFirst);
    EXPECT_EQ(style_pictures::SymbolPicture(99), ids::kPointerSymbolFirst + 17);
    EXPECT_EQ(style_pictures::LinePicture(12), ids::kPointerLineStyleBase + 2);
    EXPECT_EQ(style_pictures::LinePicture(0), ids::kPointerLineStyleBase + 1);
    EXPECT_EQ(style_pictures::PatternPicture(5), ids::kPointerPatternBase + 5);
    // Pattern values below and above the table both show picture 8.
    EXPECT_EQ(style_pictures::PatternPicture(0), ids::kPointerPatternBase + 8);
    EXPECT_EQ(style_pictures::PatternPicture(12), ids::kPointerPatternBase + 8);
}

// ---- the generic routine over a page of every kind of row ---------------------------------------

struct KitValues {
    char LABEL[100] = {};
    float LIMIT = 0;
    float MAJOR = 0;
    // The sign holds the tick side and the amount is the count plus one: -5 is four ticks outside.
    std::int32_t MINOR = 0;
    std::int16_t FLAG = 0;
    // Counted from 1 by its row: 2 checks the second button. A value without a button checks none.
    std::int16_t CHOICE = 0;
    float PERCENT = 0;
    float POINTS = 0;
    std::int32_t FONT = 0;
    std::int16_t COLOUR = 0;
    std::int16_t SYMBOL = 0;
    std::int32_t COUNT = 0;
    // Counted from 1; a smaller entry is read as 1.
    std::int32_t FIRST = 0;
};

constexpr ULONG kKitPage = 4900;
// These are the controls' ids in the dialog. The three radio buttons take kChoice to kChoice + 2,
// that is 6 to 8, so the spins start at 10 to stay clear of them.
enum : ULONG {
    kLabel = 1,
    kLimit,
    kMajor,
    kMinor,
    kFlag,
    kChoice,
    kPercent = 10,
    kPoints,
    kFont,
    kColour,
    kSymbol,
    kCount,
    kTransform,
    kFirst
};

// One row for each kind of control. The label is cut at 20 characters, the percent spin runs from
// 10 to 200, and the first of the three radio buttons stands for 1. kTransform has no row, because
// its list depends on whether the data are complex; ShowTransform and ReadTransform serve it.
constexpr page_kit::Row<KitValues> kKitRows[] = {
    page_kit::Entry<&KitValues::LABEL>(kLabel, page_kit::Scale::Text, 20),
    page_kit::Entry<&KitValues::LIMIT>(kLimit, page_kit::Scale::Limit),
    page_kit::Entry<&KitValues::MAJOR>(kMajor, page_kit::Scale::MajorTicks),
    page_kit::Entry<&KitValues::MINOR>(kMinor, page_kit::Scale::MinorTicks),
    page_kit::CheckBox<&KitValues::FLAG>(kFlag),
    page_kit::Radios<&KitValues::CHOICE>(kChoice, 3, 1),
    page_kit::Spin<&KitValues::PERCENT>(kPercent, 10, 200, page_kit::Scale::Percent),
    page_kit::Spin<&KitValues::POINTS>(kPoints, 0, 24, page_kit::Scale::Points),
    page_kit::List<&KitValues::FONT, tables::FontList>(kFont),
    page_kit::Swatch<&KitValues::COLOUR>(kColour),
    page_kit::Picture<&KitValues::SYMBOL>(kSymbol, page_kit::Scale::Symbol),
    page_kit::Entry<&KitValues::COUNT>(kCount, page_kit::Scale::Integer),
    page_kit::Entry<&KitValues::FIRST>(kFirst, page_kit::Scale::Ordinal),
};

class PageKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A thread needs its message queue before it can create windows, so this comes before the
        // dialog is loaded.
        queue_ = WinCreateMsgQueue(0, 0);
        style_pictures::RegisterStylePictures();
        pm::DialogTemplate t{"", 0, 0, 0, 200, 200, {}};
        const ULONG entry = WS_VISIBLE | WS_TABSTOP;
        // WS_GROUP on the first radio button and again on the percent spin marks where the group
        // begins and ends.
        t.items = {
            {kLabel, WC_ENTRYFIELD, entry, "", 0, 0, 80, 10},
            {kLimit, WC_ENTRYFIELD, entry, "", 0, 0, 80, 10},
            {kMajor, WC_ENTRYFIELD, entry, "", 0, 0, 80, 10},
            {kMinor, WC_ENTRYFIELD, entry, "", 0, 0, 80, 10},
            {kFlag, WC_BUTTON, entry | BS_AUTOCHECKBOX, "Automatik", 0, 0, 80, 10},
            {kChoice, WC_BUTTON, entry | WS_GROUP | BS_AUTORADIOBUTTON, "rechts", 0, 0, 80, 10},
            {kChoice + 1, WC_BUTTON, entry | BS_AUTORADIOBUTTON, "links", 0, 0, 80, 10},
            {kChoice + 2, WC_BUTTON, entry | BS_AUTORADIOBUTTON, "oben", 0, 0, 80, 10},
            {kPercent, WC_SPINBUTTON, entry | WS_GROUP, "", 0, 0, 40, 12},
            {kPoints, WC_SPINBUTTON, entry, "", 0, 0, 40, 12},
            {kFont, WC_COMBOBOX, entry | CBS_DROPDOWNLIST, "", 0, 0, 80, 40},
            {kColour, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 0, 0, 20, 10},
            {kSymbol, WC_STATIC, WS_VISIBLE | SS_ICON, "", 0, 0, 16, 16},
            {kCount, WC_ENTRYFIELD, entry, "", 0, 0, 80, 10},
            {kTransform, WC_COMBOBOX, entry | CBS_DROPDOWN, "", 0, 0, 80, 40},
            {kFirst, WC_ENTRYFIELD, entry, "", 0, 0, 80, 10},
        };
        pm::RegisterDialogTemplate(kKitPage, t);
        page_ = WinLoadDlg(HWND_DESKTOP, 0, nullptr, 0, kKitPage, nullptr);
        ASSERT_NE(page_, 0u);
    }
    // The window goes before the queue that serves it.
    void TearDown() override
    {
        WinDestroyWindow(page_);
        WinDestroyMsgQueue(queue_);
    }
    std::string Text(ULONG id) { return WinQueryWindowString(WinWindowFromID(page_, id)); }
    LONG Spin(ULONG id)
    {
        LONG value = 0;
        WinSendDlgItemMsg(page_, id, SPBM_QUERYVALUE, MPFROMP(&value), 0);
        return value;
    }
    MRESULT Checked(ULONG id) { return WinSendDlgItemMsg(page_, id, BM_QUERYCHECK, 0, 0); }
    void Show(const KitValues& v) { page_kit::ShowRows<KitValues>(page_, kKitRows, v); }
    // The record passed in supplies what the controls cannot tell, such as the tick side or a code
    // without a list entry. It is a copy, so the caller's record stays as it was.
    KitValues Read(KitValues v)
    {
        page_kit::ReadRows<KitValues>(page_, kKitRows, v);
        return v;
    }

    HMQ queue_ = 0;
    HWND page_ = 0;
};

// The values are ones the controls can show without loss, so that reading them back can be
// compared exactly: 0.14F shows as 14 and 12/18 as 12 points.
KitValues Sample()
{
    KitValues v;
    record_fields::CopyText(v.LABEL, CP850("Zeit (ü)").c_str());
    v.LIMIT = FLT_MAX;
    v.MAJOR = 1.5F;
    v.MINOR = -5;
    v.FLAG = 1;
    v.CHOICE = 2;
    v.PERCENT = 0.14F;
    v.POINTS = 12.0F / 18.0F;
    v.FONT = 6;
    v.COLOUR = 12;
    v.SYMBOL = 105;
    v.COUNT = 42;
    v.FIRST = 3;
    return v;
}

TEST_F(PageKit, ShowingARecordFillsEveryKindOfControl)
{
    Show(Sample());
    EXPECT_EQ(Text(kLabel), CP850("Zeit (ü)").view());
    EXPECT_EQ(Text(kLimit), "");
    EXPECT_EQ(Text(kMajor), "0.5");
    EXPECT_EQ(Text(kMinor), "4");
    EXPECT_EQ(Checked(kFlag), 1u);
    EXPECT_EQ(Checked(kChoice), 0u);
    EXPECT_EQ(Checked(kChoice + 1), 1u);
    EXPECT_EQ(Spin(kPercent), 14);
    EXPECT_EQ(Spin(kPoints), 12);
    EXPECT_EQ(Text(kFont), "Roman bold");
    EXPECT_EQ(WinQueryPresParamColour(WinWindowFromID(page_, kColour), PP_FOREGROUNDCOLOR, 1), 0xFF0000u);
    EXPECT_EQ(WinSendDlgItemMsg(page_, kSymbol, SM_QUERYHANDLE, 0, 0),
              WinLoadPointer(HWND_DESKTOP, 0, style_pictures::SymbolPicture(5)));
    EXPECT_EQ(Text(kCount), "42");
}

TEST_F(PageKit, ReadingBackAShownRecordChangesNothing)
{
    const KitValues shown = Sample();
    Show(shown);
    // Starts from an empty record, so a value that matches must have come from a control and not
    // from the record.
    const KitValues read = Read(KitValues{});
    EXPECT_STREQ(read.LABEL, shown.LABEL);
    EXPECT_EQ(read.LIMIT, shown.LIMIT);
    EXPECT_EQ(read.MAJOR, shown.MAJOR);
    EXPECT_EQ(read.MINOR, -5) << "the tick side is the record's (0: outside), not the entry's";
    EXPECT_EQ(read.FLAG, shown.FLAG);
    EXPECT_EQ(read.CHOICE, shown.CHOICE);
    EXPECT_EQ(read.PERCENT, shown.PERCENT);
    EXPECT_EQ(read.POINTS, shown.POINTS);
    EXPECT_EQ(read.FONT, shown.FONT);
    EXPECT_EQ(read.COUNT, shown.COUNT);
    EXPECT_EQ(read.FIRST, shown.FIRST);
    KitValues inside = shown;
    inside.MINOR = 5;
    EXPECT_EQ(Read(inside).MINOR, 5);
}

// Font 4 and choice 9 have nothing to show, so the list stays blank and the buttons unchecked.
// Reading then leaves the two codes alone until the user picks something.
TEST_F(PageKit, WhatTheUserChangesReachesTheRecordAndValuesWithoutAnEntryKeepTheirCode)
{
    KitValues v = Sample();
    v.FONT = 4; // script: no name in the list
    v.CHOICE = 9;
    Show(v);
    EXPECT_EQ(Text(kFont), "");
    EXPECT_EQ(Checked(kChoice) + Checked(kChoice + 1) + Checked(kChoice + 2), 0u);
    pm::TypeText(WinWindowFromID(page_, kLabel), "Spannung [V] und noch viel mehr Text");
    pm::TypeText(WinWindowFromID(page_, kLimit), "-2.5");
    pm::TypeText(WinWindowFromID(page_, kMinor), "3");
    pm::SetSpinValue(WinWindowFromID(page_, kPercent), 250);
    pm::TypeText(WinWindowFromID(page_, kFirst), "-7");
    const KitValues read = Read(v);
    EXPECT_EQ(read.FIRST, 1) << "counted from 1";
    EXPECT_STREQ(read.LABEL, "Spannung [V] und noc") << "cut at the entry's limit";
    EXPECT_EQ(read.LIMIT, -2.5F);
    // Three ticks typed, plus one, with the side of the stored -5: -4.
    EXPECT_EQ(read.MINOR, -4);
    EXPECT_EQ(read.PERCENT, 200 * 0.01F) << "the spin's limits hold";
    EXPECT_EQ(read.FONT, 4);
    EXPECT_EQ(read.CHOICE, 9);
    // Position 4 of the font list holds code 3, and the third button stands for 3.
    pm::ChooseListItem(WinWindowFromID(page_, kFont), 4);
    pm::Click(WinWindowFromID(page_, kChoice + 2));
    const KitValues chosen = Read(v);
    EXPECT_EQ(chosen.FONT, 3);
    EXPECT_EQ(chosen.CHOICE, 3);
}

TEST_F(PageKit, TheTransformBoxShowsTheStoredCodeAndReadsOnlyItsOwnTexts)
{
    struct Case {
        std::int32_t stored;
        bool complex;
        const char* shown;
        std::size_t offered;
    };
    // Named, so that the pointer kept in the case below has a lasting string behind it.
    static constexpr auto kImaginary = CP850("Imaginärteil");
    for (const Case c : {Case{3, false, "Realteil", 6}, Case{4, true, "Phase mit Unwrapping", 9},
                         Case{0, true, kImaginary.c_str(), 9}, Case{12, true, "", 9}}) {
        page_kit::ShowTransform(page_, kTransform, c.stored, c.complex);
        EXPECT_EQ(Text(kTransform), c.shown) << c.stored;
        EXPECT_EQ(static_cast<std::size_t>(WinSendDlgItemMsg(page_, kTransform, LM_QUERYITEMCOUNT, 0, 0)), c.offered);
    }
    struct Typed {
        const char* text;
        bool complex;
        std::optional<std::int32_t> code;
    };
    // The box still offers the complex list from the last case above, so the reading goes by the
    // flag passed in. Phase is 3 for complex data and 1 for real data. The text must match to the
    // letter: a blank at the end already gives no code.
    for (const Typed t : {Typed{"Phase", true, 3}, Typed{"Phase", false, 1}, Typed{"dB20 (SPL)", false, 8},
                          Typed{"Phase ", true, std::nullopt}, Typed{"Betrag?", false, std::nullopt}}) {
        pm::TypeText(WinWindowFromID(page_, kTransform), t.text);
        EXPECT_EQ(page_kit::ReadTransform(page_, kTransform, t.complex), t.code) << t.text;
    }
}

} // namespace
