// The display page of a graph: lines, symbols or bars, the point interval, symbol height, bar
// width and line width, the style dialogs, the error bars, and which redraw an Apply asks for.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/graph_notebook_fixture.h"

#include <cstdlib>
#include <functional>

namespace {

using namespace graph_test;
using ui_test::Pump;

// Works the display page of a graph and checks three results of an Apply: the request it leaves,
// the graph's RELOAD flag and the bytes saved. A plain redraw is enough when the loaded points
// still serve; bars, error bars or a finer interval set RELOAD to 1 as well. Show prepares the
// first graph as if it had been loaded and drawn, and tests that depend on the interval then set
// LOADED_STEP themselves, before they press Apply.
constexpr int kDisplay = 4;

class DisplayPage : public GraphNotebookTest {
protected:
    void SetUp() override
    {
        GraphNotebookTest::SetUp();
        MakeGraphs(2);
    }
    // As loaded and drawn: nothing to read again.
    void Show(const std::function<void(GraphDescriptor&)>& set_up)
    {
        // Another page is shown first and the flags are cleared before turning to the display
        // page, so a RELOAD of 1 found later comes from this page's Apply and not from setting up
        // the graph.
        ShowFirstGraph(1, set_up);
        pc().GRAPHS[0].RELOAD = 0;
        pc().DATA_CHANGED = 0;
        Turn(kDisplay);
    }
    HWND Control(ULONG id) { return Item(kDisplay, id); }
    LONG Spin(ULONG id)
    {
        LONG value = 0;
        WinSendMsg(Control(id), SPBM_QUERYVALUE, MPFROMP(&value), 0);
        return value;
    }
    LONG SpinHigh(ULONG id)
    {
        // The layer keeps the limits: a value beyond them is clamped to the upper one.
        const LONG shown = Spin(id);
        pm::SetSpinValue(Control(id), 100000);
        const LONG high = Spin(id);
        pm::SetSpinValue(Control(id), shown);
        return high;
    }
    bool Enabled(ULONG id) { return IsEnabled(kDisplay, id); }
    void Choose(ULONG list, LONG position) { ChooseIn(kDisplay, list, position); }
    std::string Saved() { return SavedGraph(0); }
};

// Choosing bars replaces the symbol by pattern 8 and the height by a width of 90 percent, stored
// as 0.9 in the same two fields, SYMBOL and SYMBOL_HEIGHT. Going back must not carry these over:
// symbol 12 and height 1.0 are stored.
TEST_F(DisplayPage, TheBarChartFillsWithPatternEightAtNinetyPercent)
{
    Show([](GraphDescriptor& r) { r.SYMBOL_HEIGHT = 1.0F; });
    ASSERT_EQ(WinSendMsg(Control(ids::kStyleType), LM_QUERYITEMCOUNT, 0, 0), 2u);
    pm::Click(Control(ids::kCmdStyleSymbol)); // the symbol dialog is open ...
    ASSERT_TRUE(Pump([] { return ui_test::ShownStyleDialogs().size() == 1; }));
    Choose(ids::kStyleType, 1); // "Säulendiagramm"
    EXPECT_TRUE(OpenStyleDialogs().empty()) << "... and closes with the bars";
    EXPECT_EQ(Text(kDisplay, ids::kCmdStyleSymbol), "Muster:");
    EXPECT_EQ(WinSendMsg(Control(ids::kGraphSymbolPicture), SM_QUERYHANDLE, 0, 0),
              WinLoadPointer(HWND_DESKTOP, 0, ids::kPointerPatternBase + 8));
    EXPECT_EQ(Spin(ids::kStyleBarWidth), 90);
    for (const ULONG id : {ids::kStyleLines, ids::kStyleSymbolHeight, ULONG{ids::kCmdStyleLine}, ids::kStyleLineWidth,
                           ids::kStyleErrorBars})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ids::kStyleBarWidth));
    EXPECT_EQ(PressApply(kDisplay), kCommandReloadData) << "bars need the data read again";
    EXPECT_EQ(pc().GRAPHS[0].RELOAD, 1);
    const std::string saved = Saved();
    EXPECT_EQ(Int16At(saved, kBarChart), 1);
    EXPECT_EQ(Int16At(saved, kSymbol), 8);
    EXPECT_EQ(FloatAt(saved, kSymbolHeight), 0.9F);

    Choose(ids::kStyleType, 0); // back to symbols and lines
    EXPECT_EQ(Text(kDisplay, ids::kCmdStyleSymbol), "Symbol:");
    EXPECT_EQ(Spin(ids::kStyleSymbolHeight), 100);
    EXPECT_EQ(PressApply(kDisplay), kCommandReloadData);
    EXPECT_EQ(Int16At(Saved(), kSymbol), 12);
    EXPECT_EQ(FloatAt(Saved(), kSymbolHeight), 1.0F);
}

