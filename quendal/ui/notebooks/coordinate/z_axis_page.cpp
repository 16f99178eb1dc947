// Page "~Z-Achse" (dialog 3100, three-dimensional plots): the z range and its ticks, the
// logarithmic z axis, colour tick marks, the line grid and the interpolation of the contour data.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/notebooks/coordinate/plot_kinds.h"
#include "quendal/ui/notebooks/coordinate/zlegend_values.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/coordinate/axis_rows.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/resources/page_templates.h"

#include <cstdlib>

namespace {

using namespace coordinate_pages;
using namespace page_controls;
using page_kit::Scale;
namespace texts = coordinate_texts;

// Edits the z axis settings in the values held by zlegend_values, while a static State keeps the
// automatic flags and the values last shown. Show fills the page and sets that comparison base;
// OnControl changes the flags, the tick side and the two digits of GRID_INTERPOLATION. Apply reads
// the rows, normalises range and ticks, marks data changes and reloads by comparison, and then
// stores. The range has to be normalised before it is compared.
constexpr LONG kMostDecimals = 10;
// Automatic ticks: no major interval given and no minor ticks between the major ones.
constexpr std::int32_t kAutomaticMinor = 1;
// GRID_INTERPOLATION: the ones digit is the line grid, the tens digit the interpolation.
constexpr int kInterpolationDigit = 10;
// Size of both text tables, number of list items and upper bound for a valid choice; a further
// interpolation needs a text in both tables.
constexpr int kInterpolations = 4;

using V = ZLegendPageValues;
using kit = page_kit::Rows<V>;

constexpr AxisIds kZIds{ids::kStaticLabel,    ids::kZAxisRangeAuto, ids::kZAxisMin,   ids::kZAxisMax,
                        ids::kZAxisTicksAuto, ids::kZAxisMajor,     ids::kZAxisMinor, ids::kZAxisInside,
                        ids::kZAxisOutside,   texts::kZRangeGroup,  texts::kZMin,     texts::kZMax};

// The line grid and the interpolation share GRID_INTERPOLATION: the page's.
constexpr auto kRows = page_kit::Join<V>(
    AxisRows<&V::Z_MIN, &V::Z_MAX, &V::Z_MAJOR, &V::Z_MINOR>(kZIds, 104),
    std::array<page_kit::Row<V>, 10>{
        kit::CheckBox<&V::Z_LOG>(ids::kZAxisLog, texts::kZLog, {8, 90, 130, 10}).Group(),
        kit::CheckBox<&V::COLOUR_TICKS>(ids::kZAxisColourTicks, texts::kColourTicks, {8, 76, 80, 10}).Group(),
        kit::OwnCheckBox(ids::kZAxisGrid, texts::kLineGrid, {92, 76, 80, 10}).Group(),
        kit::GroupBox(texts::kInterpolationGroup, {4, 40, 172, 32}, ids::kStaticLabel),
        kit::OwnList(ids::kZAxisInterpolation, {10, 46, 110, 13}).Group(),
        kit::Label(texts::kZDecimals, {8, 24, 120, 10}, ids::kStaticLabel),
        kit::Spin<&V::Z_DECIMALS>(ids::kZAxisDecimals, {130, 23, 30, 13}, 0, kMostDecimals).Group(),
        kit::Apply(ids::kCmdApplyCoordinates, {6, 4, 56, 14}),
        kit::Ok(ids::kCmdOkCoordinates, {68, 4, 56, 14}),
    });
static_assert(page_kit::IdsAreUnique<V>(kRows));

struct State {
    // The two automatic flags decide in Apply whether the entries count; the numbers in disabled
    // entries are ignored.
    bool range_auto = false;
    bool ticks_auto = false;
    // Range and scaling as last shown or applied, the base against which Apply detects a change.
    float shown_min = 0.0F;
    float shown_max = 0.0F;
    std::int32_t shown_log = 0;
    // Set by a choice in the list, even if the same item is chosen again; cleared by Show and
    // Apply.
    bool interpolation_changed = false;
};

State& PageState()
{
    static State state;
    return state;
}

// The position indexes the table unchecked, so callers must keep it within 0 .. 3. Both tables
// have the same order, since the position is also the tens digit stored.
const char* InterpolationText(bool polar, int position)
{
    static constexpr const char* kCartesian[kInterpolations] = {
        texts::kInterpolation2D.c_str(), texts::kInterpolationY.c_str(), texts::kInterpolationX.c_str(),
        texts::kInterpolationOff.c_str()};
    static constexpr const char* kPolar[kInterpolations] = {
        texts::kInterpolation2DPolar.c_str(), texts::kInterpolationPhi.c_str(), texts::kInterpolationR.c_str(),
        texts::kInterpolationOff.c_str()};
    return (polar ? kPolar : kCartesian)[position];
}

void ShowInterpolation(HWND page, const PlotControl& pc, std::int16_t grid_interpolation)
{
    const HWND list = WinWindowFromID(page, ids::kZAxisInterpolation);
    // The list is emptied before each filling, or showing the page again would add the items a
    // second time.
    WinSendMsg(list, LM_DELETEALL, 0, 0);
    for (int k = 0; k < kInterpolations; ++k)
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                   MPFROMP(InterpolationText(KindOf(pc) == kPlotPolarContour, k)));
    // A digit the list does not offer stays as it is until one is chosen.
    const int chosen = grid_interpolation / kInterpolationDigit;
    WinSendMsg(list, LM_SELECTITEM,
               MPFROMSHORT(static_cast<USHORT>(chosen >= 0 && chosen < kInterpolations ? chosen : LIT_NONE)), TRUE);
}

