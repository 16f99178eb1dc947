// Page "~Achsen" / "~XY-Achsen" (dialog 800): the x and y ranges, their ticks and tick side,
// logarithmic axes, and the switch between Cartesian and polar coordinates.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/notebooks/coordinate/plot_kinds.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/coordinate/axis_rows.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/resources/page_templates.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace coordinate_pages;
using namespace page_controls;
using page_kit::Scale;
namespace texts = coordinate_texts;

// Edits the x and y axes on a working copy of the coordinate system record and stores it on Apply.
// Show fills the controls from the copy and remembers the ranges and scaling as shown; OnControl
// changes flags, scaling bits and tick side as buttons are clicked. Apply reads the entries,
// brings them into stored form, compares them with what was shown to decide on reloads, then
// stores and shows them again. A polar switch changes the plot kind at once, but its viewport
// waits for Apply. The messages share one static State.
constexpr float kFullCircle = 360.0F;
// Automatic ticks: no major interval given, one minor tick between the major ones.
constexpr std::int32_t kAutomaticMinor = 2;

using R = CoordinateSystemRecord;
using kit = page_kit::Rows<R>;

constexpr AxisIds kXIds{ids::kAxesXGroup,     ids::kAxesXRangeAuto, ids::kAxesXMin,   ids::kAxesXMax,
                        ids::kAxesXTicksAuto, ids::kAxesXMajor,     ids::kAxesXMinor, ids::kAxesXInside,
                        ids::kAxesXOutside,   texts::kXAxis,        texts::kMin,      texts::kMax};
constexpr AxisIds kYIds{ids::kAxesYGroup,     ids::kAxesYRangeAuto, ids::kAxesYMin,   ids::kAxesYMax,
                        ids::kAxesYTicksAuto, ids::kAxesYMajor,     ids::kAxesYMinor, ids::kAxesYInside,
                        ids::kAxesYOutside,   texts::kYAxis,        texts::kMin,      texts::kMax};
// The axis rows and the scaling rows of an axis take the same bottom, so moving an axis on the
// page means changing one number.
constexpr LONG kXBottom = 104;
constexpr LONG kYBottom = 38;

constexpr auto kRows = page_kit::Join<R>(AxisRows<&R::X_MIN, &R::X_MAX, &R::X_MAJOR, &R::X_MINOR>(kXIds, kXBottom),
                                         ScalingRows<R>(ids::kAxesXLinear, ids::kAxesXLog, kXBottom),
                                         AxisRows<&R::Y_MIN, &R::Y_MAX, &R::Y_MAJOR, &R::Y_MINOR>(kYIds, kYBottom),
                                         ScalingRows<R>(ids::kAxesYLinear, ids::kAxesYLog, kYBottom),
                                         std::array<page_kit::Row<R>, 3>{
                                             kit::OwnCheckBox(ids::kAxesPolar, texts::kPolar, {8, 24, 100, 10}).Group(),
                                             kit::Apply(ids::kCmdApplyCoordinates, {6, 4, 56, 14}),
                                             kit::Ok(ids::kCmdOkCoordinates, {68, 4, 56, 14}),
                                         });
static_assert(page_kit::IdsAreUnique<R>(kRows));
// Compilation stops if a row binds a field outside AxesPageFields, the set that the load and store
// functions below are given.
static_assert(page_kit::BindsOnly<AxesPageFields>(kRows));

// Loads and stores the record for this page; the value returned by the store function is what
// Apply hands to NoteChange.
constexpr page_kit::PageTable<CoordinateSystemRecord> kTable{
    kRows,
    [](PlotControl& pc, CoordinateSystemRecord& v) { pc.COORDINATE_SYSTEM.GetPage<AxesPageFields>(v); },
    [](PlotControl& pc, const CoordinateSystemRecord& v) { return pc.COORDINATE_SYSTEM.SetPage<AxesPageFields>(v); },
};