// The sign of STEP tells symbols alone from lines with symbols, and the spin button shows its
// size: -3 appears as 3. The second row gets a reload request although RELOAD stays 0, so the
// request and the flag have to be checked separately.
TEST_F(DisplayPage, AStyleOnlyChangeRedrawsWithoutReadingTheDataAgain)
{
    struct Case {
        std::int16_t step;
        const char* shown_style;
        LONG shown_step;
        std::int16_t request;
    };
    for (const Case c :
         {Case{1, "Linien und Symbole", 1, kCommandRedraw}, Case{-3, "Symbole", 3, kCommandReloadData}}) {
        Show([&](GraphDescriptor& r) {
            r.STEP = c.step;
            r.SYMBOL_HEIGHT = 1.0F;
        });
        pc().GRAPHS[0].LOADED_STEP = std::abs(c.step);
        EXPECT_EQ(Text(kDisplay, ids::kStyleLines), c.shown_style);
        EXPECT_EQ(Spin(ids::kStyleStep), c.shown_step);
        if (c.step > 0)
            pm::SetSpinValue(Control(ids::kStyleLineWidth), 7);
        EXPECT_EQ(PressApply(kDisplay), c.request) << c.step;
        EXPECT_EQ(pc().GRAPHS[0].RELOAD, 0) << "nothing is read again";
        EXPECT_EQ(Int16At(Saved(), kStep), c.step);
    }
    EXPECT_EQ(Int16At(Saved(), kLineWidth), 7);
    // A smaller interval than the one read needs the data again.
    pm::SetSpinValue(Control(ids::kStyleStep), 2);
    // 2 is below the 3 held in LOADED_STEP, so points between the loaded ones are missing.
    EXPECT_EQ(PressApply(kDisplay), kCommandReloadData);
    EXPECT_EQ(pc().GRAPHS[0].RELOAD, 1);
    EXPECT_EQ(Int16At(Saved(), kStep), -2);
}

// Symbols alone make the interval negative: the step is compared with its sign, so the data are
// read again even at the interval they were read with.
TEST_F(DisplayPage, SymbolsAloneAtTheLoadedIntervalReadTheDataAgain)
{
    Show([](GraphDescriptor& r) {
        r.STEP = 4;
        r.SYMBOL_HEIGHT = 1.0F;
    });
    pc().GRAPHS[0].LOADED_STEP = 4;
    Choose(ids::kStyleLines, 1); // "Symbole"
    EXPECT_EQ(Spin(ids::kStyleStep), 4);
    EXPECT_EQ(PressApply(kDisplay), kCommandReloadData);
    EXPECT_EQ(pc().GRAPHS[0].RELOAD, 1);
    EXPECT_EQ(Int16At(Saved(), kStep), -4);
}

// A record of 512 bytes holds 128 floats of 4 bytes, so a stored step of 256 shows as 2 and an
// entered 3 is stored as 384. The limit keeps the product in 16 bits: 255 x 128 is 32640, while
// 256 x 128 would be 32768, one too many.
TEST_F(DisplayPage, ColumnWiseDataCountTheIntervalInRecords)
{
    Show([](GraphDescriptor& r) {
        r.Y_TYPE = 1;
        r.BLOCK_SIZE = 512;
        r.STEP = 256;
        r.SYMBOL_HEIGHT = 1.0F;
    });
    EXPECT_EQ(Spin(ids::kStyleStep), 2);
    EXPECT_EQ(SpinHigh(ids::kStyleStep), 255) << "32767 x 4 / 512";
    pm::SetSpinValue(Control(ids::kStyleStep), 3);
    EXPECT_EQ(PressApply(kDisplay), kCommandReloadData);
    EXPECT_EQ(Int16At(Saved(), kStep), 384);
}

// Lines alone are stored as a height of 0, symbols alone as a negative step. Choosing symbols
// after that brings 100 percent, not the 150 the graph began with.
TEST_F(DisplayPage, TheStyleListSetsTheSymbolHeight)
{
    Show([](GraphDescriptor& r) { r.SYMBOL_HEIGHT = 1.5F; });
    Choose(ids::kStyleLines, 0); // "Linien"
    EXPECT_FALSE(Enabled(ids::kStyleSymbolHeight));
    EXPECT_FALSE(Enabled(ids::kCmdStyleSymbol));
    PressApply(kDisplay);
    EXPECT_EQ(FloatAt(Saved(), kSymbolHeight), 0.0F);
    Choose(ids::kStyleLines, 1); // "Symbole"
    EXPECT_EQ(Spin(ids::kStyleSymbolHeight), 100);
    EXPECT_FALSE(Enabled(ids::kStyleLineWidth));
    PressApply(kDisplay);
    EXPECT_EQ(FloatAt(Saved(), kSymbolHeight), 1.0F);
    EXPECT_EQ(Int16At(Saved(), kStep), -1);
}