// Only a ones digit of 1 counts as grid on: 21 is on, 20 is off.
bool LineGrid(std::int16_t grid_interpolation) { return grid_interpolation % kInterpolationDigit == 1; }

// Flag, check mark and entries change together here, so that Apply never acts on a state the page
// does not show.
void SetRangeAutomatic(HWND page, State& s, bool automatic)
{
    s.range_auto = automatic;
    Check(page, ids::kZAxisRangeAuto, automatic);
    Enable(page, {ids::kZAxisMin, ids::kZAxisMax}, !automatic);
}

void SetTicksAutomatic(HWND page, State& s, bool automatic)
{
    s.ticks_auto = automatic;
    Check(page, ids::kZAxisTicksAuto, automatic);
    Enable(page, {ids::kZAxisMajor, ids::kZAxisMinor}, !automatic);
}

void Show(HWND page, State& s)
{
    const ZLegendPageValues& v = zlegend_values::Values();
    page_kit::ShowRows<ZLegendPageValues>(page, kRows, v);
    // Equal limits stand for an automatic range.
    SetRangeAutomatic(page, s, v.Z_MIN == v.Z_MAX);
    // The sign of Z_MINOR is the tick side, so 1 and -1 both count as automatic when no major
    // interval is given.
    SetTicksAutomatic(page, s, v.Z_MAJOR == 0.0F && std::abs(v.Z_MINOR) == kAutomaticMinor);
    const bool inside = page_conversions::TicksInside(v.Z_MINOR);
    Check(page, ids::kZAxisInside, inside);
    Check(page, ids::kZAxisOutside, !inside);
    Check(page, ids::kZAxisGrid, LineGrid(v.GRID_INTERPOLATION));
    ShowInterpolation(page, zlegend_values::Control(), v.GRID_INTERPOLATION);
    // Taken after the rows are filled: from here on a difference means an edit by the user.
    s.shown_min = v.Z_MIN;
    s.shown_max = v.Z_MAX;
    s.shown_log = v.Z_LOG;
    s.interpolation_changed = false;
}

void TakeRange(HWND page, State& s)
{
    ZLegendPageValues& v = zlegend_values::Values();
    if (s.range_auto) {
        // The disabled entries keep what they show; the range is found from the data.
        v.Z_MIN = v.Z_MAX = 0.0F;
        return;
    }
    // Reached only with the range set by hand; limits that differ are kept as typed, even with the
    // minimum above the maximum.
    if (v.Z_MIN != v.Z_MAX)
        return;
    // Equal limits typed are no range: the page says so and turns the range automatic.
    v.Z_MIN = v.Z_MAX = 0.0F;
    SetText(page, ids::kZAxisMin, "0");
    SetText(page, ids::kZAxisMax, "0");
    SetRangeAutomatic(page, s, true);
}

