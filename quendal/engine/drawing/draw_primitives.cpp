// Program colours, character heights, markers, smoothed curves and clamped fills on PLplot.
#include "quendal/engine/drawing/draw_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "grelan/grelan.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_data_lines.h"
#include "quendal/engine/drawing/draw_spline.h"
#include "quendal/engine/drawing/wide_blocks.h"

namespace {

// Wider pens than this only blot the page.
constexpr int kMaxPenWidth = 1000;

// The glyph drawn in the background colour under an open symbol, or 0.
int BackingGlyph(int symbol)
{
    // Symbols 0 and 1 take their backing relative to their own table glyph, the other listed ones
    // a fixed glyph; a 0 makes DrawBacking draw nothing.
    switch (symbol) {
    case 0:
    case 1: return kSymbolGlyph[static_cast<std::size_t>(symbol)] + 11;
    case 5:
    case 6:
    case 9:
    case 10: return 852;
    case 8: return 856;
    default: return 0;
    }
}

} // namespace

// Symbols 0, 1 and 3 to 10 must keep the default size factor 0.85, because DrawBacking sets that
// size again before they are drawn.
MarkerStyle MarkerStyleOf(int symbol)
{
    switch (symbol) {
    case 2: return {0.5, 3};
    case 11:
    case 13:
    case 14:
    case 15: return {1.2, 4};
    case 12:
    case 17: return {1.4, 5};
    default: return {0.85, 3};
    }
}

int ClampProgramColour(int colour) { return std::clamp(colour, 0, kProgramColourCount - 1); }
int ClampSymbol(int symbol) { return std::clamp(symbol, 0, kSymbolCount - 1); }
int ClampFont(int font) { return std::clamp(font, 1, 8); }
int ClampLineStyle(int style) { return std::clamp(style, 1, 8); }
// A pattern outside 0 to 8 becomes 0 instead of the nearest limit, so 9 gives 0, not 8.
int ClampFillPattern(int pattern) { return pattern < 0 || pattern > 8 ? 0 : pattern; }
int BarFillPattern(int symbol)
{
    // The remainder drops the numbering offset, so a numbered symbol gets the same pattern as its
    // plain one. Negative remainders and those from 8 up end as 0.
    const int pattern = symbol % kNumberedSymbolOffset;
    return pattern < 8 ? ClampFillPattern(pattern) : 0;
}

int TruncatedToInt(double value, int low, int high)
{
    // NaN and infinities give 0 even when 0 lies outside low to high. The clamp comes before the
    // cast because converting a double beyond the int range is undefined.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(low), static_cast<double>(high)));
}

int ProgramColourIndex(int colour) { return kProgramColourIndex[static_cast<std::size_t>(ClampProgramColour(colour))]; }

MarkerSymbol SplitSymbol(int stored)
{
    MarkerSymbol m;
    // The offset is taken off before clamping; the other way round every numbered symbol would
    // collapse to the last one.
    m.numbered = stored >= kNumberedSymbolOffset;
    m.symbol = ClampSymbol(m.numbered ? stored - kNumberedSymbolOffset : stored);
    return m;
}

double CharacterHeightDivisor(int font)
{
    // A larger divisor gives smaller characters: at size 1 font 5 is scaled by 20.256583 / 17,
    // about 1.19, and font 3 by about 0.92.
    switch (font) {
    case 1: return 19;
    case 3: return 22;
    case 5: return 17;
    case 6: return 20;
    default: return 21;
    }
}

std::vector<double> Widen(const float* values, int n)
{
    if (values == nullptr || n <= 0)
        return {};
    return std::vector<double>(values, values + n);
}

namespace {

void UsableRange(double& low, double& high)
{
    // One limit that is not finite discards both, since the remaining one gives no usable width.
    if (!std::isfinite(low) || !std::isfinite(high)) {
        low = -1;
        high = 1;
    }
    // Equal limits are spread by a tenth of their size: 5 and 5 become 4.5 and 5.5, while 0 and 0
    // become -1 and 1. Reversed limits pass unchanged, which the radial axis relies on.
    if (low == high) {
        const double margin = low != 0 ? 0.1 * std::fabs(low) : 1.0;
        low -= margin;
        high += margin;
    }
}

} // namespace

void SetWorldWindow(double xmin, double xmax, double ymin, double ymax)
{
    UsableRange(xmin, xmax);
    UsableRange(ymin, ymax);
    plwind(xmin, xmax, ymin, ymax);
}

