// Page "~Legende" (dialog 500, two-dimensional plots): the legend texts of the graphs, automatic
// texts, the legend's position (a corner, or a place clicked in the graph window), its look, and
// popup menu 300 that loads the texts from a legend file or resets the look.
//
// The page works on a position of its own (LegendPosition): 0 no legend; 1 .. 5 with automatic
// texts and 6 .. 10 with the texts typed by the user, for the corners (520 .. 523) and the free
// position (524); a stored 15 or 20 is 5 or 10 with its place kept.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/notebooks/coordinate/legend_file.h"
#include "quendal/ui/notebooks/coordinate/legend_rows.h"
#include "quendal/ui/notebooks/coordinate/plot_kinds.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/resources/page_templates.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace coordinate_pages;
using namespace legend_rows;
using namespace page_controls;
namespace texts = coordinate_texts;

constexpr LONG kLowestPercent = 10;
constexpr LONG kHighestPercent = 200;
constexpr LONG kLargestPoints = 24;

// LegendPosition.
constexpr int kNoLegend = 0;
constexpr int kTypedTexts = 5;    // 6 .. 10 are 1 .. 5 with typed texts
constexpr int kKeptPlace = 10;    // 15 and 20 are 5 and 10 with their place kept
constexpr int kFreeAutomatic = 5; // placed by the mouse
constexpr int kFreeTyped = 10;
constexpr int kFirstCorner = 1;
constexpr int kPositionsPerMode = 5;

// LEGEND_STYLE: the ones digit is the 3-D look, the tens digit the texts in the foreground colour.
constexpr std::int16_t kStyleTens = 10;

using V = LegendPageValues;
using kit = page_kit::Rows<V>;

constexpr ULONG kCorner = ids::kLegendFirstPosition;
constexpr ULONG RowStep(int row) { return ids::kLegendRowStep * static_cast<ULONG>(row); }

// The legend entries, the automatic switch, the position and the switch are the page's: the rows
// scroll over the graphs, and the position radios and the switch set one position together.
constexpr page_kit::Row<V> kRows[] = {
    kit::GroupBox(texts::kLegendEntries, {4, 100, 172, 74}, ids::kStaticLabel),
    // The page writes the graph numbers; until then the rows count from 1.
    kit::OwnText(ids::kLegendFirstNumber, "1", {8, 153, 14, 10}),
    kit::OwnEntry(ids::kLegendFirstEntry, {22, 152, 100, 12}).Group(),
    kit::OwnText(ids::kLegendFirstNumber + RowStep(1), "2", {8, 140, 14, 10}),
    kit::OwnEntry(ids::kLegendFirstEntry + RowStep(1), {22, 139, 100, 12}).Group(),
    kit::OwnText(ids::kLegendFirstNumber + RowStep(2), "3", {8, 127, 14, 10}),
    kit::OwnEntry(ids::kLegendFirstEntry + RowStep(2), {22, 126, 100, 12}).Group(),
    kit::OwnText(ids::kLegendFirstNumber + RowStep(3), "4", {8, 114, 14, 10}),
    kit::OwnEntry(ids::kLegendFirstEntry + RowStep(3), {22, 113, 100, 12}).Group(),
    kit::OwnCheckBox(ids::kLegendAutomatic, texts::kAutomatic, {126, 153, 48, 10}).Group(),
    kit::Button(ids::kCmdLegendRowsBack, texts::kRowsBack, {126, 130, 22, 14}).Group(),
    kit::Button(ids::kCmdLegendRowsForward, texts::kRowsForward, {150, 130, 22, 14}).Group(),

    kit::GroupBox(texts::kPositionGroup, {4, 62, 172, 37}, ids::kStaticLabel),
    kit::OwnRadio(kCorner, texts::kTopLeft, {10, 80, 54, 10}).Group(),
    kit::OwnRadio(kCorner + 1, texts::kBottomLeft, {10, 66, 54, 10}),
    kit::OwnRadio(kCorner + 2, texts::kTopRight, {66, 80, 56, 10}),
    kit::OwnRadio(kCorner + 3, texts::kBottomRight, {66, 66, 56, 10}),
    kit::OwnRadio(ids::kLegendFreePosition, texts::kFree, {124, 80, 50, 10}),
    kit::OwnCheckBox(ids::kLegendOn, texts::kLegendOn, {124, 66, 50, 10}).Group(),

    kit::Label(texts::kBoxLength, {6, 49, 36, 10}, ids::kStaticLabel),
    kit::Spin<&V::BOX_LENGTH_PERCENT>(ids::kLegendBoxLength, {42, 48, 30, 13}, kLowestPercent, kHighestPercent).Group(),
    kit::Label(texts::kLineSpacing, {80, 49, 50, 10}, ids::kStaticLabel),
    kit::Spin<&V::LINE_SPACING_PERCENT>(ids::kLegendLineSpacing, {132, 48, 30, 13}, kLowestPercent, kHighestPercent)
        .Group(),
    kit::Label(texts::kLegendFontSize, {6, 35, 58, 10}, ids::kStaticLabel),
    kit::Spin<&V::FONT_SIZE_POINTS>(ids::kLegendFontSize, {64, 34, 28, 13}, 0, kLargestPoints).Group(),
    // The texts' colour and the 3-D look share LEGEND_STYLE: the page's.
    kit::OwnCheckBox(ids::kLegendPlainTexts, texts::kColouredTexts, {112, 35, 64, 10}).Group(),
    kit::Label(texts::kLegendFont, {6, 21, 36, 10}, ids::kStaticLabel),
    kit::Fonts<&V::LEGEND_FONT>(ids::kLegendFont, {42, 20, 66, 13}).Group(),
    kit::OwnCheckBox(ids::kLegend3DLook, texts::k3DLook, {112, 21, 64, 10}).Group(),
    kit::Apply(ids::kCmdApplyCoordinates, {6, 4, 56, 14}),
    kit::Ok(ids::kCmdOkCoordinates, {68, 4, 56, 14}),
};
static_assert(page_kit::IdsAreUnique<V>(kRows));

