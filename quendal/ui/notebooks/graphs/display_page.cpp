// The display page of a graph (dialog 1600): lines and/or symbols or a bar chart, the colour, the
// symbol or fill pattern, the line style, the symbol height or bar width, the line width, the
// point interval, and the error bars with their colour. Colour, symbol, pattern and line style are
// chosen in the style dialogs, which write into the page's copy and make the page apply it.
#include "platform/pm/dialog.h"
#include "quendal/engine/loading/graph_sources.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/notebooks/graphs/graph_page_support.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/graphs/graph_rules.h"
#include "quendal/ui/notebooks/graphs/graph_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace graph_pages;
using namespace page_controls;
using Values = GraphDescriptor;
namespace texts = graph_texts;
namespace conv = page_conversions;

constexpr LONG kTextLimit = 25;
constexpr LONG kLargestInterval = 400;
constexpr std::int16_t kBarPattern = 8;    // a new bar chart's fill pattern
constexpr std::int16_t kLineSymbol = 12;   // a graph's symbol after a bar chart
constexpr LONG kBarWidthPercent = 90;      // a new bar chart's width
constexpr LONG kSymbolHeightPercent = 100; // symbols shown again
constexpr int kRedProgramColour = 12;

// The entries of the style list.
enum class Drawn : USHORT { Lines, Symbols, LinesAndSymbols };

// The page's working copy and its style dialogs. Controls and dialogs change v, and the graph gets
// it only in Apply.
struct DisplayPageState : GraphPageBase {
    // The style dialogs are given addresses of its fields, so it must stay where it is while one
    // is open; State() keeps it static.
    Values v;
    StyleRequest colour; // both colour buttons: one colour dialog at a time
    StyleRequest symbol;
    StyleRequest line;
    StyleRequest pattern;
    // While set, STEP counts elements and the spin counts blocks; Refresh divides by the elements
    // per block and ReadControls multiplies again.
    bool column_wise = false;
    LONG interval = 1; // the point interval as the spin shows it
    // Bars and error bars are compared with this copy to find a switch that needs the data again.
    // Refresh fills it after its own corrections, which therefore do not count as switches.
    Values seen;       // at the last refresh or store
};

DisplayPageState& State()
{
    static DisplayPageState state;
    return state;
}

void CloseStyleDialogs()
{
    DisplayPageState& s = State();
    for (StyleRequest* request : {&s.colour, &s.symbol, &s.line, &s.pattern})
        CloseStyleDialog(*request);
}

bool IsBar(const Values& v) { return v.BAR_CHART == 1; }

// At least 1, because Refresh and ReadControls divide by it.
std::int64_t Epb(const Values& v)
{
    return std::max<std::int64_t>(graph_rules::ElementsPerBlock(v.BLOCK_SIZE, v.Y_TYPE), 1);
}

Drawn DrawnChosen(HWND page)
{
    // The selection comes in the low 16 bits, and LIT_NONE is -1 there. The cast to SHORT turns
    // 65535 back into -1, so that the range test below catches it.
    const LONG chosen =
        static_cast<SHORT>(LONGFROMMR(WinSendDlgItemMsg(page, ids::kStyleLines, LM_QUERYSELECTION, 0, 0)));
    return chosen >= 0 && chosen <= 2 ? static_cast<Drawn>(chosen) : Drawn::LinesAndSymbols;
}

// Heights and bar widths show the smallest whole percent not below them (0.705 shows 71).
LONG Percent(float factor) { return conv::CeilingPercentOf(factor); }

bool ErrorBarsOffered(const PlotControl& pc, const Values& v)
{
    // Error bars are offered for graphs that are no bar chart, in plots that are not polar and
    // have AXIS_SCALING 0.
    return !IsBar(v) && pc.COORDINATE_SYSTEM.record.AXIS_SCALING == 0 && !HasPolarAxes(pc);
}

