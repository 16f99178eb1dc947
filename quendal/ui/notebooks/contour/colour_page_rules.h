// The rules of the contour's colour page over its copy of the values, apart from the windows: the
// colour areas of the display mode, the colour density zones with their limits (fractions of the
// z range while the zones are relative, else z values), the number of colours N, and the palette's
// five support points with their positions and colours.
//
// Invariants the page keeps: the zones in use (a count of 1 or more) are the first ones and zone
// 0 is always in use; each zone in use ends where the next one begins; the support points in use
// (a position of 0 or more, -1 for none) are the first ones, points 0 and 1 always; their
// positions never decrease and the last point in use stands at 1.0.
#pragma once

#include "platform/pm/pm.h"
#include "quendal/engine/model/contour.h"

#include <array>
#include <optional>
#include <string>

namespace colour_rules {

using Values = ContourRecord;

inline constexpr int kZones = 5;
inline constexpr int kPoints = 5;
// What a zone gets when it is added, and what zone 0 becomes when it has no colours.
inline constexpr std::int32_t kNewZoneColours = 10;

// The z range of the data as the Z legend last showed it; 0 and 0 while none is known.
struct ZRange {
    float min = 0.0F;
    float max = 0.0F;
    bool Known() const { return !(min == 0.0F && max == 0.0F); }
};

// The colour areas are drawn unless the display mode is 1, 9, 11 or -1; switching them on adds 1.
bool AreasOn(int display_mode);
std::int16_t WithAreas(std::int16_t display_mode, bool on);

bool InUse(const ColourZone& zone);
bool InUse(float position);
// N: the colours of the zones in use.
int ColourCount(const Values& v);
// The upper end of the zone range: 1.0 for relative zones, else the data's z maximum.
float UpperEnd(const Values& v, ZRange range);
float LowerEnd(const Values& v, ZRange range);

// "%3.2f" in the C locale, as every limit and position shows.
std::string FixedText(double value);

// The refresh's view of the zones: zone 0 starts at the lower end, limits in use are clamped into
// the zone range.
void ClampZones(Values& v, ZRange range);

// The entry texts of one zone, as the Apply reads them.
struct ZoneTexts {
    std::string from, to, count;
};
// The zones as the Apply reads them from their entries (the areas being on); zone 0 without
// colours becomes the default zone with relative limits. Counts are bounded by what the drawing
// draws per zone. Returns N.
int ReadZones(Values& v, const std::array<ZoneTexts, kZones>& texts, ZRange range);

// Zone limits and the colour centre from relative to absolute z values or back, the switch of
// ZONES_RELATIVE (a range of 0 keeps the values when turning relative).
void SwitchZonesRelative(Values& v, ZRange range);

// The colour of a support point, 0xRRGGBB, as the page shows it.
ULONG PointColour(const Values& v, int point);

// A support point's position entry at Apply: its number when the user typed a new text, nothing
// when the entry still shows what the page put there.
using PositionEntries = std::array<std::optional<double>, kPoints>;
// The palette normalisation of the Apply and the save: the colours from the page's colour table,
// a newly typed position (from point 1 on) remembered and shifted by half a colour band
// (0.5 / N, none while N is 0), then positions kept in order with the last point in use at 1.0.
// A position the user did not type again keeps its stored value, so turning pages never moves it.
void NormalisePalette(Values& v, const std::array<ULONG, kPoints>& colours, const PositionEntries& entries,
                      std::array<float, kPoints>& typed, int colour_count);

} // namespace colour_rules