constexpr page_kit::PageTable<LegendPageValues> kTable{
    kRows,
    [](PlotControl& pc, LegendPageValues& v) { pc.COORDINATE_SYSTEM.GetLegendPage(v); },
    [](PlotControl& pc, const LegendPageValues& v) { return pc.COORDINATE_SYSTEM.SetLegendPage(v); },
};

// What "~Parameter auf Standardwerte zurücksetzen" stores: 100 %, 100 %, 12 pt, sans serif, 3-D look.
constexpr LegendPageValues kDefaultLook{100, 100, 12, 1, 1};

struct State {
    page_kit::PageRecord<LegendPageValues> record{kTable};
    int first_row = 0;
    bool automatic = false;
    int position = kNoLegend;
    int position_before_off = kNoLegend;
    bool placed = false; // the free position has its place: "frei (x)"
    bool shown_before = false;
};

State& PageState()
{
    static State state;
    return state;
}

int WithoutKeptPlace(int position) { return position > kKeptPlace ? position - kKeptPlace : position; }
bool IsLegend(int position) { return position >= kFirstCorner && position <= kFreeTyped; }
bool IsFree(int position) { return position == kFreeAutomatic || position == kFreeTyped; }
// A legend is drawn, at a corner, at a free place or at a kept place.
bool HasLegend(int position) { return IsLegend(WithoutKeptPlace(position)); }
// The same place with automatic or with typed texts; a kept place stays kept (15 and 20).
int AutomaticPosition(int position)
{
    const int place = WithoutKeptPlace(position);
    return place > kTypedTexts && place <= kFreeTyped ? position - kTypedTexts : position;
}
int TypedPosition(int position)
{
    const int place = WithoutKeptPlace(position);
    return place >= kFirstCorner && place <= kTypedTexts ? position + kTypedTexts : position;
}
// A stored position that is none of the page's (a file may hold anything) shows as no legend.
int ShownPosition(std::int16_t stored)
{
    const int position = stored == 15 || stored == 20 ? stored - kKeptPlace : stored;
    return IsLegend(position) ? position : kNoLegend;
}
ULONG RadioOf(int position)
{
    return ids::kLegendFirstPosition + static_cast<ULONG>((position - kFirstCorner) % kPositionsPerMode);
}