// The rules of the rows: what the type and style lists leave to choose.
bool BarChart(HWND, const Values& v) { return IsBar(v); }
bool NoBarChart(HWND, const Values& v) { return !IsBar(v); }
// The rules that use the page ask the style list and not STEP, so a choice takes effect on the
// controls before it is applied.
bool SymbolsDrawn(HWND page, const Values& v) { return !IsBar(v) && DrawnChosen(page) != Drawn::Lines; }
bool LinesDrawn(HWND page, const Values& v) { return !IsBar(v) && DrawnChosen(page) != Drawn::Symbols; }
// One button opens the pattern dialog for a bar chart and the symbol dialog otherwise, so only a
// graph of lines alone disables it.
bool SymbolOrPattern(HWND page, const Values& v) { return IsBar(v) || DrawnChosen(page) != Drawn::Lines; }
bool ErrorBarsChoice(HWND, const Values& v) { return ErrorBarsOffered(*State().control, v); }
bool ErrorBarsOn(HWND, const Values& v) { return v.ERROR_BARS == 1; }
// A bar may be as wide as 200 % of the points it stands for.
page_kit::SpinRange BarWidths(const Values&) { return {1, 200 * State().interval}; }

using kit = page_kit::Rows<Values>;
using page_kit::Scale;

// SYMBOL_HEIGHT is bound twice, as bar width and as symbol height. The two ReadWhen rules exclude
// each other, so only the spin of the current type is read back and the other cannot overwrite it.
constexpr page_kit::Row<Values> kRows[] = {
    kit::GroupBox("Graph", {2, 60, 180, 110}),
    kit::Label("Typ:", {6, 151, 22, 10}),
    kit::OwnList(ids::kStyleType, {30, 150, 120, 12}).Group(),
    kit::Label("Stil:", {6, 137, 22, 10}),
    kit::OwnList(ids::kStyleLines, {30, 136, 120, 12}).Group().EnabledWhen(NoBarChart),
    kit::Button(ids::kCmdStyleSymbol, "Symbol:", {6, 117, 44, 14}).Group().EnabledWhen(SymbolOrPattern),
    kit::OwnPicture(ids::kGraphSymbolPicture, {54, 116, 16, 16}),
    kit::Button(ids::kCmdStyleLine, "Linie:", {6, 99, 44, 14}).EnabledWhen(LinesDrawn),
    kit::Picture<&Values::LINE_STYLE>(ids::kGraphLinePicture, {54, 100, 24, 12}, Scale::LineStyle),
    kit::Button(ids::kCmdStyleColour, "Farbe:", {6, 81, 44, 14}),
    kit::Swatch<&Values::COLOUR>(ids::kStyleColourSwatch, {54, 83, 24, 10}),
    kit::Label("Säulenbr.:", {96, 119, 44, 10}),
    kit::Spin<&Values::SYMBOL_HEIGHT>(ids::kStyleBarWidth, {140, 118, 38, 12}, 1, 200, Scale::CeilingPercent)
        .Group()
        .Holding()
        .Ranging(BarWidths)
        .EnabledWhen(BarChart)
        .ReadWhen(BarChart),
    kit::Label("Punktinterv.:", {96, 101, 44, 10}),
    kit::OwnSpin(ids::kStyleStep, {140, 100, 38, 12}).Group(),
    kit::Label("Symbolhöhe:", {96, 83, 44, 10}),
    kit::Spin<&Values::SYMBOL_HEIGHT>(ids::kStyleSymbolHeight, {140, 82, 38, 12}, 20, 200, Scale::CeilingPercent)
        .Group()
        .Holding()
        .EnabledWhen(SymbolsDrawn)
        .ReadWhen(NoBarChart),
    kit::Label("Liniendicke:", {96, 67, 44, 10}),
    kit::Spin<&Values::LINE_WIDTH>(ids::kStyleLineWidth, {140, 66, 38, 12}, 3, 20)
        .Group()
        .Holding()
        .EnabledWhen(LinesDrawn)
        .ReadWhen(NoBarChart),
    kit::GroupBox("Fehlerbalken", {2, 22, 180, 36}),
    // Switched by the page as it is clicked (a stored value other than 0 and 1 stays until then).
    kit::CheckBox<&Values::ERROR_BARS>(ids::kStyleErrorBars, "an/aus", {8, 33, 50, 10}, Scale::One)
        .Group()
        .ShownOnly()
        .EnabledWhen(ErrorBarsChoice)
        .Reloads(),
    kit::Button(ids::kCmdStyleErrorColour, "Farbe:", {70, 31, 44, 14}).EnabledWhen(ErrorBarsOn),
    kit::Swatch<&Values::ERROR_COLOUR>(ids::kStyleErrorColourSwatch, {118, 33, 24, 10}),
    kit::Apply(ids::kCmdApplyGraphs, {4, 3, 50, 14}),
    kit::Ok(ids::kCmdOkGraphs, {58, 3, 50, 14}),
};
static_assert(page_kit::IdsAreUnique<Values>(kRows));
static_assert(page_kit::BindsOnly<GraphStyleFields, GraphStyleShown>(kRows));
// The interval, the bars and the symbol or pattern are the page's own controls.
static_assert(page_kit::Covers<GraphStyleFields,
                               record_fields::Members<&Values::STEP, &Values::BAR_CHART, &Values::SYMBOL>>(kRows));