// The controls and fields of one axis; x and y are handled by the same code.
struct Axis {
    // Apart from linear and log, these are the ids also listed in kXIds and kYIds, which build the
    // rows. An id changed there must be changed here too, or the clicks no longer match the
    // control.
    ULONG range_auto, min, max, ticks_auto, major, minor, inside, outside, linear, log;
    // Pointers to members let v.*axis.min_field reach X_MIN or Y_MIN without a branch on the axis.
    float CoordinateSystemRecord::*min_field;
    float CoordinateSystemRecord::*max_field;
    float CoordinateSystemRecord::*major_field;
    std::int32_t CoordinateSystemRecord::*minor_field;
    // One bit for each axis, 1 for x and 2 for y: both axes logarithmic gives 3, and making x
    // linear again leaves 2.
    std::int16_t log_bit; // in AXIS_SCALING
};
constexpr Axis kX{ids::kAxesXRangeAuto,
                  ids::kAxesXMin,
                  ids::kAxesXMax,
                  ids::kAxesXTicksAuto,
                  ids::kAxesXMajor,
                  ids::kAxesXMinor,
                  ids::kAxesXInside,
                  ids::kAxesXOutside,
                  ids::kAxesXLinear,
                  ids::kAxesXLog,
                  &CoordinateSystemRecord::X_MIN,
                  &CoordinateSystemRecord::X_MAX,
                  &CoordinateSystemRecord::X_MAJOR,
                  &CoordinateSystemRecord::X_MINOR,
                  1};
constexpr Axis kY{ids::kAxesYRangeAuto,
                  ids::kAxesYMin,
                  ids::kAxesYMax,
                  ids::kAxesYTicksAuto,
                  ids::kAxesYMajor,
                  ids::kAxesYMinor,
                  ids::kAxesYInside,
                  ids::kAxesYOutside,
                  ids::kAxesYLinear,
                  ids::kAxesYLog,
                  &CoordinateSystemRecord::Y_MIN,
                  &CoordinateSystemRecord::Y_MAX,
                  &CoordinateSystemRecord::Y_MAJOR,
                  &CoordinateSystemRecord::Y_MINOR,
                  2};
constexpr const Axis* kAxes[] = {&kX, &kY};

struct State {
    page_kit::PageRecord<CoordinateSystemRecord> record{kTable};
    // What the automatic check boxes say, index 0 for x and 1 for y. Apply goes by these flags,
    // because the disabled entries may still show old numbers.
    bool range_auto[2] = {};
    bool ticks_auto[2] = {};
    // The scaling at the last Show; MarkReloads compares with it.
    std::int16_t shown_scaling = 0;
    CoordinateSystemRecord shown{}; // the ranges as last shown
    bool polar_switched = false;    // the switch 810 was used since the last Apply
};

// The static object outlives the page window, so Keep has to clear a polar switch left from
// earlier use.
State& PageState()
{
    static State state;
    return state;
}

// Compares addresses, so the argument must be kX or kY itself; a copy of kX would give 1.
int IndexOf(const Axis& axis) { return &axis == &kX ? 0 : 1; }

bool IsLogarithmic(const CoordinateSystemRecord& v, const Axis& axis) { return (v.AXIS_SCALING & axis.log_bit) != 0; }

// The sign of the minor value carries the tick side, so it is ignored here: major 0 with minor 2
// or -2 is automatic, major 0 with minor 3 is not.
bool TicksAreAutomatic(const CoordinateSystemRecord& v, const Axis& axis)
{
    return v.*axis.major_field == 0.0F && std::abs(v.*axis.minor_field) == kAutomaticMinor;
}

// In a polar plot x is the radius (starting at 0 in a polar contour) and y the angle, whose range
// is always a whole turn from its start.
bool MinFixed(const PlotControl& pc, const Axis& axis) { return &axis == &kX && KindOf(pc) == kPlotPolarContour; }
bool MaxFixed(const PlotControl& pc, const Axis& axis) { return &axis == &kY && IsPolarPlotKind(pc); }

// A limit that the plot kind fixes stays disabled even when the range is not automatic.
void EnableRange(HWND page, const PlotControl& pc, const Axis& axis, bool automatic)
{
    Enable(page, {axis.min}, !automatic && !MinFixed(pc, axis));
    Enable(page, {axis.max}, !automatic && !MaxFixed(pc, axis));
}

// Keeps the flag, the check mark and the enabled state of both entries in step; set the flag
// through here, not directly.
void SetTicksAutomatic(HWND page, State& s, const Axis& axis, bool automatic)
{
    s.ticks_auto[IndexOf(axis)] = automatic;
    Check(page, axis.ticks_auto, automatic);
    Enable(page, {axis.major, axis.minor}, !automatic);
}