// Opens clipping to the physical limits of the device for the lifetime of the object. It must be a
// named local: a temporary would restore the old clip at once.
OpenClipWindow::OpenClipWindow()
{
    plP_gclp(&saved_[0], &saved_[1], &saved_[2], &saved_[3]);
    PLINT device[4] = {};
    plP_gphy(&device[0], &device[1], &device[2], &device[3]);
    plP_sclp(device[0], device[1], device[2], device[3]);
}

OpenClipWindow::~OpenClipWindow() { plP_sclp(saved_[0], saved_[1], saved_[2], saved_[3]); }

int SelectedColourIndex(int colour, int background)
{
    // Both are clamped before the comparison, so out-of-range values that end at the same colour
    // still count as equal.
    colour = ClampProgramColour(colour);
    background = ClampProgramColour(background);
    // After the page's background swap entry 0 holds the background, and the background's own
    // entry holds black.
    if (colour == background)
        return 0;
    // With background 3, colour 0 uses the entry of colour 3, which now holds black, and colour 5
    // uses its own entry.
    return ProgramColourIndex(colour != 0 ? colour : background);
}

void QUENDAL_SELECT_COLOUR(int colour, int background) { plcol0(SelectedColourIndex(colour, background)); }

void QUENDAL_SET_CHARACTER_HEIGHT(float size, int font) { plschr(0, size * 20.256583 / CharacterHeightDivisor(font)); }

namespace {

// plsym or plpoin over n float points, in blocks.
void DrawEachPoint(int n, const float* x, const float* y, const std::function<void(int, double*, double*)>& draw)
{
    // The callback may run several times, each time with the number of points kept in that block,
    // so it must use its own count and not n.
    ForEachWideBlock(n, BlockKind::Points, [&](WideBlock& block) {
        WidenInto(x + block.first, block.count, block.x);
        WidenInto(y + block.first, block.count, block.y);
        // Points that are not finite, or lie far off the page, get no marker.
        const int kept = KeepDrawablePoints(block.count, block.x, block.y);
        if (kept > 0)
            draw(kept, block.x, block.y);
    });
}

// The backing glyph of an open symbol in colour map 0 entry 0, through draw(glyph), at the
// backing size; the symbol size is set again after it.
void DrawBacking(int symbol, float size, int n, const std::function<void(int glyph)>& draw)
{
    symbol = ClampSymbol(symbol);
    // Entry 0 is still selected on return, even if no glyph was drawn, so the caller has to select
    // its colour again.
    plcol0(0);
    plssym(0, 1.2 * size);
    const int glyph = symbol <= 10 ? BackingGlyph(symbol) : 0;
    if (glyph != 0 && n > 0)
        draw(glyph);
    plssym(0, 0.85 * size);
}

} // namespace

// Draws only the backing, not the symbol itself, and leaves colour 0 and size factor 0.85 set. The
// points go to plsym unfiltered.
void QUENDAL_DRAW_SYMBOL(int symbol, float size, int n, const double* x, const double* y)
{
    DrawBacking(symbol, size, n, [&](int glyph) { plsym(n, x, y, glyph); });
}