// The rules depend on both s.v and the style list, so this is called after either has changed.
void ShowEnabling(HWND page, const DisplayPageState& s) { page_kit::EnableRows<Values>(page, kRows, s.v); }

void ShowSymbol(HWND page, const Values& v)
{
    SetText(page, ids::kCmdStyleSymbol, IsBar(v) ? texts::kPatternButton.c_str() : texts::kSymbolButton.c_str());
    ShowSymbolPicture(page, ids::kGraphSymbolPicture, v.SYMBOL, IsBar(v));
}

// The type list offers the bar chart in Cartesian plots only.
void FitTypeList(HWND page, bool polar)
{
    // The count is taken once: an empty list gets its first entry and, in a Cartesian plot, the
    // bar chart as well, because 0 also passes the test for at most 1.
    const auto count = static_cast<LONG>(WinSendDlgItemMsg(page, ids::kStyleType, LM_QUERYITEMCOUNT, 0, 0));
    if (count == 0)
        WinSendDlgItemMsg(page, ids::kStyleType, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                          MPFROMP(texts::kSymbolsOrLines.c_str()));
    // The bar chart is entry 1, the index Refresh selects for it, so the first entry must stay at
    // 0.
    if (polar && count >= 2)
        WinSendDlgItemMsg(page, ids::kStyleType, LM_DELETEITEM, MPFROMSHORT(1), 0);
    else if (!polar && count <= 1)
        WinSendDlgItemMsg(page, ids::kStyleType, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                          MPFROMP(texts::kBarChart.c_str()));
}