// The percent is rounded up, so 0.705 shows 71 and 0.101 shows 11. Plain rounding up would turn 14
// x 0.01F into 15, so a tiny excess has to be ignored. Apply writes the shown value: 0.705 becomes
// 0.71.
TEST_F(DisplayPage, HeightsShowTheSmallestWholePercentNotBelowThemAndStoreWhatIsShown)
{
    struct Case {
        float stored;
        bool bars;
        LONG shown;
    };
    // 14 x 0.01 and 30 x 0.01 lie a little above 0.14 and 0.3 in single precision.
    for (const Case c : {Case{0.705F, false, 71}, Case{0.705F, true, 71}, Case{0.7F, false, 70},
                         Case{14 * 0.01F, false, 14}, Case{30 * 0.01F, true, 30}, Case{0.101F, false, 11}}) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.bars ? " bars" : " symbols"));
        Show([&](GraphDescriptor& r) {
            r.BAR_CHART = c.bars ? 1 : 0;
            r.SYMBOL = 8;
            r.SYMBOL_HEIGHT = c.stored;
        });
        EXPECT_EQ(Spin(c.bars ? ids::kStyleBarWidth : ids::kStyleSymbolHeight), c.shown);
        PressApply(kDisplay);
        EXPECT_EQ(FloatAt(Saved(), kSymbolHeight), static_cast<float>(c.shown) * 0.01F);
    }
}

// The spin buttons clamp what lies beyond their limits, so the page has to make room for a stored
// value first. Otherwise an Apply without any edit would change the width, height and step of the
// graph.
TEST_F(DisplayPage, StoredValuesOutsideTheSpinLimitsAreKept)
{
    Show([](GraphDescriptor& r) {
        r.LINE_WIDTH = 1;
        r.SYMBOL_HEIGHT = 3.0F;
        r.STEP = 500;
    });
    EXPECT_EQ(Spin(ids::kStyleLineWidth), 1);
    EXPECT_EQ(Spin(ids::kStyleSymbolHeight), 300);
    EXPECT_EQ(Spin(ids::kStyleStep), 500);
    PressApply(kDisplay);
    EXPECT_EQ(Int16At(Saved(), kLineWidth), 1);
    EXPECT_EQ(FloatAt(Saved(), kSymbolHeight), 3.0F);
    EXPECT_EQ(Int16At(Saved(), kStep), 500);
}

// The error colour can be chosen only while error bars are on. In a polar plot the type list has
// one entry and the Apply clears both settings, the error bars stored as 1 just before and the bar
// chart set in the record.
TEST_F(DisplayPage, ErrorBarsAreSwitchedHereAndNotOfferedInPolarPlots)
{
    Show([](GraphDescriptor& r) { r.ERROR_COLOUR = 4; });
    EXPECT_FALSE(Enabled(ids::kCmdStyleErrorColour));
    pm::Click(Control(ids::kStyleErrorBars));
    ASSERT_TRUE(Pump([&] { return Enabled(ids::kCmdStyleErrorColour); }));
    EXPECT_EQ(PressApply(kDisplay), kCommandReloadData);
    EXPECT_EQ(pc().GRAPHS[0].RELOAD, 1);
    EXPECT_EQ(Int16At(Saved(), 1708), 1);

    pc().PLOT_KIND = kPlotPolarGraphs;
    Show([](GraphDescriptor& r) { r.BAR_CHART = 1; });
    EXPECT_EQ(WinSendMsg(Control(ids::kStyleType), LM_QUERYITEMCOUNT, 0, 0), 1u) << "no bars";
    EXPECT_FALSE(Enabled(ids::kStyleErrorBars));
    PressApply(kDisplay);
    EXPECT_EQ(Int16At(Saved(), 1708), 0);
    EXPECT_EQ(Int16At(Saved(), kBarChart), 0);
}

TEST_F(DisplayPage, TheColourDialogWritesThePagesColourAndTheRedrawFollows)
{
    Show([](GraphDescriptor&) {});
    pm::Click(Control(ids::kCmdStyleColour));
    HWND dialog = 0;
    ASSERT_TRUE(Pump([&] {
        // The wait ends once the dialog is listed and has a window handle, which the code below
        // needs.
        return !ui_test::ShownStyleDialogs().empty() && (dialog = ui_test::ShownStyleDialogs()[0].dialog) != 0;
    }));
    EXPECT_EQ(WinQueryWindowString(dialog), "QUENDAL: Farbe des Graphen");
    pm::Click(Control(ids::kCmdStyleErrorColour)); // shares the one colour dialog
    ui_test::PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(OpenStyleDialogs().size(), 1u);
    // The colour buttons are numbered from kIdColourFirst, so this one is colour 10, the number
    // stored below.
    pm::Click(WinWindowFromID(dialog, ids::kIdColourFirst + 10));
    pm::Click(WinWindowFromID(dialog, ids::kIdColourApply));
    EXPECT_EQ(WaitForRequest(), kCommandRedraw);
    EXPECT_EQ(Int16At(Saved(), kColour), 10);
    EXPECT_EQ(WinQueryPresParamColour(Control(ids::kStyleColourSwatch), PP_FOREGROUNDCOLOR, 0), 0x00FF00u);
    // Leaving the page closes the dialog.
    Turn(1);
    EXPECT_TRUE(OpenStyleDialogs().empty());
}

} // namespace
