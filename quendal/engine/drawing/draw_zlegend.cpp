// The colour bar of the contour's Z legend.
#include "quendal/engine/drawing/draw_zlegend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "grelan/grelan.h"
#include "quendal/engine/model/contour.h"
#include "quendal/engine/drawing/draw_axes.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/engine/model/zlegend.h"

namespace {

// Positions 1 and 2 are upright bars with z along y; any other value counts as horizontal, so the
// drawing routines turn away values outside 1..4 first.
bool Vertical(int position) { return position == 1 || position == 2; }

// The limits may come in either order. The slack is a millionth of the range, so that a level on
// the edge is not lost to rounding: 0.0001 for 0..100. A NaN value is never within.
bool Within(double value, double low, double high)
{
    const double slack = 1e-6 * std::max(std::fabs(high - low), 1e-30);
    return value >= std::min(low, high) - slack && value <= std::max(low, high) + slack;
}

} // namespace

// Shrinks the record's box about its centre, then slides it along the bar's long direction. A
// scale that is not finite or lies outside 0 < scale <= 1 leaves the box as stored, and the offset
// is then ignored too.
ZLegendViewport ZLegendBarViewport(const ZLegend& legend)
{
    const ZLegendRecord& r = legend.record;
    ZLegendViewport out;
    for (int i = 0; i < 4; ++i)
        out.v[i] = r.VIEWPORT[i];
    const double scale = r.BOX_SCALE;
    if (std::isfinite(scale) && scale > 0 && scale <= 1.0) {
        const double cx = (out.v[0] + out.v[1]) / 2, hx = (out.v[1] - out.v[0]) / 2 * scale;
        const double cy = (out.v[2] + out.v[3]) / 2, hy = (out.v[3] - out.v[2]) / 2 * scale;
        // Half of the room the shrinking freed, which makes an offset of 1 or -1 reach the edge of
        // the stored box. For y 0.2..0.8 and scale 0.5 the bar spans 0.35..0.65 and freedY is
        // 0.15; offset 1 moves an upright bar down to 0.2..0.5.
        const double freedX = (out.v[1] - out.v[0]) / 2 - hx;
        const double freedY = (out.v[3] - out.v[2]) / 2 - hy;
        out.v[0] = cx - hx;
        out.v[1] = cx + hx;
        out.v[2] = cy - hy;
        out.v[3] = cy + hy;
        const double offset = std::isfinite(r.BOX_OFFSET) ? r.BOX_OFFSET : 0.0;
        if (offset != 0) {
            if (Vertical(r.POSITION)) {
                out.v[2] -= offset * freedY;
                out.v[3] -= offset * freedY;
            } else {
                out.v[0] += offset * freedX;
                out.v[1] += offset * freedX;
            }
        }
    }
    // NaN fails these comparisons, so a box with such a value is invalid, as is one that is empty,
    // reversed or pushed off the page by its offset.
    out.valid =
        out.v[0] >= 0 && out.v[0] < out.v[1] && out.v[1] <= 1 && out.v[2] >= 0 && out.v[2] < out.v[3] && out.v[3] <= 1;
    return out;
}

void QUENDAL_DRAW_ZLEGEND_AXIS(ZLegend& legend, int draw, int postScript)
{
    const ZLegendRecord& r = legend.record;
    if (r.POSITION <= 0 || r.POSITION > 4)
        return;
    QUENDAL_SELECT_COLOUR(r.FOREGROUND_COLOUR, legend.BACKGROUND_COLOUR);
    const int numbersFont = ClampFont(r.NUMBERS_FONT);
    plfont(numbersFont);
    const float size = r.FONT_SIZE * r.BOX_SCALE;
    QUENDAL_SET_CHARACTER_HEIGHT(size, numbersFont);
    plwid(3);
    // The 0 keeps PLplot's default tick length; only its scale follows the bar, as the character
    // height does.
    plsmaj(0, 0.93 * r.BOX_SCALE);
    plsmin(0, 0.93 * r.BOX_SCALE);

    const bool vertical = Vertical(r.POSITION);
    const int decimals = BoundedDecimals(r.Z_DECIMALS);
    const float zmin = legend.Z_RANGE[0];
    const float zmax = legend.Z_RANGE[1];
    AxisOptions z =
        CartesianAxisOptions(r.Z_LOG != 0, r.Z_MAJOR > 0 ? r.Z_MAJOR : 0, r.Z_MINOR, decimals, zmin, zmax, vertical);
    if (vertical && r.POSITION == 1 && !z.numbers.empty())
        z.numbers[0] = 'm'; // numbers on the right of a bar at the right
    // Only the last decimal digit decides on grid lines: 10 gives none, 11 does.
    if (r.GRID_INTERPOLATION % 10 > 0)
        z.frame += "g";
    if (vertical)
        plsyax(decimals, 0);
    else
        plsxax(decimals, 0);

    const ZLegendViewport vp = ZLegendBarViewport(legend);
    // Leaves before any viewport or window call, so the ones set before stay current.
    if (!vp.valid)
        return;
    const float aspect = r.BAR_ASPECT;
    // plvpas fits the largest viewport of this height-to-width ratio into the box, so the bar may
    // fill less than the box; without a usable ratio it fills all of it.
    if (std::isfinite(aspect) && aspect > 0)
        plvpas(vp.v[0], vp.v[1], vp.v[2], vp.v[3], aspect);
    else
        plvpor(vp.v[0], vp.v[1], vp.v[2], vp.v[3]);
    // Across the bar the window runs 0..1 and along it the z values, the coordinates in which
    // QUENDAL_DRAW_ZLEGEND_BAR places its cells and marks.
    if (vertical)
        SetWorldWindow(0, 1, zmin, zmax);
    else
        SetWorldWindow(zmin, zmax, 0, 1);
    if (draw == 0)
        return;
    if (vertical) {
        plbox("bc", 1.0, 1, z.frame.c_str(), z.tick, z.subdivisions);
        plbox("", 1.0, 1, z.numbers.c_str(), z.tick, z.subdivisions);
    } else {
        plbox(z.frame.c_str(), z.tick, z.subdivisions, "bc", 1.0, 1);
        plbox(z.numbers.c_str(), z.tick, z.subdivisions, "", 1.0, 1);
    }
    // The label has a font of its own, and the height is set again because its divisor depends on
    // the font.
    const int font = ClampFont(r.FONT);
    QUENDAL_SET_CHARACTER_HEIGHT(size, font);
    plfont(font);
    const std::string label = DrawableLabel(r.LABEL, font, postScript != 0);
    // Position 3 has its label above the bar, the others below it, upright bars included.
    if (r.POSITION == 3)
        pllab("", "", label.c_str());
    else
        pllab(label.c_str(), "", "");
}