void ShowAxis(HWND page, State& s, const Axis& axis)
{
    const PlotControl& pc = s.record.Control();
    const CoordinateSystemRecord& v = s.record.values();
    // Equal limits stand for an automatic range. A polar phi axis has limits a turn apart, so its
    // box is checked through MaxFixed instead.
    const bool automatic = v.*axis.min_field == v.*axis.max_field;
    s.range_auto[IndexOf(axis)] = automatic;
    Check(page, axis.range_auto, automatic || MaxFixed(pc, axis));
    EnableRange(page, pc, axis, automatic);
    SetTicksAutomatic(page, s, axis, TicksAreAutomatic(v, axis));
    const bool inside = page_conversions::TicksInside(v.*axis.minor_field);
    Check(page, axis.inside, inside);
    Check(page, axis.outside, !inside);
    Check(page, axis.linear, !IsLogarithmic(v, axis));
    Check(page, axis.log, IsLogarithmic(v, axis));
}

void Show(HWND page, State& s)
{
    const PlotControl& pc = s.record.Control();
    CoordinateSystemRecord& v = s.record.values();
    const bool polar = IsPolarPlotKind(pc);
    // The fixed limits go into the working copy before the rows are shown, so that the entries
    // display them. A phi start of 90 gives an end of 450.
    if (MinFixed(pc, kX))
        v.X_MIN = 0.0F;
    if (polar)
        v.Y_MAX = v.Y_MIN + kFullCircle;
    SetText(page, ids::kAxesXGroup, polar ? texts::kRAxis.c_str() : texts::kXAxis.c_str());
    SetText(page, ids::kAxesYGroup, polar ? texts::kPhiAxis.c_str() : texts::kYAxis.c_str());
    Check(page, ids::kAxesPolar, polar);
    s.record.Show(page);
    for (const Axis* axis : kAxes)
        ShowAxis(page, s, *axis);
    // Polar plots have linear axes, ticks inside and a phi range of a whole turn.
    Enable(page,
           {ids::kAxesYRangeAuto, ids::kAxesXLinear, ids::kAxesXLog, ids::kAxesYLinear, ids::kAxesYLog,
            ids::kAxesXInside, ids::kAxesXOutside, ids::kAxesYInside, ids::kAxesYOutside},
           !polar);
    // The comparison base for the next Apply. It is taken after the fixed limits are filled in, so
    // those alone do not count as a change.
    s.shown_scaling = v.AXIS_SCALING;
    s.shown = v;
}

// A phi start of a polar plot within [0, 360]: a negative start becomes 0, a larger one is lowered
// by whole turns. A start that is no finite angle (an empty entry) starts at 0.
float PhiStart(float start)
{
    // The finite test comes first, since NaN would fail the comparisons below and come out of fmod
    // as NaN.
    if (!std::isfinite(start) || page_conversions::IsAutomaticLimit(start) || start < 0.0F)
        return 0.0F;
    if (start <= kFullCircle)
        return start;
    // 450 becomes 90. A whole number of turns leaves no rest and becomes 360 rather than 0, so 720
    // gives 360, just as a typed 360 stays 360.
    const float rest = std::fmod(start, kFullCircle);
    return rest == 0.0F ? kFullCircle : rest;
}

// Brings the limits just read into stored form; both limits 0 mean automatic.
void TakeRange(State& s, const Axis& axis)
{
    const PlotControl& pc = s.record.Control();
    CoordinateSystemRecord& v = s.record.values();
    float& min = v.*axis.min_field;
    float& max = v.*axis.max_field;
    // The phi axis returns early: its range is a full turn, and the test for equal limits below
    // does not apply to it.
    if (MaxFixed(pc, axis)) {
        min = PhiStart(min);
        max = min + kFullCircle;
        return;
    }
    // Must come before the test for equal limits: in a polar contour a maximum of 0 then equals
    // the fixed minimum and makes the range automatic.
    if (MinFixed(pc, axis))
        min = 0.0F;
    // Limits typed equal, such as 5 and 5, span nothing and are stored as automatic too.
    if (s.range_auto[IndexOf(axis)] || min == max)
        min = max = 0.0F;
}

