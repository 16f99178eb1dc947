// The colour page of the contour ("Darstellung 2", dialog 2100): the colour areas on or off with
// their border lines, up to five colour density zones, the colour centre, and the palette's five
// support points, each with a position and a colour chosen in the colour dialog. Its popup menu
// loads and saves the palette as a palette file (palette_commands.cpp). The rules over the values
// are colour_page_rules'.
#include "platform/pm/colour_dialog.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/contour/colour_page_rules.h"
#include "quendal/ui/notebooks/contour/colour_page_state.h"
#include "quendal/ui/notebooks/contour/contour_pages.h"
#include "quendal/ui/resources/contour_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace colour_page {

namespace {

using namespace colour_rules;
using namespace page_controls;

// Edits a copy of the contour's style values in one static state and writes it to the model only
// at Apply. Showing the page reloads that copy, while showing it again redraws the copy as it
// stands, so changes not yet applied survive. Clicks on zones, points and switches change the copy
// and then enable the controls that fit it; typed numbers stay in their entries until they are
// needed. Apply reads the zones first, then normalises the palette with the resulting number of
// colours, stores both and asks for the data to be reloaded.
State& PageState()
{
    static State state;
    return state;
}

double EntryNumber(HWND page, ULONG id)
{
    // Infinity or not-a-number becomes 0 here, so neither reaches the limits or the colour centre.
    const double value = page_conversions::LeadingNumber(TextOf(page, id, kNumberText));
    return std::isfinite(value) ? value : 0.0;
}

void SetFixed(HWND page, ULONG id, double value) { SetText(page, id, FixedText(value).c_str()); }

void ShowPosition(HWND page, State& s, int j, const std::string& text)
{
    // The exact text is remembered so that NormaliseFromPage can tell a typed position from this
    // one. Setting the entry without going through here would make the page's own text look like
    // user input.
    s.shown[static_cast<std::size_t>(j)] = text;
    SetText(page, PointEntry(j), text.c_str());
}

// The button shows the colour and is named by it: a screen reader has no other way to tell it.
void ShowButtonColour(HWND page, int j, ULONG rgb)
{
    const HWND button = WinWindowFromID(page, PointButton(j));
    WinSetPresParam(button, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb);
    WinSetControlName(button, contour_texts::HueName(j, rgb).c_str());
}

// The z range of the data, as the Z legend shows it; a logarithmic z keeps the range it had.
void TakeRange(State& s)
{
    const PlotControl& pc = *s.control;
    if (pc.Z_LEGEND.record.Z_LOG == 0)
        s.range = {pc.Z_LEGEND.Z_RANGE[0], pc.Z_LEGEND.Z_RANGE[1]};
}

// ---- enabling --------------------------------------------------------------------------------------

// The last zone or support point in use (zone 0 and point 0 always are).
template <typename T, std::size_t N>
int LastInUse(const T (&items)[N])
{
    // Starting at 0 covers the case that nothing is in use, as the first item counts as used in
    // any event. InUse is overloaded, so the same search serves zones and positions.
    int last = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (InUse(items[i]))
            last = static_cast<int>(i);
    return last;
}

// Only the last zone in use can be taken away (zone 0 never) and only the first one not in use
// added; the same for the support points from point 2 on.
bool ZoneCheckEnabled(const Values& v, int i)
{
    // With zones 0 to 2 in use, boxes 2 and 3 can be clicked; with all five in use, just box 4.
    // This keeps gaps from being made by hand.
    const int last = LastInUse(v.COLOUR_ZONES);
    return i > 0 && (i == last || i == last + 1);
}

bool PointCheckEnabled(const Values& v, int j)
{
    // With points 0 to 2 in use, boxes 2 and 3 are free; points 0 and 1 stay fixed because a
    // palette needs two ends.
    const int last = LastInUse(v.POSITION);
    return j > 1 && (j == last || j == last + 1);
}

void EnableAreas(HWND page, const State& s)
{
    const Values& v = s.v;
    const bool on = AreasOn(v.DISPLAY_MODE);
    Enable(page, {ids::kContourBorderLines, ids::kContourColourCentre}, on);
    // Without a known range there is nothing to convert the limits with, so the choice between
    // relative and absolute is barred.
    Enable(page, {ids::kContourZonesRelative}, on && s.range.Known());
    Enable(page, {ids::kContourCentreValue}, on && v.COLOUR_CENTRE != 0);
    for (int i = 0; i < kZones; ++i) {
        const bool in_use = on && InUse(v.COLOUR_ZONES[i]);
        // An inner limit is edited in one place, the start of the later zone, so the end of a zone
        // is open only on the last one. The index test keeps the look ahead inside the array.
        const bool next_in_use = i + 1 < kZones && InUse(v.COLOUR_ZONES[i + 1]);
        Enable(page, {ZoneFrom(i)}, in_use && i > 0);
        Enable(page, {ZoneTo(i)}, in_use && !next_in_use);
        Enable(page, {ZoneCount(i)}, in_use);
        Enable(page, {ZoneCheck(i)}, on && ZoneCheckEnabled(v, i));
    }
}

void EnablePoints(HWND page, const Values& v)
{
    for (int j = 0; j < kPoints; ++j) {
        const bool in_use = InUse(v.POSITION[j]);
        Enable(page, {PointButton(j)}, in_use);
        // Point 0 always stands at the start of the palette, so its entry is shown but not
        // editable.
        Enable(page, {PointEntry(j)}, in_use && j > 0);
        Enable(page, {PointCheck(j)}, PointCheckEnabled(v, j));
    }
}

// ---- refresh ---------------------------------------------------------------------------------------

void ShowZone(HWND page, const Values& v, int i)
{
    const ColourZone& zone = v.COLOUR_ZONES[i];
    const bool in_use = InUse(zone);
    Check(page, ZoneCheck(i), in_use);
    SetFixed(page, ZoneFrom(i), in_use ? zone.Z_FROM : 0.0);
    SetFixed(page, ZoneTo(i), in_use ? zone.Z_TO : 0.0);
    // The 0 shown for an unused zone matters: ReadZones reads it back at Apply and leaves the zone
    // out of use.
    SetText(page, ZoneCount(i), std::to_string(in_use ? zone.COLOURS : 0).c_str());
}

std::string PositionText(const State& s, int j)
{
    // The text is the position as typed, not as stored: with 10 colours a typed 0.40 is stored as
    // 0.45 but still shows 0.40. A point out of use shows 1.00, which is where it starts when
    // ticked.
    const float position = s.v.POSITION[j];
    if (!InUse(position) || position == 1.0F)
        return FixedText(1.0);
    if (j == 0)
        return FixedText(0.0);
    return FixedText(s.typed[static_cast<std::size_t>(j)]);
}

void Refresh(HWND page, State& s, bool reread)
{
    Values& v = s.v;
    // After a reload the typed positions are unknown, so the stored ones stand in for them.
    // Without a reload both keep what the page last had.
    if (reread) {
        s.control->CONTOUR.GetStyle2Page(v);
        std::copy(std::begin(v.POSITION), std::end(v.POSITION), s.typed.begin());
    }
    TakeRange(s);
    // Absolute limits would all be clamped to 0 while no range is known, so the zones are made
    // relative before ClampZones runs.
    if (!s.range.Known())
        v.ZONES_RELATIVE = 1;
    Check(page, ids::kContourBorderLines, v.BORDER_LINES != 0);
    Check(page, ids::kContourZonesRelative, v.ZONES_RELATIVE != 0);
    Check(page, ids::kContourColourCentre, v.COLOUR_CENTRE != 0);
    // A centre that is off shows the middle of the range as a proposal: 0.5 when relative, or 200
    // for a range of 100 to 300. Nothing is stored by this.
    const double middle = v.ZONES_RELATIVE != 0 ? 0.5 : s.range.min + (s.range.max - s.range.min) * 0.5;
    SetFixed(page, ids::kContourCentreValue, v.COLOUR_CENTRE != 0 ? v.COLOUR_CENTRE_VALUE : middle);
    ClampZones(v, s.range);
    for (int i = 0; i < kZones; ++i)
        ShowZone(page, v, i);
    s.colour_count = ColourCount(v);
    Check(page, ids::kContourAreasOn, AreasOn(v.DISPLAY_MODE));
    for (int j = 0; j < kPoints; ++j) {
        s.colours[static_cast<std::size_t>(j)] = PointColour(v, j);
        ShowButtonColour(page, j, s.colours[static_cast<std::size_t>(j)]);
        Check(page, PointCheck(j), InUse(v.POSITION[j]));
        ShowPosition(page, s, j, PositionText(s, j));
    }
    // Enabling comes last because it depends on the range, the clamped zones and the positions set
    // above.
    EnableAreas(page, s);
    EnablePoints(page, v);
}

// ---- the switches and checks -----------------------------------------------------------------------

// The limits of the zones in use as their entries show them now.
void ReadLimits(HWND page, State& s)
{
    // Limits typed but not yet applied are taken over here, so that SwitchRelative converts what
    // the user sees. Zones out of use are skipped, as their entries show just zeros.
    Values& v = s.v;
    for (int i = 0; i < kZones; ++i) {
        if (!InUse(v.COLOUR_ZONES[i]))
            continue;
        v.COLOUR_ZONES[i].Z_FROM = static_cast<float>(EntryNumber(page, ZoneFrom(i)));
        v.COLOUR_ZONES[i].Z_TO = static_cast<float>(EntryNumber(page, ZoneTo(i)));
    }
    if (v.COLOUR_CENTRE != 0)
        v.COLOUR_CENTRE_VALUE = static_cast<float>(EntryNumber(page, ids::kContourCentreValue));
}

void SwitchRelative(HWND page, State& s)
{
    // Converting when the box and the record already agree would scale the limits a second time.
    if (IsChecked(page, ids::kContourZonesRelative) == (s.v.ZONES_RELATIVE != 0))
        return;
    TakeRange(s);
    ReadLimits(page, s);
    SwitchZonesRelative(s.v, s.range);
    // The message leads to a refresh without a reload, which shows the converted copy; a reload
    // would bring back the stored limits.
    WinPostMsg(page, ids::kMsgShowPageAgain, 0, 0);
}

void AddZone(HWND page, State& s, int e)
{
    Values& v = s.v;
    ColourZone& zone = v.COLOUR_ZONES[e];
    ColourZone& previous = v.COLOUR_ZONES[e - 1];
    // The new zone is cut from the end of the previous one: if that was typed as 0.60 in relative
    // zones, the new one runs from 0.60 to 1.00. If the previous end is still 1.00, the new zone
    // has no width, and ReadZones drops it unless a lower start is typed.
    previous.Z_TO = static_cast<float>(EntryNumber(page, ZoneTo(e - 1)));
    zone.Z_TO = UpperEnd(v, s.range);
    zone.Z_FROM = previous.Z_TO;
    zone.COLOURS = kNewZoneColours;
    ShowZone(page, v, e);
    EnableAreas(page, s);
}

void RemoveZone(HWND page, State& s, int e)
{
    Values& v = s.v;
    v.COLOUR_ZONES[e].COLOURS = 0;
    // The previous zone is now the last and takes over the freed part up to the upper end.
    v.COLOUR_ZONES[e - 1].Z_TO = UpperEnd(v, s.range);
    SetFixed(page, ZoneTo(e - 1), v.COLOUR_ZONES[e - 1].Z_TO);
    ShowZone(page, v, e);
    EnableAreas(page, s);
}

void SwitchZone(HWND page, State& s, int e)
{
    const bool checked = IsChecked(page, ZoneCheck(e));
    if (checked == InUse(s.v.COLOUR_ZONES[e]))
        return;
    if (checked)
        AddZone(page, s, e);
    else
        RemoveZone(page, s, e);
}

void SwitchPoint(HWND page, State& s, int g)
{
    const bool checked = IsChecked(page, PointCheck(g));
    float& position = s.v.POSITION[g];
    if (checked == InUse(position))
        return;
    // A new point starts at the palette's end. While an earlier point still stands at 1.0,
    // normalising drops the new one again, so the user types a lower position for the earlier
    // point before Apply.
    position = checked ? 1.0F : -1.0F;
    if (checked)
        ShowPosition(page, s, g, FixedText(1.0));
    EnablePoints(page, s.v);
}

void Control(HWND page, State& s, USHORT id)
{
    Values& v = s.v;
    switch (id) {
    case ids::kContourAreasOn:
        // The mode changes in the page's copy alone; the zone controls follow at once, the plot
        // after Apply.
        v.DISPLAY_MODE = WithAreas(v.DISPLAY_MODE, IsChecked(page, ids::kContourAreasOn));
        EnableAreas(page, s);
        return;
    case ids::kContourBorderLines: v.BORDER_LINES = IsChecked(page, ids::kContourBorderLines) ? 1 : 0; return;
    case ids::kContourColourCentre:
        v.COLOUR_CENTRE = IsChecked(page, ids::kContourColourCentre) ? 1 : 0;
        EnableAreas(page, s);
        return;
    case ids::kContourZonesRelative: SwitchRelative(page, s); return;
    default: break;
    }
    // Zone 0 and point 0 cannot be switched, so both loops start at 1, which also keeps the e - 1
    // in AddZone and RemoveZone valid.
    for (int e = 1; e < kZones; ++e)
        if (id == ZoneCheck(e))
            SwitchZone(page, s, e);
    for (int g = 1; g < kPoints; ++g)
        if (id == PointCheck(g))
            SwitchPoint(page, s, g);
}

void ChooseColour(HWND page, State& s, int j)
{
    const LONG chosen = WinColourDlg(page, s.colours[static_cast<std::size_t>(j)]);
    // Cancelling has to be tested before the mask, which would turn its code into a colour. A
    // choice goes into the colour table, and NormalisePalette makes channel values of it later.
    if (chosen == CLRDLG_CANCELLED)
        return;
    s.colours[static_cast<std::size_t>(j)] = static_cast<ULONG>(chosen) & 0xFFFFFF;
    ShowButtonColour(page, j, s.colours[static_cast<std::size_t>(j)]);
}

// ---- apply, load and save --------------------------------------------------------------------------

} // namespace