constexpr ULONG kTopLeft = ids::kLegendFirstPosition;
constexpr ULONG kBottomLeft = ids::kLegendFirstPosition + 1;
constexpr ULONG kTopRight = ids::kLegendFirstPosition + 2;
constexpr ULONG kBottomRight = ids::kLegendFirstPosition + 3;

void EnableButtons(HWND page, bool enable)
{
    Enable(page, {ids::kCmdApplyCoordinates, ids::kCmdOkCoordinates}, enable);
}

// The position radios; polar plots have the free position only.
void EnablePositions(HWND page, const PlotControl& pc, bool enable)
{
    Enable(page, {kTopLeft, kBottomLeft, kTopRight, kBottomRight}, enable && !IsPolarPlotKind(pc));
    Enable(page, {ids::kLegendFreePosition}, enable);
}

void ShowFreeLabel(HWND page, bool placed)
{
    SetText(page, ids::kLegendFreePosition, placed ? texts::kFreePlaced.c_str() : texts::kFree.c_str());
}

void ShowLook(HWND page, State& s)
{
    const LegendPageValues& v = s.record.values();
    s.record.Show(page);
    Check(page, ids::kLegend3DLook, v.LEGEND_STYLE % kStyleTens == 1);
    Check(page, ids::kLegendPlainTexts, v.LEGEND_STYLE < kStyleTens);
}

void ShowRows(HWND page, State& s)
{
    const PlotControl& pc = s.record.Control();
    ShowLegendEntries(page, s.first_row, pc);
    EnableLegendEntries(page, pc, s.first_row, s.automatic);
}

// Without a legend the rows and "Automatik" cannot be used; the box keeps its state.
void DisableRows(HWND page, const State& s)
{
    EnableLegendEntries(page, s.record.Control(), s.first_row, true);
    Check(page, ids::kLegendAutomatic, s.automatic);
    Enable(page, {ids::kLegendAutomatic}, false);
}

// The rows hold the graphs' texts only while there is a legend with typed texts.
void StoreRows(HWND page, State& s)
{
    if (HasLegend(s.position) && !s.automatic)
        StoreLegendEntries(page, s.first_row, s.record.Control());
}

void ShowPosition(HWND page, State& s)
{
    const PlotControl& pc = s.record.Control();
    const int position = ShownPosition(static_cast<std::int16_t>(s.position));
    const bool legend = position != kNoLegend;
    Check(page, ids::kLegendOn, legend);
    Check(page, {kTopLeft, kBottomLeft, kTopRight, kBottomRight, ids::kLegendFreePosition}, false);
    EnablePositions(page, pc, legend);
    EnableButtons(page, legend);
    if (!legend) {
        s.automatic = false;
        ShowLegendEntries(page, s.first_row, pc);
        ClearLegendEntries(page);
        DisableRows(page, s);
        return;
    }
    Check(page, RadioOf(position), true);
    Enable(page, {ids::kLegendAutomatic}, true);
    s.automatic = position <= kTypedTexts;
    s.placed = IsFree(position);
    ShowFreeLabel(page, s.placed);
    s.first_row = BlockStart(pc, s.first_row);
    ShowRows(page, s);
}

void Show(HWND page, State& s, MPARAM mp1)
{
    // What was typed is kept, unless the graph pages ask for the rows afresh because graphs came
    // or went: then the rows no longer stand for the graphs they showed.
    if (s.shown_before && mp1 != ids::kReloadLegendEntries)
        StoreRows(page, s);
    PlotControl& pc = s.record.Control();
    s.record.Refresh(page);
    ShowLook(page, s);
    s.position = pc.COORDINATE_SYSTEM.record.LEGEND_POSITION;
    ShowPosition(page, s);
    s.shown_before = true;
}