// Loads the current graph's style into the copy and shows it. The bool is ignored: the values are
// read again each time, and changes not yet applied are lost.
void Refresh(HWND page, bool)
{
    DisplayPageState& s = State();
    PlotControl& pc = *s.control;
    s.slot = CurrentSlot(pc);
    if (s.slot == kNoSlot)
        return;
    Values& v = s.v;
    pc.GRAPHS[s.slot].GetStylePage(v);
    s.column_wise = graph_rules::RecordsPerStep(v.Y_TYPE, v.BLOCK_SIZE, v.STEP) > 0;
    const bool polar = HasPolarAxes(pc);
    // Bars and error bars are cleared in the copy only; the graph follows when the page is
    // applied.
    if (polar) {
        v.BAR_CHART = 0;
        v.ERROR_BARS = 0;
    }
    FitTypeList(page, polar);
    if (IsBar(v)) {
        // The last two digits count, within 1 to 8: 103 becomes 3, while 112 gives 12 and falls
        // back to 8, as does 100 with its 0.
        v.SYMBOL = static_cast<std::int16_t>(v.SYMBOL % 100);
        if (v.SYMBOL <= 0 || v.SYMBOL > kBarPattern)
            v.SYMBOL = kBarPattern;
    }
    WinSendDlgItemMsg(page, ids::kStyleType, LM_SELECTITEM, MPFROMSHORT(IsBar(v) ? 1 : 0), TRUE);
    ShowSymbol(page, v);
    FillListOnce(page, ids::kStyleLines,
                 {texts::kLines.c_str(), texts::kSymbols.c_str(), texts::kLinesAndSymbols.c_str()});
    Drawn drawn = Drawn::LinesAndSymbols;
    std::int64_t shown = v.STEP;
    // STEP and SYMBOL_HEIGHT together hold the style. A negative STEP means symbols alone, so -5
    // shows an interval of 5; a STEP of 0 or a height that is not positive means lines alone.
    if (v.STEP < 0) {
        drawn = Drawn::Symbols;
        shown = -static_cast<std::int64_t>(v.STEP);
    } else if (v.STEP == 0 || v.SYMBOL_HEIGHT <= 0) {
        drawn = Drawn::Lines;
    }
    WinSendDlgItemMsg(page, ids::kStyleLines, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(drawn)), TRUE);
    LONG limit = kLargestInterval;
    if (s.column_wise) {
        // With 8 elements per block a STEP of 40 shows 5; a STEP of 4 gives 0 here and is raised
        // to 1 below.
        shown /= Epb(v);
        // The interval in elements has to fit into the 16 bits of STEP. An element size of 4 and a
        // BLOCK_SIZE of 512 give 32767 * 4 / 512 = 255; with small blocks the limit stays at 400.
        const std::int64_t records = INT16_MAX * std::int64_t{YElementSize(v.Y_TYPE)} / v.BLOCK_SIZE;
        limit = static_cast<LONG>(std::clamp<std::int64_t>(records, 1, kLargestInterval));
    }
    // Set before ShowRows, because BarWidths takes the bar spin's upper limit from it: an interval
    // of 3 allows 600 percent.
    s.interval = static_cast<LONG>(std::max<std::int64_t>(shown, 1));
    SetSpinHolding(page, ids::kStyleStep, 1, limit, s.interval);
    page_kit::ShowRows<Values>(page, kRows, v);
    s.seen = v;
    ShowEnabling(page, s);
}

void SwitchErrorBars(HWND page, DisplayPageState& s)
{
    // Anything but 1 turns into 1, so the first click on an odd stored value switches the error
    // bars on.
    s.v.ERROR_BARS = s.v.ERROR_BARS == 1 ? 0 : 1;
    Check(page, ids::kStyleErrorBars, s.v.ERROR_BARS == 1);
    ShowEnabling(page, s);
}

void TypeChosen(HWND page, DisplayPageState& s)
{
    const std::string text = TextOf(page, ids::kStyleType, kTextLimit);
    Values& v = s.v;
    if (text == texts::kBarChart.c_str() && !IsBar(v)) {
        v.BAR_CHART = 1;
        v.SYMBOL = kBarPattern;
        // Only the spin is set; the width enters SYMBOL_HEIGHT when ReadControls reads the rows.
        WinSendDlgItemMsg(page, ids::kStyleBarWidth, SPBM_SETCURRENTVALUE, MPFROMLONG(kBarWidthPercent), 0);
        // An open symbol dialog writes to the same SYMBOL, which now holds a pattern, and the line
        // button is disabled for a bar chart.
        CloseStyleDialog(s.symbol);
        CloseStyleDialog(s.line);
    } else if (text == texts::kSymbolsOrLines.c_str() && IsBar(v)) {
        v.BAR_CHART = 0;
        v.SYMBOL = kLineSymbol;
        WinSendDlgItemMsg(page, ids::kStyleSymbolHeight, SPBM_SETCURRENTVALUE, MPFROMLONG(kSymbolHeightPercent), 0);
        CloseStyleDialog(s.pattern); // it would write a pattern as the symbol
    } else {
        return;
    }
    ShowSymbol(page, v);
    ShowEnabling(page, s);
}

