// The colour page's rules.
#include "quendal/ui/notebooks/contour/colour_page_rules.h"

#include "quendal/engine/drawing/draw_contour_levels.h"
#include "quendal/ui/common/page_conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace colour_rules {

namespace {

// Works on the page's copy of the values without touching a window or the stored contour. Zones
// and support points are walked from the first on, because the limits of one depend on its
// neighbours. ReadZones has to run before NormalisePalette, which needs the number of colours to
// shift typed positions. Typed numbers are bounded before they are narrowed to the stored types,
// so odd input still ends in range.
constexpr float kChannelStep = 1.0F / 255.0F;

bool Relative(const Values& v) { return v.ZONES_RELATIVE != 0; }

// A number the user typed: its leading number, 0 for none or one that is not finite.
double TypedNumber(const std::string& text)
{
    const double value = page_conversions::LeadingNumber(text);
    return std::isfinite(value) ? value : 0.0;
}

std::int32_t TypedCount(const std::string& text)
{
    // The fraction is cut before bounding: "7.9" gives 7 and "-3" gives 0, which takes the zone
    // out of use. Bounding as a double keeps the cast within the integer's range.
    return static_cast<std::int32_t>(std::clamp(std::trunc(TypedNumber(text)), 0.0, double{kMaxZoneColours}));
}

ULONG Channel(float value)
{
    const double unit = std::isfinite(value) ? std::clamp(static_cast<double>(value), 0.0, 1.0) : 0.0;
    // Truncation makes 0.5 give 127; 255 needs a full 1.0.
    return static_cast<ULONG>(std::trunc(255.0 * unit));
}

float ChannelValue(ULONG rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xFF) * kChannelStep; }

// Every zone after the first one without colours is out of use too: the drawing takes the
// zones in use as the first ones.
void DropZonesAfterGap(Values& v)
{
    // Counts 10, 0, 5, 0, 0 become 10, 0, 0, 0, 0. The flag is raised after the test, so it acts
    // from the next zone on.
    bool gap = false;
    for (ColourZone& zone : v.COLOUR_ZONES) {
        if (gap)
            zone.COLOURS = 0;
        gap = gap || !InUse(zone);
    }
}

} // namespace

bool AreasOn(int display_mode)
{
    return display_mode != 1 && display_mode != 9 && display_mode != 11 && display_mode != -1;
}

std::int16_t WithAreas(std::int16_t display_mode, bool on)
{
    // A mode already in the wanted state comes back unchanged, so a repeated switch does not step
    // twice: 9 switched on gives 10, and 10 switched on stays 10.
    if (on == AreasOn(display_mode))
        return display_mode;
    return static_cast<std::int16_t>(display_mode + (on ? 1 : -1));
}

bool InUse(const ColourZone& zone) { return zone.COLOURS >= 1; }
bool InUse(float position) { return position >= 0.0F; }

int ColourCount(const Values& v)
{
    int count = 0;
    for (const ColourZone& zone : v.COLOUR_ZONES)
        if (InUse(zone))
            count += zone.COLOURS;
    return count;
}

float UpperEnd(const Values& v, ZRange range) { return Relative(v) ? 1.0F : range.max; }
float LowerEnd(const Values& v, ZRange range) { return Relative(v) ? 0.0F : range.min; }

std::string FixedText(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    char text[64];
    // Adding 0.0 turns a negative zero into plain zero, which would otherwise show as "-0.00". A
    // number too long for the buffer shows as "0.00".
    const auto [end, error] = std::to_chars(text, text + sizeof text, value + 0.0, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text, end) : std::string("0.00");
}

void ClampZones(Values& v, ZRange range)
{
    const float low = LowerEnd(v, range);
    const float high = UpperEnd(v, range);
    v.COLOUR_ZONES[0].Z_FROM = low;
    for (ColourZone& zone : v.COLOUR_ZONES) {
        if (!InUse(zone))
            continue;
        zone.Z_FROM = std::max(zone.Z_FROM, low);
        zone.Z_TO = std::min(zone.Z_TO, high);
    }
}