// ---- the controls ---------------------------------------------------------------------------------

void ChoosePosition(HWND page, State& s, ULONG radio)
{
    const int corner = static_cast<int>(radio - ids::kLegendFirstPosition) + kFirstCorner;
    s.position = s.automatic ? corner : corner + kTypedTexts;
    s.placed = false;
    ShowFreeLabel(page, false);
}

void SwitchLegend(HWND page, State& s)
{
    const PlotControl& pc = s.record.Control();
    if (!IsChecked(page, ids::kLegendOn)) {
        StoreRows(page, s);
        s.position_before_off = s.position;
        s.position = kNoLegend;
        EnablePositions(page, pc, false);
        DisableRows(page, s);
        return;
    }
    // Typed texts at the top left corner, or at a free place in polar plots; the rows show the
    // graphs' texts again.
    const bool polar = IsPolarPlotKind(pc);
    s.position = polar ? kFreeTyped : kFirstCorner + kTypedTexts;
    s.automatic = false;
    s.placed = false;
    ShowFreeLabel(page, false);
    Check(page, polar ? ids::kLegendFreePosition : kTopLeft, true);
    EnablePositions(page, pc, true);
    Enable(page, {ids::kLegendAutomatic}, true);
    EnableButtons(page, true);
    ShowRows(page, s);
}

void SwitchAutomatic(HWND page, State& s)
{
    PlotControl& pc = s.record.Control();
    if (IsChecked(page, ids::kLegendAutomatic)) {
        // What was typed is kept first, so that switching back gives it again.
        StoreRows(page, s);
        SetAutomaticTexts(pc);
        s.automatic = true;
        s.position = AutomaticPosition(s.position);
    } else {
        RestoreTypedTexts(pc);
        s.automatic = false;
        s.position = TypedPosition(s.position);
    }
    ShowRows(page, s);
}

void ToggleStyle(HWND page, State& s, ULONG id)
{
    std::int16_t& style = s.record.values().LEGEND_STYLE;
    const std::int16_t ones = style % kStyleTens;
    const std::int16_t tens = style / kStyleTens % kStyleTens;
    if (id == ids::kLegend3DLook)
        style = static_cast<std::int16_t>(tens * kStyleTens + (IsChecked(page, id) ? 1 : 0));
    else
        style = static_cast<std::int16_t>((IsChecked(page, id) ? 0 : kStyleTens) + ones);
    if (s.shown_before)
        WinPostMsg(page, WM_COMMAND, MPFROMSHORT(ids::kCmdApplyCoordinates), 0);
}

void ScrollRows(HWND page, State& s, int by)
{
    StoreRows(page, s);
    s.first_row = BlockStart(s.record.Control(), s.first_row + by);
    ShowRows(page, s);
}

void LoadLegendFile(HWND page, State& s)
{
    PlotControl& pc = s.record.Control();
    if (QUENDAL_ASK_YES_NO(texts::kWarningTitle.c_str(), texts::kAskOverwriteEntries.c_str(), page) == 0)
        return;
    std::string chosen;
    if (RunFileDialog(FileKind::LegendFile, pc, page, chosen) != 0)
        return;
    const legend_file::ReadResult legend = legend_file::ReadLegendFile(
        chosen, static_cast<std::size_t>(std::clamp(pc.GRAPH_COUNT.load(), 0, MAX_NR_OF_GRAPHS)));
    if (legend.refusal != FileRefusal::None) {
        const char* why = legend.refusal == FileRefusal::NotAFile   ? texts::kLegendFileNotAFile.c_str()
                          : legend.refusal == FileRefusal::TooLarge ? texts::kLegendFileTooLarge.c_str()
                                                                    : texts::kLegendFileMissing.c_str();
        char message[3 * kNameTextSize];
        std::snprintf(message, sizeof message, why, chosen.c_str());
        QUENDAL_SHOW_INFO(message, 0, page);
        return;
    }
    TakeLegendTexts(pc, legend.texts);
    s.first_row = 0;
    s.automatic = false;
    s.position = TypedPosition(s.position);
    if (HasLegend(s.position))
        ShowRows(page, s);
}