// Replaces the values read with the automatic pair but keeps the tick side: a minor value of -5
// becomes -2. Ticks set by hand are left as read.
void TakeTicks(State& s, const Axis& axis)
{
    CoordinateSystemRecord& v = s.record.values();
    if (!s.ticks_auto[IndexOf(axis)])
        return;
    v.*axis.major_field = 0.0F;
    v.*axis.minor_field = page_conversions::TicksInside(v.*axis.minor_field) ? kAutomaticMinor : -kAutomaticMinor;
}

// New scaling or ranges need the data again where the data are shown through them.
void MarkReloads(State& s)
{
    PlotControl& pc = s.record.Control();
    const CoordinateSystemRecord& v = s.record.values();
    // A change of scaling concerns the data of the whole plot, whichever axis it was made on.
    if (v.AXIS_SCALING != s.shown_scaling) {
        pc.DATA_CHANGED = 1;
        MarkDataForReload(pc);
    }
    // A changed range sets DATA_CHANGED. The graphs are marked for reload only if that axis is
    // logarithmic and the plot is a Cartesian graph plot; on a linear axis the flag is enough.
    for (const Axis* axis : kAxes) {
        if (v.*axis->min_field == s.shown.*axis->min_field && v.*axis->max_field == s.shown.*axis->max_field)
            continue;
        pc.DATA_CHANGED = 1;
        if (IsLogarithmic(v, *axis) && KindOf(pc) == kPlotGraphs)
            MarkGraphsForReload(pc);
    }
}

// The plot kind switched on this page takes effect: the viewport of the new kind.
void TakePolarSwitch(State& s)
{
    if (!s.polar_switched)
        return;
    // Cleared first, so the viewport is laid out once for a switch and a later Apply leaves it
    // alone.
    s.polar_switched = false;
    PlotControl& pc = s.record.Control();
    CoordinateSystem& cs = pc.COORDINATE_SYSTEM;
    // Contours leave the layout to Z_LEGEND, which is given the coordinate system and the kind.
    // Graph plots get a fixed viewport whose last argument depends on whether they are polar.
    if (IsContour(pc))
        pc.Z_LEGEND.LayoutViewports(cs, KindOf(pc));
    else
        cs.SetViewport(0.14F, 0.91F, 0.11F, 0.89F, KindOf(pc) == kPlotPolarGraphs ? 1.0F : 0.75F);
    pc.DATA_CHANGED = 1;
}

// The order matters: the entries are read first, then ranges and ticks are normalised, then
// compared with the values shown. Show must come after MarkReloads, because it overwrites the
// values compared with.
void Apply(HWND page, MPARAM mp1, MPARAM mp2)
{
    State& s = PageState();
    PlotControl& pc = s.record.Control();
    // A pending kind is negative; turning the sign makes it the current one. The cast is needed
    // because negation yields an int.
    if (pc.KindChangePending())
        pc.PLOT_KIND = static_cast<std::int16_t>(-pc.PLOT_KIND);
    // Overwrites the working copy with the entries, so whatever TakeRange and TakeTicks set has to
    // be set after this.
    s.record.Read(page);
    for (const Axis* axis : kAxes) {
        TakeRange(s, *axis);
        TakeTicks(s, *axis);
    }
    MarkReloads(s);
    TakePolarSwitch(s);
    page_kit::NoteChange(pc, pc.COORDINATE_SYSTEM.SetPage<AxesPageFields>(s.record.values()));
    // The entries now show the normalised values, for example a phi start of 450 as 90.
    Show(page, s);
    page_protocol::FinishApply(page, pc, page_protocol::kCoordinates, mp1, mp2, kCommandReloadData);
}

