// The symbol and line page of the contour ("Darstellung 1", dialog 2000): the symbols at the data
// points (on or off, every n-th point, symbol, height, colour), the contour lines (on or off, line
// style and width, the contour-level file with its z values and colours, levels relative to the z
// range) and the clipping of the data field to the plot window. Symbol, colour and line style are
// chosen in the style dialogs, which write into the page's copy and press its Apply.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/notebooks/contour/contour_pages.h"
#include "quendal/ui/resources/contour_texts.h"
#include "quendal/ui/notebooks/file_entry.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

namespace {

namespace texts = contour_texts;
using namespace page_controls;
using Values = ContourRecord;

constexpr LONG kLowestHeight = 20; // percent of the standard size
constexpr LONG kHighestHeight = 200;
constexpr double kPercent = 100.0;

// Display modes: the contour lines are on for 1, 2, 11 and 12; switching them adds or takes 2.
constexpr std::int16_t kLinesStep = 2;
bool LinesOn(int mode) { return mode == 1 || mode == 2 || mode == 11 || mode == 12; }

// The rows of the page kit: read at every Apply, and those that count only while the symbols or
// the contour lines are on.
constexpr page_kit::Row<Values> kAlwaysRows[] = {
    page_kit::Swatch<&Values::SYMBOL_COLOUR>(ids::kContourSymbolSwatch),
    page_kit::Picture<&Values::SYMBOL>(ids::kContourSymbolPicture, page_kit::Scale::Symbol),
    page_kit::Picture<&Values::LINE_STYLE>(ids::kContourLinePicture, page_kit::Scale::LineStyle),
    page_kit::CheckBox<&Values::LEVELS_RELATIVE>(ids::kContourLevelsRelative),
    page_kit::CheckBox<&Values::CLIP_DATA>(ids::kContourClipData),
};
constexpr page_kit::Row<Values> kSymbolRows[] = {
    page_kit::Spin<&Values::SYMBOL_INTERVAL>(ids::kContourSymbolInterval, 1, 400),
};
constexpr page_kit::Row<Values> kLineRows[] = {
    page_kit::Spin<&Values::LINE_WIDTH>(ids::kContourLineWidth, 3, 20),
};

struct SymbolPageState {
    PlotControl* control = nullptr;
    Values v;
    std::int32_t clip_seen = 1; // CLIP_DATA as the last refresh found it
    FileEntry level{ids::kContourLevelGroup, ids::kContourLevelName};
    StyleRequest colour;
    StyleRequest symbol;
    StyleRequest line;
    FileRequest request;
};

SymbolPageState& State()
{
    static SymbolPageState state;
    return state;
}

FileEntryTitles LevelTitles() { return {texts::kLevelName.c_str(), texts::kLevelDirectory.c_str()}; }

// A height stored in single precision shows the smallest whole percent not below it: 0.705 shows
// 71, while 0.3, stored a little above, still shows 30 (and is stored again as it came).
LONG HeightPercent(float height) { return page_conversions::CeilingPercentOf(height); }

void EnableSymbols(HWND page, bool on)
{
    Enable(
        page,
        {ids::kCmdContourSymbolColour, ids::kCmdContourSymbol, ids::kContourSymbolHeight, ids::kContourSymbolInterval},
        on);
}

void EnableLines(HWND page, bool on)
{
    Enable(page,
           {ids::kCmdContourLineStyle, ids::kContourLineWidth, ids::kContourLevelName, ids::kContourLevelsRelative},
           on);
}

void Refresh(HWND page, SymbolPageState& s)
{
    s.control->CONTOUR.GetStyle1Page(s.v);
    const Values& v = s.v;
    s.clip_seen = v.CLIP_DATA;
    const bool symbols = v.SYMBOL_INTERVAL > 0;
    Check(page, ids::kContourSymbolsOn, symbols);
    EnableSymbols(page, symbols);
    page_kit::ShowRows<Values>(page, kSymbolRows, v);
    SetSpin(page, ids::kContourSymbolHeight, kLowestHeight, kHighestHeight, HeightPercent(v.SYMBOL_HEIGHT));
    const bool lines = LinesOn(v.DISPLAY_MODE);
    Check(page, ids::kContourLinesOn, lines);
    EnableLines(page, lines);
    s.level.ShowName(page, v.LEVEL_FILE, LevelTitles());
    page_kit::ShowRows<Values>(page, kLineRows, v);
    page_kit::ShowRows<Values>(page, kAlwaysRows, v);
}

// The switches follow their boxes: a symbol interval of 0 is switched on as every point.
void SwitchSymbols(HWND page, SymbolPageState& s)
{
    const bool on = IsChecked(page, ids::kContourSymbolsOn);
    if (on != (s.v.SYMBOL_INTERVAL > 0))
        s.v.SYMBOL_INTERVAL = on ? 1 : 0;
    EnableSymbols(page, on);
    page_kit::ShowRows<Values>(page, kSymbolRows, s.v);
}

void SwitchLines(HWND page, SymbolPageState& s)
{
    const bool on = IsChecked(page, ids::kContourLinesOn);
    if (on != LinesOn(s.v.DISPLAY_MODE))
        s.v.DISPLAY_MODE = static_cast<std::int16_t>(s.v.DISPLAY_MODE + (on ? kLinesStep : -kLinesStep));
    EnableLines(page, on);
}

void CloseStyleDialogs(SymbolPageState& s)
{
    for (StyleRequest* request : {&s.colour, &s.symbol, &s.line})
        CloseStyleDialog(*request);
}

void ReadControls(HWND page, SymbolPageState& s)
{
    Values& v = s.v;
    if (IsChecked(page, ids::kContourSymbolsOn)) {
        page_kit::ReadRows<Values>(page, kSymbolRows, v);
        v.SYMBOL_HEIGHT = static_cast<float>(SpinValue(page, ids::kContourSymbolHeight) / kPercent);
    }
    if (IsChecked(page, ids::kContourLinesOn)) {
        page_kit::ReadRows<Values>(page, kLineRows, v);
        s.level.Read(page, v.LEVEL_DIRECTORY, v.LEVEL_FILE);
        if (v.LEVEL_FILE[0] != '\0')
            record_fields::CopyText(v.LEVEL_DIRECTORY, WithClosingSeparator(v.LEVEL_DIRECTORY).c_str());
    }
    page_kit::ReadRows<Values>(page, kAlwaysRows, v);
    // Every Apply clips the data field to the plot window; a file's 0 is mended by the first.
    v.CLIP_DATA = 1;
    Check(page, ids::kContourClipData, true);
}

void Apply(HWND page, SymbolPageState& s, MPARAM mp1, MPARAM mp2)
{
    PlotControl& pc = *s.control;
    ReadControls(page, s);
    const page_protocol::ApplyFrom from = page_protocol::SourceOf(mp2);
    if (from == page_protocol::ApplyFrom::PageLeft)
        CloseStyleDialogs(s);
    const bool clip_changed = s.v.CLIP_DATA != s.clip_seen;
    if (from != page_protocol::ApplyFrom::User && clip_changed)
        pc.DATA_CHANGED = 1;
    if (pc.CONTOUR.SetStyle1Page(s.v) != 0)
        pc.PARAMETERS_CHANGED = 1;
    if (from != page_protocol::ApplyFrom::User)
        return;
    // A new clipping builds the grid from the data again.
    std::int16_t command = pc.DATA_CHANGED != 0 ? kCommandReloadData : kCommandRedraw;
    if (clip_changed || pc.CONTOUR.NeedsLoading() == 1) {
        pc.DATA_CHANGED = 1;
        pc.CONTOUR.MarkForReload();
        s.clip_seen = s.v.CLIP_DATA;
        command = kCommandReloadData;
    }
    page_protocol::FinishApply(page, pc, page_protocol::kGraphs, mp1, mp2, command);
}

void Command(HWND page, SymbolPageState& s, USHORT id)
{
    Values& v = s.v;
    switch (id) {
    case ids::kCmdContourSymbolColour:
        OpenStyleDialog(StyleDialog::Colour, page, s.colour, &v.SYMBOL_COLOUR, ids::kContourSymbolSwatch,
                        ids::kCmdApplyGraphs, texts::kSymbolColourTitle.c_str());
        return;
    case ids::kCmdContourSymbol:
        OpenStyleDialog(StyleDialog::Symbol, page, s.symbol, &v.SYMBOL, ids::kContourSymbolPicture,
                        ids::kCmdApplyGraphs);
        return;
    case ids::kCmdContourLineStyle:
        OpenStyleDialog(StyleDialog::LineStyle, page, s.line, &v.LINE_STYLE, ids::kContourLinePicture,
                        ids::kCmdApplyGraphs);
        return;
    case ids::kCmdContourLevelMode: s.level.Switch(page, v.LEVEL_DIRECTORY, v.LEVEL_FILE, LevelTitles()); return;
    case ids::kCmdContourLevelBrowse:
        s.level.Browse(page, s.request, v.LEVEL_DIRECTORY, v.LEVEL_FILE,
                       {LevelTitles(), texts::kLevelBrowse.c_str(), s.control->DEFAULT_PATHS[kPathDataFiles]});
        return;
    default: return;
    }
}

void Init(HWND page, SymbolPageState& s)
{
    s.colour.open = s.symbol.open = s.line.open = 0;
    s.request.busy = 0;
    WinSendDlgItemMsg(page, ids::kContourLevelName, EM_SETTEXTLIMIT, MPFROMSHORT(FileEntry::kTextLimit), 0);
}

void Switch(HWND page, SymbolPageState& s, USHORT id)
{
    switch (id) {
    case ids::kContourSymbolsOn: SwitchSymbols(page, s); return;
    case ids::kContourLinesOn: SwitchLines(page, s); return;
    case ids::kContourLevelsRelative: s.v.LEVELS_RELATIVE = IsChecked(page, ids::kContourLevelsRelative); return;
    default: return;
    }
}

void ShowPage(HWND page) { Refresh(page, State()); }

constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = page_kit::KeepControlBlock<State>,
    .show = [](HWND page, MPARAM) { ShowPage(page); },
    .apply = [](HWND page, MPARAM mp1, MPARAM mp2) { Apply(page, State(), mp1, mp2); },
    .control = [](HWND page, USHORT id, USHORT) { Switch(page, State(), id); },
    .command = [](HWND page, USHORT id) { Command(page, State(), id); },
    .start = [](HWND page) { Init(page, State()); },
    .show_at_start = false,
    .show_again = ShowPage,
};

} // namespace

MRESULT ContourStyle1PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