void ResetLook(HWND page, State& s)
{
    if (QUENDAL_ASK_YES_NO(texts::kWarningTitle.c_str(), texts::kAskResetParameters.c_str(), page) == 0)
        return;
    PlotControl& pc = s.record.Control();
    s.record.values() = kDefaultLook;
    page_kit::NoteChange(pc, pc.COORDINATE_SYSTEM.SetLegendPage(kDefaultLook));
    ShowLook(page, s);
}

// ---- Apply ----------------------------------------------------------------------------------------

void Apply(HWND page, MPARAM mp1, MPARAM mp2)
{
    State& s = PageState();
    PlotControl& pc = s.record.Control();
    CoordinateSystem& cs = pc.COORDINATE_SYSTEM;
    bool armed = false;
    if (HasLegend(s.position)) {
        StoreRows(page, s);
        if (IsFree(s.position) && !s.placed) {
            if (page_protocol::StoresOnly(mp2)) {
                s.position = cs.record.LEGEND_POSITION;
                ShowPosition(page, s);
            } else {
                page_protocol::MinimiseNotebooks(pc);
                pc.UI_STATE = kUiPlacingLegend;
                ShowFreeLabel(page, true);
                cs.PLACE_LEGEND = 1;
                s.placed = true;
                armed = true;
            }
        }
        s.record.Store(page);
    }
    // A place that is kept stays kept, unless the legend is to be placed anew.
    const int stored = cs.record.LEGEND_POSITION;
    const bool changed = armed ? s.position != stored : WithoutKeptPlace(s.position) != WithoutKeptPlace(stored);
    if (changed) {
        cs.SetLegendMode(s.position);
        pc.PARAMETERS_CHANGED = 1;
    }
    const std::int16_t command = pc.DATA_CHANGED != 0 ? kCommandReloadData : kCommandRedraw;
    page_protocol::FinishApply(page, pc, page_protocol::kCoordinates, mp1, mp2, command);
}

void OnControl(HWND page, USHORT id, USHORT code)
{
    State& s = PageState();
    if (code != BN_CLICKED)
        return;
    if (id >= ids::kLegendFirstPosition && id <= ids::kLegendFreePosition)
        ChoosePosition(page, s, id);
    else if (id == ids::kLegendOn)
        SwitchLegend(page, s);
    else if (id == ids::kLegendAutomatic)
        SwitchAutomatic(page, s);
    else if (id == ids::kLegend3DLook || id == ids::kLegendPlainTexts)
        ToggleStyle(page, s, id);
}

void OnCommand(HWND page, USHORT id)
{
    State& s = PageState();
    switch (id) {
    case ids::kCmdLegendRowsBack: ScrollRows(page, s, -ids::kLegendRows); return;
    case ids::kCmdLegendRowsForward: ScrollRows(page, s, ids::kLegendRows); return;
    case ids::kCmdLegendFromFile: LoadLegendFile(page, s); return;
    case ids::kCmdLegendDefaults: ResetLook(page, s); return;
    default: return;
    }
}

bool Keep(MPARAM init_parameter)
{
    State& s = PageState();
    s.record.Keep(init_parameter);
    s.first_row = 0;
    s.automatic = s.placed = s.shown_before = false;
    return s.record.HasControl();
}

void ShowPage(HWND page, MPARAM mp1) { Show(page, PageState(), mp1); }

constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kCoordinates,
    .keep = Keep,
    .show = ShowPage,
    .apply = Apply,
    .control = OnControl,
    .command = OnCommand,
    .popup = page_kit::MenuPopupOnceKept<ids::kMenuLegendPopup>(),
};

} // namespace

pm::DialogTemplate LegendPageTemplate()
{
    return page_kit::TemplateOf<V>(kRows, resources::kCoordinatePageWidth, resources::kCoordinatePageHeight);
}

MRESULT LegendPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