void Apply(HWND page, MPARAM mp1, MPARAM mp2)
{
    State& s = PageState();
    PlotControl& pc = zlegend_values::Control();
    ZLegendPageValues& v = zlegend_values::Values();
    // Has to come first, since it overwrites the values that the automatic settings then replace.
    page_kit::ReadRows<ZLegendPageValues>(page, kRows, v);
    TakeRange(page, s);
    // A new range sets DATA_CHANGED, but the contour is marked for reload only on a logarithmic
    // axis.
    if (v.Z_MIN != s.shown_min || v.Z_MAX != s.shown_max) {
        pc.DATA_CHANGED = 1;
        if (v.Z_LOG != 0)
            pc.CONTOUR.MarkForReload();
    }
    if (s.ticks_auto) {
        v.Z_MAJOR = 0.0F;
        // Keeps the side and drops the count: a minor value of -4 becomes -1.
        v.Z_MINOR = page_conversions::TicksInside(v.Z_MINOR) ? kAutomaticMinor : -kAutomaticMinor;
    }
    // Switching the scaling marks the contour in either direction, also back to linear, which the
    // range test above does not cover.
    if (v.Z_LOG != s.shown_log) {
        pc.CONTOUR.MarkForReload();
        pc.DATA_CHANGED = 1;
    }
    if (s.interpolation_changed)
        pc.DATA_CHANGED = 1;
    const int stored = zlegend_values::Store(pc);
    // Apply does not call Show, so the comparison base is renewed here; otherwise the next Apply
    // would report the same changes again.
    s.shown_min = v.Z_MIN;
    s.shown_max = v.Z_MAX;
    s.shown_log = v.Z_LOG;
    s.interpolation_changed = false;
    page_protocol::FinishApply(page, pc, page_protocol::kCoordinates, mp1, mp2,
                               zlegend_values::RedrawCommand(pc, stored));
}

// Replaces one digit and keeps the other: from 21, tens digit 3 gives 31 and ones digit 0 gives
// 20. The digit must be within 0 .. 9, or it would spill into its neighbour.
void SetDigit(std::int16_t& grid_interpolation, bool tens, int digit)
{
    const int ones = grid_interpolation % kInterpolationDigit;
    const int interpolation = grid_interpolation / kInterpolationDigit;
    grid_interpolation = static_cast<std::int16_t>(tens ? digit * kInterpolationDigit + ones
                                                        : interpolation * kInterpolationDigit + digit);
}

void OnControl(HWND page, USHORT id, USHORT code)
{
    State& s = PageState();
    ZLegendPageValues& v = zlegend_values::Values();
    // Handled before the test for BN_CLICKED, because the list reports a choice with a code of its
    // own.
    if (id == ids::kZAxisInterpolation) {
        // The cast to SHORT turns LIT_NONE into -1, so the test for chosen >= 0 rejects an empty
        // selection.
        const LONG chosen =
            static_cast<SHORT>(LONGFROMMR(WinSendDlgItemMsg(page, ids::kZAxisInterpolation, LM_QUERYSELECTION, 0, 0)));
        if (code == CBN_ENTER && chosen >= 0 && chosen < kInterpolations) {
            SetDigit(v.GRID_INTERPOLATION, true, static_cast<int>(chosen));
            s.interpolation_changed = true;
        }
        return;
    }
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case ids::kZAxisRangeAuto: SetRangeAutomatic(page, s, IsChecked(page, id)); return;
    case ids::kZAxisTicksAuto: SetTicksAutomatic(page, s, IsChecked(page, id)); return;
    case ids::kZAxisGrid: SetDigit(v.GRID_INTERPOLATION, false, IsChecked(page, id) ? 1 : 0); return;
    case ids::kZAxisInside:
    case ids::kZAxisOutside: {
        // The magnitude is at least 1, because a 0 could not carry the side.
        const std::int32_t magnitude = std::max(std::abs(v.Z_MINOR), kAutomaticMinor);
        v.Z_MINOR = id == ids::kZAxisInside ? magnitude : -magnitude;
        return;
    }
    default: return;
    }
}

// Loads the values from the control before showing them, so edits not applied are dropped.
void ShowPage(HWND page, MPARAM)
{
    zlegend_values::Load(zlegend_values::Control());
    Show(page, PageState());
}

// The entries are positional: notebook, keep, show, apply, control and command, so their order
// must follow PageHandlers.
constexpr page_kit::PageHandlers kHandlers{
    page_protocol::kCoordinates, zlegend_values::KeepControl, ShowPage, Apply, OnControl, nullptr};

} // namespace

// Uses the same kRows as ShowRows and ReadRows, which keeps the dialog and the values bound to it
// in step.
pm::DialogTemplate ZAxisPageTemplate()
{
    return page_kit::TemplateOf<V>(kRows, resources::kCoordinatePageWidth, resources::kCoordinatePageHeight);
}

MRESULT ZAxisPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
