// The four style dialogs: how each shows its first choice, reads the chosen value and shows a
// value on its owner's picture. The flow around them is style_dialog_flow's.
#include "quendal/ui/common/style_dialogs.h"

#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/ui/common/style_dialog_flow.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/style_pictures.h"

#include <algorithm>

namespace {

using style_dialog_flow::Spec;
using style_dialog_flow::State;

// Describes each dialog as a set of callbacks over one stored number; the four window procedures
// only hand their set to the shared DialogProc. That runs the show callback at WM_INITDLG, the
// control callback on WM_CONTROL, and on Apply or OK the chosen callback, then the picture one. A
// grid selection stays in the value set and is read back at Apply, while the flag and the colour
// live in State. Symbols and line styles carry their flag as an added 100 or 10, which showing
// splits off and choosing adds again.
constexpr int kSymbolColumns = 5;
constexpr int kSymbolRows = 4;
constexpr int kLastOfferedSymbol = 16;
constexpr int kNumbered = 100;
constexpr int kStyleColumns = 4;
constexpr int kStyles = 8;
constexpr int kSpline = 10;

struct Cell {
    USHORT row, column; // both from 1
};

Cell SelectedCell(HWND dialog, ULONG value_set)
{
    const MRESULT cell = WinSendDlgItemMsg(dialog, value_set, VM_QUERYSELECTEDITEM, 0, 0);
    // A reply of 0 for row or column is raised to 1, so the callers can subtract 1 without going
    // below the first cell.
    return {std::max<USHORT>(SHORT1FROMMP(cell), 1), std::max<USHORT>(SHORT2FROMMP(cell), 1)};
}

void SetItem(HWND dialog, ULONG value_set, Cell cell, ULONG picture)
{
    WinSendDlgItemMsg(dialog, value_set, VM_SETITEM, MPFROM2SHORT(cell.row, cell.column),
                      WinLoadPointer(HWND_DESKTOP, 0, picture));
}

void Select(HWND dialog, ULONG value_set, Cell cell)
{
    WinSendDlgItemMsg(dialog, value_set, VM_SELECTITEM, MPFROM2SHORT(cell.row, cell.column), 0);
}

void ShowFlag(HWND dialog, ULONG box, bool flag) { WinSendDlgItemMsg(dialog, box, BM_SETCHECK, MPFROMSHORT(flag), 0); }

void ShowPicture(HWND picture, ULONG pointer_id)
{
    WinSendMsg(picture, SM_SETHANDLE, WinLoadPointer(HWND_DESKTOP, 0, pointer_id), 0);
}

// Cells of the line-style and pattern sets: style k (1..8) at row (k - 1) / 4 + 1.
Cell CellOfStyle(int style)
{
    // Style 6 gives 5 / 4 + 1 = 2 and 5 % 4 + 1 = 2, so row 2, column 2.
    return {static_cast<USHORT>((style - 1) / kStyleColumns + 1), static_cast<USHORT>((style - 1) % kStyleColumns + 1)};
}

// The inverse of CellOfStyle: row 2, column 2 gives 4 * 1 + 2 = 6. The clamp keeps a cell beyond
// the grid within styles 1..8.
int StyleOfCell(Cell cell) { return std::clamp(kStyleColumns * (cell.row - 1) + cell.column, 1, kStyles); }

// ---- symbols: 17 in rows of 5, the numbering flag adds 100 --------------------------------------

void ShowSymbol(HWND dialog, State& state, std::int16_t value)
{
    for (int symbol = 0; symbol <= kLastOfferedSymbol; ++symbol)
        SetItem(dialog, ids::kIdSymbolValueSet,
                {static_cast<USHORT>(symbol / kSymbolColumns + 1), static_cast<USHORT>(symbol % kSymbolColumns + 1)},
                style_pictures::SymbolPicture(symbol));
    // A stored 107 selects symbol 7, at row 2, column 3, with numbering on. A remainder above 16
    // selects symbol 16, and a negative one selects symbol 0.
    const int symbol = std::clamp(value % kNumbered, 0, kLastOfferedSymbol);
    Select(dialog, ids::kIdSymbolValueSet,
           {static_cast<USHORT>(symbol / kSymbolColumns + 1), static_cast<USHORT>(symbol % kSymbolColumns + 1)});
    // The flag and the check box must start equal, because SymbolControl only flips the flag and
    // never asks the box for its state.
    state.flag = value >= kNumbered;
    ShowFlag(dialog, ids::kIdSymbolNumbering, state.flag);
}

std::int16_t ChosenSymbol(HWND dialog, const State& state)
{
    const Cell cell = SelectedCell(dialog, ids::kIdSymbolValueSet);
    // Row 4, column 5 would be 5 * 3 + 4 = 19 and is cut to 16; with numbering on, 116 is
    // returned.
    const int row = std::min<int>(cell.row, kSymbolRows);
    // The empty cells of the last row stand for its last symbol.
    const int symbol = std::min(kSymbolColumns * (row - 1) + (cell.column - 1), kLastOfferedSymbol);
    return static_cast<std::int16_t>(symbol + (state.flag ? kNumbered : 0));
}

// The value still has its numbering 100 in it here, whereas ShowSymbol asks SymbolPicture for the
// bare symbols 0..16.
void SymbolOnOwner(HWND picture, std::int16_t value) { ShowPicture(picture, style_pictures::SymbolPicture(value)); }

void SymbolControl(HWND, State& state, USHORT id, USHORT)
{
    // The notification code is ignored, so every WM_CONTROL from this box counts as one toggle.
    if (id == ids::kIdSymbolNumbering)
        state.flag = !state.flag;
}

// ---- line styles: 8 in rows of 4, the spline flag adds 10 ---------------------------------------

void ShowLineStyle(HWND dialog, State& state, std::int16_t value)
{
    // The spline box is enabled only for a request whose picture is the graph line. The flag is
    // still taken from the value when the box is disabled, so a stored 13 comes back as 13 and not
    // as 3.
    const bool splines_offered = state.request != nullptr && state.request->picture == ids::kIdGraphLinePicture;
    WinEnableControl(dialog, ids::kIdLineSpline, splines_offered);
    for (int style = 1; style <= kStyles; ++style)
        SetItem(dialog, ids::kIdLineValueSet, CellOfStyle(style), style_pictures::LinePicture(style));
    // 13 selects style 3 with the spline flag. The clamp is needed because a remainder can fall
    // outside the grid: 10 leaves 0 and selects style 1, 9 selects style 8.
    Select(dialog, ids::kIdLineValueSet, CellOfStyle(std::clamp(value % kSpline, 1, kStyles)));
    state.flag = value >= kSpline;
    ShowFlag(dialog, ids::kIdLineSpline, state.flag);
}

std::int16_t ChosenLineStyle(HWND dialog, const State& state)
{
    const int style = StyleOfCell(SelectedCell(dialog, ids::kIdLineValueSet));
    return static_cast<std::int16_t>(style + (state.flag ? kSpline : 0));
}

void LineStyleOnOwner(HWND picture, std::int16_t value) { ShowPicture(picture, style_pictures::LinePicture(value)); }

void LineStyleControl(HWND, State& state, USHORT id, USHORT)
{
    if (id == ids::kIdLineSpline)
        state.flag = !state.flag;
}

// ---- fill patterns: 8 in rows of 4 --------------------------------------------------------------

void ShowFillPattern(HWND dialog, State&, std::int16_t value)
{
    for (int pattern = 1; pattern <= kStyles; ++pattern)
        SetItem(dialog, ids::kIdPatternValueSet, CellOfStyle(pattern), style_pictures::PatternPicture(pattern));
    // Unlike symbols and line styles, a value outside the range does not go to the nearest end: 0
    // and 9 both select pattern 8.
    const int pattern = value >= 1 && value <= kStyles ? value : kStyles;
    Select(dialog, ids::kIdPatternValueSet, CellOfStyle(pattern));
}

std::int16_t ChosenFillPattern(HWND dialog, const State&)
{
    return static_cast<std::int16_t>(StyleOfCell(SelectedCell(dialog, ids::kIdPatternValueSet)));
}

void FillPatternOnOwner(HWND picture, std::int16_t value)
{
    ShowPicture(picture, style_pictures::PatternPicture(value));
}

// ---- colours: radio buttons 203..218 --------------------------------------------------------------

void ShowColour(HWND dialog, State& state, std::int16_t value)
{
    // The value is kept even when it is outside 0..15. No button is checked then, and Apply writes
    // the same number back until the user picks a colour.
    state.colour = value;
    if (value >= 0 && value < page_tables::kProgramColours)
        WinSendDlgItemMsg(dialog, ids::kIdColourFirst + static_cast<ULONG>(value), BM_SETCHECK, MPFROMSHORT(1), 0);
}

std::int16_t ChosenColour(HWND, const State& state) { return static_cast<std::int16_t>(state.colour); }

void ColourOnOwner(HWND picture, std::int16_t value)
{
    // The lookup limits a colour outside 0..15 for display only; the number written to the page's
    // field is not changed by it.
    const ULONG rgb = page_tables::ProgramColourRgb(value);
    WinSetPresParam(picture, PP_FOREGROUNDCOLOR, sizeof rgb, &rgb);
}

void ColourControl(HWND, State& state, USHORT id, USHORT)
{
    // Button 208 gives 208 - 203 = 5. The colour is set and not toggled, so a repeated
    // notification from one button changes nothing.
    if (id >= ids::kIdColourFirst && id < ids::kIdColourFirst + page_tables::kProgramColours)
        state.colour = id - static_cast<int>(ids::kIdColourFirst);
}

// The entries follow the member order of Spec: apply, ok, cancel, show, chosen, show_on_owner,
// control. The three ids have the same type, so the compiler would not notice a swap. The specs
// hold no data of a window, so dialogs open in several threads can share them.
constexpr Spec kSymbol{ids::kIdSymbolApply, ids::kIdSymbolOk, ids::kIdSymbolCancel, ShowSymbol,
                       ChosenSymbol,        SymbolOnOwner,    SymbolControl};
constexpr Spec kLineStyle{ids::kIdLineApply, ids::kIdLineOk,   ids::kIdLineCancel, ShowLineStyle,
                          ChosenLineStyle,   LineStyleOnOwner, LineStyleControl};
// This dialog has no flag or buttons to follow, so control is null, which DialogProc tests before
// calling.
constexpr Spec kFillPattern{ids::kIdPatternApply,
                            ids::kIdPatternOk,
                            ids::kIdPatternCancel,
                            ShowFillPattern,
                            ChosenFillPattern,
                            FillPatternOnOwner,
                            nullptr};
constexpr Spec kColour{ids::kIdColourApply, ids::kIdColourOk, ids::kIdColourCancel, ShowColour,
                       ChosenColour,        ColourOnOwner,    ColourControl};

} // namespace

MRESULT SymbolStyleDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return style_dialog_flow::DialogProc(kSymbol, hwnd, msg, mp1, mp2);
}

MRESULT LineStyleDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return style_dialog_flow::DialogProc(kLineStyle, hwnd, msg, mp1, mp2);
}

MRESULT FillPatternDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return style_dialog_flow::DialogProc(kFillPattern, hwnd, msg, mp1, mp2);
}

MRESULT ColourDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return style_dialog_flow::DialogProc(kColour, hwnd, msg, mp1, mp2);
}