void QUENDAL_DRAW_MARKERS(const float* x, const float* y, int symbol, float size, int n, int step, int colour, int mode,
                          const CoordinateSystem& coordinates)
{
    if (n <= 0 || x == nullptr || y == nullptr)
        return;
    step = std::max(step, 1);
    const MarkerSymbol marker = SplitSymbol(symbol);
    // Symbol 12 shares glyph, size and pen with 17.
    int drawn = marker.symbol == 12 ? 17 : marker.symbol;
    const MarkerStyle style = MarkerStyleOf(drawn);
    double factor = style.sizeFactor;
    const int background = coordinates.record.BACKGROUND_COLOUR;

    plssym(0, factor * size);
    // Colour -1 keeps the pen colour already selected and skips the backing, which would otherwise
    // replace it with the background.
    if (colour != -1 && drawn <= 10 && drawn != 2) {
        plwid(TruncatedToInt(4.0 * size, 0, kMaxPenWidth));
        DrawBacking(drawn, size, n, [&](int backing) {
            DrawEachPoint(n, x, y, [backing](int count, double* px, double* py) { plsym(count, px, py, backing); });
        });
        QUENDAL_SELECT_COLOUR(colour, background);
    }
    // Set after the backing, which used its own width of 4 times the size. At size 2 a pen factor
    // of 3 gives width 6.
    plwid(TruncatedToInt(style.penFactor * static_cast<double>(size), 0, kMaxPenWidth));
    const int glyph = kSymbolGlyph[static_cast<std::size_t>(drawn)];
    auto symbols = [glyph](int count, double* px, double* py) { plsym(count, px, py, glyph); };
    if (drawn == 16) {
        plwid(3);
        DrawEachPoint(n, x, y, [](int count, double* px, double* py) { plpoin(count, px, py, -1); });
    } else {
        DrawEachPoint(n, x, y, symbols);
    }
    // A second, smaller pass thickens the larger symbols inwards: symbol 11 at size 2 is drawn at
    // 2.4 and again at 2.04.
    if (drawn > 10 && drawn != 16 && size > 1.0F) {
        factor *= 0.85;
        plssym(0, factor * size);
        DrawEachPoint(n, x, y, symbols);
    }
    if (!marker.numbered)
        return;

    // Numbers beside markers at the edge may reach past the plot area; the old clip returns on
    // every exit below.
    OpenClipWindow clip;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int scaling = 0;
    coordinates.GetPlotRanges(xmin, xmax, ymin, ymax, scaling);
    plfont(ClampFont(coordinates.record.NUMBERS_FONT));
    if (scaling != 0)
        return;
    plschr(0, 0.6 * size);
    // The offset is a share of the axis range, so it looks alike at any scale: an x range of 140
    // at size 1 shifts by 1 unit.
    double dx = (static_cast<double>(xmax) - xmin) / 140.0 * size;
    double dy = (static_cast<double>(ymax) - ymin) / 75.0 * size;
    // Here the y offset follows from x and the y range drops out: a dx of 1 becomes 3, and dy 4.5.
    // This mode also skips the range test below.
    if (mode == 1) {
        dx *= 3.0;
        dy = 1.5 * dx;
    }
    for (int i = 0; i < n; ++i) {
        const double px = x[i], py = y[i];
        if (!std::isfinite(px) || !std::isfinite(py) ||
            (mode != 1 && (px < xmin || px > xmax || py < ymin || py > ymax)))
            continue;
        char text[24];
        // Numbers count the original data, and skipped points still use theirs up: with step 5 the
        // third point is 11. The 64-bit product cannot overflow.
        std::snprintf(text, sizeof text, "%lld", 1LL + static_cast<long long>(i) * step);
        plptex(px + dx, py + dy, 1, 0, 0, text);
    }
}

void QUENDAL_SMOOTH_CURVE(int n, const float* x, const float* y, float innerRadius, float outerRadius,
                          float angleOrigin)
{
    // Each run of finite points is a curve of its own: the gaps stay gaps.
    const std::vector<double> wide_x = Widen(x, n), wide_y = Widen(y, n);
    // The widened copies only serve to find the runs; smoothing reads the original floats.
    // run.last is one past the end of its run.
    for (const PointRun& run : FinitePointRuns(n, wide_x.data(), wide_y.data())) {
        const CurvePoints points = SmoothCurvePoints(run.last - run.first, x + run.first, y + run.first, innerRadius,
                                                     outerRadius, angleOrigin);
        if (points.x.size() >= 2)
            DrawDataLine(static_cast<int>(points.x.size()), points.x.data(), points.y.data());
    }
}

void FillClamped(int n, double limitA, double limitB, const double* x, double* y)
{
    // Fewer than three points enclose no area; y is then left unclamped.
    if (n < 3)
        return;
    const double low = std::min(limitA, limitB);
    const double high = std::max(limitA, limitB);
    for (int i = 0; i < n; ++i)
        y[i] = std::clamp(y[i], low, high);
    plfill(n, x, y);
}

// Changes the caller's y array, even for one or two points where nothing is filled. The limits may
// come in either order, and the second clamp in FillClamped finds the values already within them.
void QUENDAL_FILL_CLAMPED(int n, float limitA, float limitB, float* x, float* y)
{
    if (n <= 0)
        return;
    const double low = std::min(limitA, limitB);
    const double high = std::max(limitA, limitB);
    for (int i = 0; i < n; ++i)
        y[i] = static_cast<float>(std::clamp(static_cast<double>(y[i]), low, high));
    std::vector<double> px = Widen(x, n);
    std::vector<double> py = Widen(y, n);
    FillClamped(n, low, high, px.data(), py.data());
}