// Keeps the height in step with the list: 0 stands for lines alone, as Refresh reads it. Leaving
// that choice gives the symbols 100 percent again, while a height other than 0 is kept.
void DrawnChosenByUser(HWND page, DisplayPageState& s)
{
    if (DrawnChosen(page) == Drawn::Lines) {
        s.v.SYMBOL_HEIGHT = 0;
    } else if (s.v.SYMBOL_HEIGHT == 0) {
        s.v.SYMBOL_HEIGHT = 1.0F;
        WinSendDlgItemMsg(page, ids::kStyleSymbolHeight, SPBM_SETCURRENTVALUE, MPFROMLONG(Percent(s.v.SYMBOL_HEIGHT)),
                          0);
    }
    ShowEnabling(page, s);
}

void OpenDialog(HWND page, DisplayPageState& s, USHORT button)
{
    Values& v = s.v;
    switch (button) {
    case ids::kCmdStyleSymbol:
        // Pattern and symbol have separate requests, so TypeChosen can close the one that no
        // longer fits SYMBOL.
        if (IsBar(v))
            OpenStyleDialog(StyleDialog::FillPattern, page, s.pattern, &v.SYMBOL, ids::kGraphSymbolPicture,
                            ids::kCmdApplyGraphs);
        else
            OpenStyleDialog(StyleDialog::Symbol, page, s.symbol, &v.SYMBOL, ids::kGraphSymbolPicture,
                            ids::kCmdApplyGraphs);
        return;
    case ids::kCmdStyleLine:
        OpenStyleDialog(StyleDialog::LineStyle, page, s.line, &v.LINE_STYLE, ids::kGraphLinePicture,
                        ids::kCmdApplyGraphs);
        return;
    case ids::kCmdStyleColour:
        OpenStyleDialog(StyleDialog::Colour, page, s.colour, &v.COLOUR, ids::kStyleColourSwatch, ids::kCmdApplyGraphs,
                        texts::kGraphColourTitle.c_str());
        return;
    case ids::kCmdStyleErrorColour:
        OpenStyleDialog(StyleDialog::Colour, page, s.colour, &v.ERROR_COLOUR, ids::kStyleErrorColourSwatch,
                        ids::kCmdApplyGraphs, texts::kErrorColourTitle.c_str());
        return;
    default: return;
    }
}

// Reads the controls into the copy. The redraw it needs: 11 when the point interval changed.
std::int16_t ReadControls(HWND page, DisplayPageState& s)
{
    PlotControl& pc = *s.control;
    Values& v = s.v;
    std::int64_t step = SpinValue(page, ids::kStyleStep);
    // Back from blocks to elements, the reverse of Refresh: 5 blocks of 8 elements give 40. The
    // product is formed in 64 bits before ClampStep makes the 16-bit value.
    if (s.column_wise)
        step *= Epb(v);
    std::int16_t command = kCommandRedraw;
    const std::int16_t interval = graph_rules::ClampStep(step);
    if (interval != v.STEP) {
        pc.DATA_CHANGED = 1;
        v.STEP = interval;
        command = kCommandReloadData;
        if (s.column_wise)
            WinSendDlgItemMsg(page, ids::kStyleBarWidth, SPBM_SETLIMITS,
                              MPFROMLONG(std::max<LONG>(100 * (interval / Epb(v)), 1)), MPFROMLONG(1));
    }
    // Must come before the style is written below, because it reads the height spin into
    // SYMBOL_HEIGHT and would undo the 0 of lines alone.
    page_kit::ReadRows<Values>(page, kRows, v);
    if (!IsBar(v)) {
        // Writes the form that Refresh decodes: an interval of 5 becomes -5 for symbols alone and
        // stays 5 for the other two, of which lines alone are marked by the height 0.
        const Drawn drawn = DrawnChosen(page);
        if (drawn == Drawn::Lines)
            v.SYMBOL_HEIGHT = 0;
        else if (drawn == Drawn::Symbols)
            v.STEP = static_cast<std::int16_t>(-interval);
    }
    return command;
}

// Bars or error bars switched since the last refresh or store need the data read again.
bool AsksForReload(const DisplayPageState& s)
{
    // The type list is the page's own control and no row binds BAR_CHART, so it is compared here;
    // the error bars' row is marked with Reloads().
    return s.v.BAR_CHART != s.seen.BAR_CHART || page_kit::AsksForReload<Values>(kRows, s.seen, s.v);
}