// The switch 810: the ranges and ticks start afresh in the other kind of plot; the new kind is
// pending (negative) until an Apply.
void SwitchPolar(HWND page, State& s)
{
    PlotControl& pc = s.record.Control();
    CoordinateSystemRecord& v = s.record.values();
    s.polar_switched = true;
    // Minimum and maximum of x are made equal, so the next Show finds an automatic range. Y_MAX is
    // left to the cases below.
    v.X_MIN = v.X_MAX = v.X_MAJOR = v.Y_MIN = v.Y_MAJOR = 0.0F;
    v.X_MINOR = v.Y_MINOR = kAutomaticMinor;
    switch (KindOf(pc)) {
    case kPlotPolarGraphs:
        pc.PLOT_KIND = kPlotGraphs;
        // The polar end of 360 has to go, or it would stay behind as a typed y range from 0 to
        // 360.
        v.Y_MAX = 0.0F;
        break;
    case kPlotPolarContour:
        pc.PLOT_KIND = -kPlotContour;
        v.Y_MAX = 0.0F;
        break;
    case kPlotContour:
        // Polar axes are linear, so both logarithmic bits are dropped. Y_MAX needs no value here,
        // since Show sets it to a turn past Y_MIN.
        v.AXIS_SCALING = 0;
        pc.PLOT_KIND = -kPlotPolarContour;
        break;
    default:
        v.AXIS_SCALING = 0;
        pc.PLOT_KIND = -kPlotPolarGraphs;
        pc.COORDINATE_SYSTEM.SetLegendMode(0);
        break;
    }
    // Posted, not sent, so the page is filled again only after the handling of this click has
    // ended.
    WinPostMsg(page, ids::kMsgShowPageAgain, 0, 0); // shown again after the polar switch
}

// Clicks change only the flags and the working copy, except for the polar switch, which also
// changes the plot kind. The other changes reach the plot with Apply.
void OnControl(HWND page, USHORT id, USHORT code)
{
    State& s = PageState();
    CoordinateSystemRecord& v = s.record.values();
    if (code != BN_CLICKED)
        return;
    if (id == ids::kAxesPolar) {
        SwitchPolar(page, s);
        return;
    }
    for (const Axis* axis : kAxes) {
        const Axis& a = *axis;
        if (id == a.range_auto) {
            s.range_auto[IndexOf(a)] = IsChecked(page, a.range_auto);
            EnableRange(page, s.record.Control(), a, s.range_auto[IndexOf(a)]);
        } else if (id == a.ticks_auto) {
            // A logarithmic axis has automatic ticks only.
            SetTicksAutomatic(page, s, a, IsLogarithmic(v, a) || IsChecked(page, a.ticks_auto));
        } else if (id == a.log) {
            // Turning an axis logarithmic forces automatic ticks; going back to linear leaves them
            // automatic until the box is cleared.
            v.AXIS_SCALING = static_cast<std::int16_t>(v.AXIS_SCALING | a.log_bit);
            SetTicksAutomatic(page, s, a, true);
        } else if (id == a.linear) {
            v.AXIS_SCALING = static_cast<std::int16_t>(v.AXIS_SCALING & ~a.log_bit);
        } else if (id == a.inside || id == a.outside) {
            // At least 1, because 0 has no sign to hold the side: 0 becomes 1 for inside and -1
            // for outside, and -2 becomes 2 for inside.
            const std::int32_t magnitude = std::max(std::abs(v.*a.minor_field), 1);
            v.*a.minor_field = id == a.inside ? magnitude : -magnitude;
        }
    }
}

// Takes over the control from the init parameter; the result says whether there is one, which the
// other handlers rely on.
bool Keep(MPARAM init_parameter)
{
    State& s = PageState();
    s.record.Keep(init_parameter);
    s.polar_switched = false;
    return s.record.HasControl();
}

// Loads the stored values first, which discards unapplied edits in the working copy.
void ShowPage(HWND page, MPARAM)
{
    State& s = PageState();
    kTable.load(s.record.Control(), s.record.values());
    Show(page, s);
}

// show_again calls Show without loading, unlike ShowPage: a load would replace the ranges that a
// polar switch has just reset with the stored ones.
constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kCoordinates,
    .keep = Keep,
    .show = ShowPage,
    .apply = Apply,
    .control = OnControl,
    .command = nullptr,
    .show_again = [](HWND page) { Show(page, PageState()); },
};

} // namespace

// Built from the same kRows that the record is shown and read through, so a new row needs no
// separate dialog entry.
pm::DialogTemplate XYAxesPageTemplate()
{
    return page_kit::TemplateOf<R>(kRows, resources::kCoordinatePageWidth, resources::kCoordinatePageHeight);
}

MRESULT XYAxesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
