// The colour page's state and controls, shared by the page (contour_colour_page.cpp) and its
// palette file commands (palette_commands.cpp).
#pragma once

#include "platform/pm/pm.h"
#include "quendal/ui/notebooks/contour/colour_page_rules.h"
#include "quendal/ui/resources/ids.h"

#include <array>
#include <string>

struct PlotControl;

namespace colour_page {

using colour_rules::kPoints;

// The entries' texts are read up to this length.
inline constexpr LONG kNumberText = 24;

// The controls of zone i and of support point j.
inline ULONG ZoneCheck(int i) { return ids::kContourFirstZone + ids::kContourZoneStep * static_cast<ULONG>(i); }
inline ULONG ZoneFrom(int i) { return ZoneCheck(i) + 1; }
inline ULONG ZoneTo(int i) { return ZoneCheck(i) + 2; }
inline ULONG ZoneCount(int i) { return ZoneCheck(i) + 3; }
inline ULONG PointCheck(int j) { return ids::kContourFirstPoint + ids::kContourPointStep * static_cast<ULONG>(j); }
inline ULONG PointButton(int j) { return PointCheck(j) + 1; }
inline ULONG PointEntry(int j) { return PointCheck(j) + 2; }

// Kept for the program run; the page's record is reloaded at every refresh.
struct State {
    PlotControl* control = nullptr;
    colour_rules::Values v;
    colour_rules::ZRange range;
    std::array<ULONG, kPoints> colours{};     // the colour table, 0xRRGGBB per support point
    std::array<float, kPoints> typed{};       // the position last typed for each point
    std::array<std::string, kPoints> shown{}; // what the page put into each position entry
    int colour_count = 0;                     // N
};

// The palette normalisation over what the position entries hold now.
void NormaliseFromPage(HWND page, State& s);

// Popup commands 306 and 307: the palette from a palette file, applied at once, and the palette as
// the page would apply it now into a palette file.
void LoadPalette(HWND page, State& s);
void SavePalette(HWND page, State& s);

} // namespace colour_page