int ReadZones(Values& v, const std::array<ZoneTexts, kZones>& texts, ZRange range)
{
    int count = 0;
    for (int i = 0; i < kZones; ++i) {
        ColourZone& zone = v.COLOUR_ZONES[i];
        zone.COLOURS = TypedCount(texts[static_cast<std::size_t>(i)].count);
        if (!InUse(zone)) {
            if (i == 0) {
                v.ZONES_RELATIVE = 1;
                zone = {0.0F, 1.0F, kNewZoneColours};
                count = kNewZoneColours;
                break;
            }
            // Zone i being out of use makes the one before it the last, which has to reach the
            // upper end of the range.
            if (InUse(v.COLOUR_ZONES[i - 1]))
                v.COLOUR_ZONES[i - 1].Z_TO = UpperEnd(v, range);
            continue;
        }
        const double low = LowerEnd(v, range);
        const double high = UpperEnd(v, range);
        const double from = i == 0 ? low : std::clamp(TypedNumber(texts[static_cast<std::size_t>(i)].from), low, high);
        const double to = std::clamp(TypedNumber(texts[static_cast<std::size_t>(i)].to), low, high);
        zone.Z_FROM = static_cast<float>(from);
        zone.Z_TO = static_cast<float>(to);
        // The start of a zone overrules the end typed for the one before: "6" there and "4" here
        // make both 4.
        if (i > 0)
            v.COLOUR_ZONES[i - 1].Z_TO = zone.Z_FROM;
        // A zone without width could hold no values, so it goes out of use before its colours are
        // added.
        if (zone.Z_FROM == zone.Z_TO)
            zone.COLOURS = 0;
        count += zone.COLOURS;
    }
    DropZonesAfterGap(v);
    return count;
}

void SwitchZonesRelative(Values& v, ZRange range)
{
    // With a range of 100 to 300 the width is 200: 0.25 becomes 150, and 150 turns back into 0.25.
    // The flag is flipped first, so the conversion goes by the new state, and a width of 0 must
    // stop before the division.
    const float width = range.max - range.min;
    v.ZONES_RELATIVE = Relative(v) ? 0 : 1;
    const bool absolute = !Relative(v);
    if (!absolute && width == 0.0F)
        return;
    auto convert = [&](float& value) { value = absolute ? range.min + value * width : (value - range.min) / width; };
    for (ColourZone& zone : v.COLOUR_ZONES) {
        convert(zone.Z_FROM);
        convert(zone.Z_TO);
    }
    if (v.COLOUR_CENTRE != 0)
        convert(v.COLOUR_CENTRE_VALUE);
}

ULONG PointColour(const Values& v, int point)
{
    // Channels 1.0, 0.5 and 0.0 give 0xFF7F00.
    const auto p = static_cast<std::size_t>(point);
    return Channel(v.RED[p]) << 16 | Channel(v.GREEN[p]) << 8 | Channel(v.BLUE[p]);
}

void NormalisePalette(Values& v, const std::array<ULONG, kPoints>& colours, const PositionEntries& entries,
                      std::array<float, kPoints>& typed, int colour_count)
{
    for (std::size_t i = 0; i < kPoints; ++i) {
        v.RED[i] = ChannelValue(colours[i], 16);
        v.GREEN[i] = ChannelValue(colours[i], 8);
        v.BLUE[i] = ChannelValue(colours[i], 0);
        float& position = v.POSITION[i];
        if (!InUse(position))
            continue;
        if (i > 0 && entries[i]) {
            position = static_cast<float>(std::clamp(*entries[i], -1.0, 2.0));
            typed[i] = position;
            // With 10 colours a typed 0.40 is remembered as 0.40 and stored as 0.45, the middle of
            // its band. A typed 1.0 marks the palette's end and is left unshifted.
            if (position != 1.0F && colour_count > 0)
                position += 0.5F / static_cast<float>(colour_count);
        }
        position = std::max(position, 0.0F);
        // The first point to reach 1.0 ends the palette, so those after it go out of use even if
        // they were just typed.
        if (position >= 1.0F) {
            position = 1.0F;
            for (std::size_t later = i + 1; later < kPoints; ++later)
                v.POSITION[later] = -1.0F;
            continue;
        }
        // A point at 0.30 after one at 0.50 is raised to 0.50.
        if (i > 0)
            position = std::max(position, v.POSITION[i - 1]);
        // The last point in use moves from, say, 0.70 to 1.0, or the palette would stop short of
        // its end.
        if (i + 1 == kPoints || !InUse(v.POSITION[i + 1]))
            position = 1.0F;
    }
}

} // namespace colour_rules
