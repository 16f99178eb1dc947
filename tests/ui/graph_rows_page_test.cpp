// Every row of the graph pages that binds a field of the graph record: shown from the stored
// record, changed as a user changes it, applied, and found in the saved parameter file as the
// bytes this test states at the offsets it states. A row the table leaves out fails the test.
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/graph_notebook_fixture.h"

#include <cstdio>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace graph_test;
using ui_test::Pump;

// How a case reads what its control shows.
enum class Look { Text, Spin, Check, Colour, Picture };

struct RowCase {
    ULONG id;
    Look look;
    std::string shown; // of the stored record
    std::function<void(HWND page)> change;
    std::size_t offset; // in the graph's record of the saved file
    std::string bytes;  // found there after the Apply, as hexadecimal pairs in file order
};

std::string Hex(const std::string& record, std::size_t offset, std::size_t count)
{
    std::string hex;
    for (std::size_t k = 0; k < count; ++k) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(record[offset + k]));
        hex += pair;
    }
    return hex;
}

std::string Shown(HWND control, Look look)
{
    switch (look) {
    case Look::Text: return WinQueryWindowString(control);
    case Look::Spin: {
        LONG value = 0;
        WinSendMsg(control, SPBM_QUERYVALUE, MPFROMP(&value), 0);
        return std::to_string(value);
    }
    case Look::Check: return WinSendMsg(control, BM_QUERYCHECK, 0, 0) != 0 ? "checked" : "unchecked";
    case Look::Colour: {
        char rgb[8];
        std::snprintf(rgb, sizeof rgb, "%06x", WinQueryPresParamColour(control, PP_FOREGROUNDCOLOR, 0));
        return rgb;
    }
    case Look::Picture:
        return std::to_string(static_cast<ULONG>(LONGFROMMR(WinSendMsg(control, SM_QUERYHANDLE, 0, 0))));
    }
    return {};
}

class GraphPageRows : public GraphNotebookTest {
protected:
    void SetUp() override
    {
        GraphNotebookTest::SetUp();
        MakeGraphs(2);
    }
    // Chooses in the style dialog the page opens with `button` and closes it with its OK.
    void ChooseStyle(HWND page, USHORT button, ULONG value_set, USHORT row, USHORT column, USHORT ok)
    {
        pm::Click(WinWindowFromID(page, button));
        HWND dialog = 0;
        ASSERT_TRUE(Pump([&] {
            return !ui_test::ShownStyleDialogs().empty() && (dialog = ui_test::ShownStyleDialogs()[0].dialog) != 0;
        }));
        if (value_set != 0)
            pm::ChooseValue(WinWindowFromID(dialog, value_set), row, column);
        else
            pm::Click(WinWindowFromID(dialog, ids::kIdColourFirst + column));
        pm::Click(WinWindowFromID(dialog, ok));
        WaitForRequest();
        ASSERT_TRUE(Pump([] { return ui_test::ShownStyleDialogs().empty(); }));
    }
    // Shows page `index` of graph 1 from the record as `set_up` leaves it, checks what every case's
    // control shows, makes every change, applies, and checks the saved bytes; every row of `rows`
    // that binds a field needs its case.
    void RunRows(int index, std::span<const page_kit::Row<GraphDescriptor>> rows,
                 const std::function<void(GraphDescriptor&)>& set_up, const std::vector<RowCase>& cases)
    {
        std::set<ULONG> covered;
        for (const RowCase& c : cases)
            covered.insert(c.id);
        for (const page_kit::Row<GraphDescriptor>& row : rows) {
            if (row.Bound()) {
                EXPECT_TRUE(covered.count(row.spec.id)) << "the row of control " << row.spec.id << " has no case";
            }
        }
        ShowFirstGraph(index, set_up);
        pc().GRAPHS[0].RELOAD = 0;
        pc().DATA_CHANGED = 0;
        const HWND page = book(1).PageWindow(index);
        for (const RowCase& c : cases)
            EXPECT_EQ(Shown(WinWindowFromID(page, c.id), c.look), c.shown) << "control " << c.id;
        for (const RowCase& c : cases)
            c.change(page);
        PressApply(index);
        const std::string saved = SavedGraph(0);
        for (const RowCase& c : cases)
            EXPECT_EQ(Hex(saved, c.offset, c.bytes.size() / 2), c.bytes) << "control " << c.id << " at " << c.offset;
    }
};

void SetSpin(HWND page, ULONG id, LONG value) { pm::SetSpinValue(WinWindowFromID(page, id), value); }
void Click(HWND page, ULONG id) { pm::Click(WinWindowFromID(page, id)); }

TEST_F(GraphPageRows, EveryRowOfTheDisplayPageIsShownReadAndStored)
{
    const auto stored = [](GraphDescriptor& r) {
        r.SYMBOL_HEIGHT = 0.705F; // shows 71
        r.LINE_WIDTH = 25;        // above the spin's limits: kept
        r.LINE_STYLE = 1;
        r.COLOUR = 9;
        r.ERROR_COLOUR = 4;
        r.ERROR_BARS = 0;
    };
    const std::string line_one = std::to_string(WinLoadPointer(HWND_DESKTOP, 0, ids::kPointerLineStyleBase + 1));
    const std::vector<RowCase> lines_and_symbols = {
        {ids::kStyleSymbolHeight, Look::Spin, "71", [](HWND p) { SetSpin(p, ids::kStyleSymbolHeight, 150); }, 1720,
         "0000c03f"}, // 1.5
        {ids::kStyleLineWidth, Look::Spin, "25", [](HWND p) { SetSpin(p, ids::kStyleLineWidth, 7); }, 1726, "0700"},
        {ids::kStyleErrorBars, Look::Check, "unchecked", [](HWND p) { Click(p, ids::kStyleErrorBars); }, 1708, "0100"},
        {ids::kGraphLinePicture, Look::Picture, line_one,
         [this](HWND p) { ChooseStyle(p, ids::kCmdStyleLine, ids::kIdLineValueSet, 1, 3, ids::kIdLineOk); }, 1724,
         "0300"},
        {ids::kStyleColourSwatch, Look::Colour, "0000ff",
         [this](HWND p) { ChooseStyle(p, ids::kCmdStyleColour, 0, 0, 10, ids::kIdColourOk); }, 1712, "0a00"},
        {ids::kStyleErrorColourSwatch, Look::Colour, "af0000",
         [this](HWND p) { ChooseStyle(p, ids::kCmdStyleErrorColour, 0, 0, 12, ids::kIdColourOk); }, 1710, "0c00"},
        // The bar width shares the height's field; it is read in bar charts only.
        {ids::kStyleBarWidth, Look::Spin, "71", [](HWND p) { SetSpin(p, ids::kStyleBarWidth, 40); }, 1720, "0000c03f"},
    };
    RunRows(4, GraphStylePageRows(), stored, lines_and_symbols);

    const auto bars = [&](GraphDescriptor& r) {
        stored(r);
        r.BAR_CHART = 1;
        r.SYMBOL = 3;
    };
    const std::vector<RowCase> bar_chart = {
        {ids::kStyleBarWidth, Look::Spin, "71", [](HWND p) { SetSpin(p, ids::kStyleBarWidth, 40); }, 1720,
         "cccccc3e"}, // 0.4 as 40 * 0.01F gives it
        {ids::kStyleLineWidth, Look::Spin, "25", [](HWND p) { SetSpin(p, ids::kStyleLineWidth, 7); }, 1726, "1900"},
    };
    RunRows(4, {}, bars, bar_chart);
}

} // namespace