// Reads the controls, stores the copy in the graph and asks for the redraw. When the page only
// stores, it returns before FinishApply and leaves a needed reload marked in DATA_CHANGED.
void Apply(HWND page, DisplayPageState& s, MPARAM mp1, MPARAM mp2)
{
    PlotControl& pc = *s.control;
    if (s.slot == kNoSlot) {
        page_protocol::FinishApply(page, pc, page_protocol::kGraphs, mp1, mp2, kCommandRedraw);
        return;
    }
    Values& v = s.v;
    Graph& graph = pc.GRAPHS[s.slot];
    std::int16_t command = ReadControls(page, s);
    const bool stores_only = page_protocol::StoresOnly(mp2);
    if (page_protocol::SourceOf(mp2) == page_protocol::ApplyFrom::PageLeft)
        CloseStyleDialogs();
    const bool polar = HasPolarAxes(pc);
    if (stores_only) {
        // Asked before the error bars are cleared for a polar plot, while the copy still holds
        // what the user switched.
        if (AsksForReload(s))
            pc.DATA_CHANGED = 1;
        if (polar) {
            // Cleared in both copies, so that this reset does not look like a switch at the next
            // Apply.
            v.ERROR_BARS = 0;
            s.seen.ERROR_BARS = 0;
            Check(page, ids::kStyleErrorBars, false);
        }
        ShowEnabling(page, s);
    }
    if (graph.SetStylePage(v) != 0)
        pc.PARAMETERS_CHANGED = 1;
    if (stores_only) {
        FitTypeList(page, polar);
        return;
    }
    // A reload still pending, from this page or another, takes the place of a plain redraw.
    if (pc.DATA_CHANGED != 0)
        command = kCommandReloadData;
    if (AsksForReload(s) || graph.NeedsLoading() != 0) {
        pc.DATA_CHANGED = 1;
        graph.MarkForReload();
        command = kCommandReloadData;
        // Noted as seen, so that the same switch does not ask for the data again at the next
        // Apply.
        s.seen.BAR_CHART = v.BAR_CHART;
        s.seen.ERROR_BARS = v.ERROR_BARS;
    }
    page_protocol::FinishApply(page, pc, page_protocol::kGraphs, mp1, mp2, command);
}

void Command(HWND page, USHORT id)
{
    DisplayPageState& s = State();
    if (s.slot != kNoSlot)
        OpenDialog(page, s, id);
}

void Control(HWND page, USHORT id, USHORT code)
{
    DisplayPageState& s = State();
    if (id == ids::kStyleErrorBars)
        SwitchErrorBars(page, s);
    else if (id == ids::kStyleType && code == CBN_ENTER)
        TypeChosen(page, s);
    else if (id == ids::kStyleLines && code == CBN_ENTER)
        DrawnChosenByUser(page, s);
}

void ForgetStyleDialogs(HWND)
{
    DisplayPageState& s = State();
    // The state outlives the page window, so marks left from an earlier page are erased here;
    // unlike CloseStyleDialogs, this closes no dialog.
    for (StyleRequest* request : {&s.colour, &s.symbol, &s.line, &s.pattern})
        request->open = 0;
}

constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = page_kit::KeepControlBlock<State>,
    .show = page_kit::ShowReread<Refresh>,
    .apply = [](HWND page, MPARAM mp1, MPARAM mp2) { Apply(page, State(), mp1, mp2); },
    .control = WhileShowingGraph<State, Control>,
    .command = Command,
    .start = ForgetStyleDialogs,
    .show_at_start = false,
    .show_again = page_kit::ShowAgain<Refresh>,
    .popup = GraphPopup<State, CloseStyleDialogs>(),
};

} // namespace

std::span<const page_kit::Row<GraphDescriptor>> GraphStylePageRows() { return kRows; }

// Builds the dialog from the same rows that Refresh shows and ReadControls reads, so the ids
// agree.
pm::DialogTemplate GraphStylePageTemplate() { return page_kit::TemplateOf<Values>(kRows, kPageWidth, kPageHeight); }

MRESULT GraphStylePageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