// Fills the bands first and draws the line marks after them, so that the marks stay visible on
// top. It relies on the viewport and window already set for the bar, and tests levels against the
// contour's own z range.
void QUENDAL_DRAW_ZLEGEND_BAR(const Contour& contour, const ZLegend& legend)
{
    const ZLegendRecord& r = legend.record;
    if (r.POSITION <= 0 || r.POSITION > 4)
        return;
    const bool vertical = Vertical(r.POSITION);
    const int mode = contour.record.DISPLAY_MODE;
    const double zmin = contour.Z_RANGE[0];
    const double zmax = contour.Z_RANGE[1];
    // One cell or mark of the bar: across from a to b, along from low to high.
    auto polygon = [vertical](double a, double b, double low, double high, double* x, double* y) {
        // The corners go round the cell, as plfill needs. An upright band from 2 to 3 gives (0,2),
        // (0,3), (1,3), (1,2); a horizontal one has x and y swapped.
        const double across[4] = {a, a, b, b};
        const double along[4] = {low, high, high, low};
        for (int i = 0; i < 4; ++i) {
            x[i] = vertical ? across[i] : along[i];
            y[i] = vertical ? along[i] : across[i];
        }
    };
    auto mark = [vertical](double a, double b, double at) {
        if (vertical)
            pljoin(a, at, b, at);
        else
            pljoin(at, a, at, b);
    };
    if (mode == 0 || mode == 2 || mode == 10 || mode == 12) {
        const std::vector<float>& limits = contour.BAND_LIMITS;
        // Each band needs two neighbouring limits and a colour, so the shorter list ends the loop.
        // Writing j + 1 < size avoids the unsigned wrap of size - 1 on an empty list.
        for (std::size_t j = 0; j + 1 < limits.size() && j < contour.BAND_COLOURS.size(); ++j) {
            // A band with one limit outside the range is left out whole, not cut: 8..12 is skipped
            // when z ends at 10.
            if (!Within(limits[j], zmin, zmax) || !Within(limits[j + 1], zmin, zmax))
                continue;
            double x[4], y[4];
            polygon(0, 1, limits[j], limits[j + 1], x, y);
            plcol1(contour.BAND_COLOURS[j]);
            plfill(4, x, y);
            if (r.COLOUR_TICKS != 0) {
                QUENDAL_SELECT_COLOUR(r.FOREGROUND_COLOUR, legend.BACKGROUND_COLOUR);
                // The tick stands at the band's lower limit and takes a fifth of the width, on the
                // right for position 1, where its numbers are.
                if (r.POSITION == 1)
                    mark(0.8, 1.0, limits[j]);
                else
                    mark(0.0, 0.2, limits[j]);
            }
        }
    }
    if (mode == 1 || mode == 2 || mode == 11 || mode == 12) {
        pllsty(ClampLineStyle(contour.record.LINE_STYLE));
        plwid(contour.record.LINE_WIDTH);
        const int count = std::clamp(contour.LINE_COUNT, 0, static_cast<std::int32_t>(contour.LINE_LEVELS.size()));
        for (int j = 0; j < count; ++j) {
            const double level = contour.LINE_LEVELS[static_cast<std::size_t>(j)];
            if (!Within(level, zmin, zmax))
                continue;
            // The remainder brings larger stored colours back into the 16 program colours: 18 is
            // drawn as 2.
            QUENDAL_SELECT_COLOUR(static_cast<int>(contour.LINE_COLOURS[static_cast<std::size_t>(j)]) % 16,
                                  legend.BACKGROUND_COLOUR);
            mark(0, 1, level);
        }
        // Back to a solid line and the pen width the axis routine uses, so that the contour's line
        // style does not carry over into later drawing.
        pllsty(1);
        plwid(3);
    }
}