void NormaliseFromPage(HWND page, State& s)
{
    PositionEntries entries;
    for (int j = 1; j < kPoints; ++j) {
        const std::string text = TextOf(page, PointEntry(j), kNumberText);
        // An entry that still shows the page's text stays empty, which keeps the stored position.
        // Otherwise the half band would be added again at each Apply: 0.45, then 0.50 and so on.
        if (text != s.shown[static_cast<std::size_t>(j)])
            entries[static_cast<std::size_t>(j)] = page_conversions::LeadingNumber(text);
        if (entries[static_cast<std::size_t>(j)] && !std::isfinite(*entries[static_cast<std::size_t>(j)]))
            entries[static_cast<std::size_t>(j)] = 0.0;
    }
    NormalisePalette(s.v, s.colours, entries, s.typed, s.colour_count);
}

namespace {

void Apply(HWND page, State& s, MPARAM mp1, MPARAM mp2)
{
    PlotControl& pc = *s.control;
    Values& v = s.v;
    // With the areas off the zone entries are disabled, so the zones and the number of colours
    // stay as they were.
    if (IsChecked(page, ids::kContourAreasOn)) {
        std::array<ZoneTexts, kZones> zones;
        for (int i = 0; i < kZones; ++i)
            zones[static_cast<std::size_t>(i)] = {TextOf(page, ZoneFrom(i), kNumberText),
                                                  TextOf(page, ZoneTo(i), kNumberText),
                                                  TextOf(page, ZoneCount(i), kNumberText)};
        s.colour_count = ReadZones(v, zones, s.range);
        if (v.COLOUR_CENTRE != 0)
            v.COLOUR_CENTRE_VALUE = static_cast<float>(EntryNumber(page, ids::kContourCentreValue));
    }
    // This must follow ReadZones, whose count sets the shift of typed positions: 0.05 for 10
    // colours, 0.025 for 20.
    NormaliseFromPage(page, s);
    if (pc.CONTOUR.SetStyle2Page(v) != 0) {
        pc.DATA_CHANGED = 1;
        pc.PARAMETERS_CHANGED = 1;
    }
    // A request that only stores ends here, with the model up to date and no reload asked for.
    if (page_protocol::StoresOnly(mp2))
        return;
    // Reading and normalising may have changed what was typed, such as a limit outside the range,
    // so a page that stays open is shown again.
    if (!page_protocol::IsOk(page_protocol::kGraphs, mp1))
        WinPostMsg(page, ids::kMsgShowPageAgain, 0, 0);
    // This is asked after the values are stored, so the answer can take them into account, and
    // before FinishApply sends the reload command.
    if (pc.CONTOUR.NeedsLoading() == 1)
        pc.DATA_CHANGED = 1;
    page_protocol::FinishApply(page, pc, page_protocol::kGraphs, mp1, mp2, kCommandReloadData);
}

void Command(HWND page, State& s, USHORT id)
{
    if (id == ids::kCmdPaletteLoad) {
        LoadPalette(page, s);
        return;
    }
    if (id == ids::kCmdPaletteSave) {
        SavePalette(page, s);
        return;
    }
    for (int j = 0; j < kPoints; ++j)
        if (id == PointButton(j))
            ChooseColour(page, s, j);
}

void Init(HWND, State& s) { s.colour_count = 0; }

// The two refreshes differ in their last argument: the first showing reloads from the model,
// showing again does not. Swapping them would lose converted limits or leave an old copy on a
// newly opened page.
constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = page_kit::KeepControlBlock<PageState>,
    .show = [](HWND page, MPARAM) { Refresh(page, PageState(), true); },
    .apply = [](HWND page, MPARAM mp1, MPARAM mp2) { Apply(page, PageState(), mp1, mp2); },
    .control = [](HWND page, USHORT id, USHORT) { Control(page, PageState(), id); },
    .command = [](HWND page, USHORT id) { Command(page, PageState(), id); },
    .start = [](HWND page) { Init(page, PageState()); },
    .show_at_start = false,
    .show_again = [](HWND page) { Refresh(page, PageState(), false); },
    .popup = page_kit::MenuPopup<ids::kMenuPalettePopup>(),
};

} // namespace

} // namespace colour_page

MRESULT ContourStyle2PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<colour_page::kHandlers>(page, msg, mp1, mp2);
}
