// Measuring, placing and drawing the graph legend.
#include "quendal/engine/drawing/draw_legend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "grelan/grelan.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_cursor.h"
#include "quendal/engine/support/draw_log.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/drawing/text_conversion.h"
#include "platform/os2/codepage850.h"

namespace {

// Builds the legend in three steps that share LEGEND_GEOMETRY in the coordinate record.
// QUENDAL_MEASURE_LEGEND stores the widest text and the number of entries there;
// QUENDAL_PLACE_LEGEND reads those two and replaces them with the box's width, height and the
// units u and v; QUENDAL_DRAW_LEGEND draws from the result. The order is therefore measure, place,
// draw, and placing again without measuring would take a box size for a text length. Both later
// steps read PLplot's current window, so it has to be the same for both.
constexpr double kMousePageSize = 0.76;
constexpr int kLegendTextLength = 100;

// For these positions the box corner is kept in page coordinates from 0 to 1 instead of the plot's
// own ranges.
bool MousePosition(int position) { return position == 5 || position == 10; }

// The legend draws markers at absolute scales; its large symbol gets a wider pen.
MarkerStyle LegendMarkerOf(int symbol)
{
    MarkerStyle style = MarkerStyleOf(symbol);
    if (symbol == 17)
        style.penFactor = 6;
    return style;
}

// Holds the caller's count between 0 and the size of the graph array; a negative count means no
// graphs.
int GraphCountBound(int graphCount) { return std::clamp(graphCount, 0, MAX_NR_OF_GRAPHS); }

// The corners of the plot are those of the window the page has just set: the ranges of an x/y
// plot, the square around the circle of a polar plot (whose ranges are radius and angle).
struct PlotWindow {
    float range[4] = {};
};

PlotWindow CurrentPlotWindow()
{
    PLFLT xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    plgvpw(&xmin, &xmax, &ymin, &ymax);
    return {{static_cast<float>(xmin), static_cast<float>(xmax), static_cast<float>(ymin), static_cast<float>(ymax)}};
}

// Fills the closed polygon in the current colour between the fill limits of the legend.
void FillBox(int n, const double* x, const double* y, double low, double high)
{
    // Room for five points, so n must not exceed 5. Working on a copy leaves the caller's y values
    // whole for the outline drawn later.
    double clamped[5];
    std::copy_n(y, n, clamped);
    FillClamped(n, low, high, x, clamped);
}

void DrawEntry(const CoordinateSystemRecord& r, const Graph& graph, const LegendBox& box, double lineY, bool postScript)
{
    const GraphDescriptor& g = graph.record;
    const int background = r.BACKGROUND_COLOUR;
    const bool textsInForeground = r.LEGEND_STYLE >= 10;
    QUENDAL_SELECT_COLOUR(textsInForeground ? r.FOREGROUND_COLOUR : g.COLOUR, background);
    const double u = box.u;
    const double v = box.v;
    if (box.width != 0) {
        char text[kLegendTextLength + 1] = {};
        // strnlen stops at the end of the field should the text fill it without a terminator; the
        // zeroed buffer then supplies one.
        std::copy_n(g.LEGEND_TEXT, strnlen(g.LEGEND_TEXT, sizeof g.LEGEND_TEXT), text);
        if (!postScript)
            QUENDAL_CONVERT_UMLAUTS(text, (ClampFont(r.LEGEND_FONT) - 1) % 4, kLegendTextLength);
        // An entry is laid out in units of u from the left edge of the box: the line sample runs
        // from 1 to 4, its marker sits in the middle at 2.5, and the text starts at 5.
        plptex(box.x + 5 * u, lineY, u, 0, -2.0, text);
        // The text was in the foreground colour, but the line and marker samples take the graph's
        // own.
        if (textsInForeground)
            QUENDAL_SELECT_COLOUR(g.COLOUR, background);
    }
    const bool bars = g.BAR_CHART == 1;
    if (!bars && g.STEP >= 0) {
        pllsty(ClampLineStyle(g.LINE_STYLE % 10));
        plwid(g.LINE_WIDTH);
        if (box.width != 0)
            pljoin(box.x + u, lineY, box.x + 4 * u, lineY);
        plwid(3);
        pllsty(1);
    }
    // A bar chart fails this test through !bars and so reaches the branch below, which draws a
    // small bar as its sample.
    if (g.STEP != 0 && g.SYMBOL_HEIGHT > 0 && !bars && box.width != 0) {
        int symbol = SplitSymbol(g.SYMBOL).symbol;
        // Symbol 12 is shown as 17, for which LegendMarkerOf also sets the wider pen.
        if (symbol == 12)
            symbol = 17;
        const MarkerStyle marker = LegendMarkerOf(symbol);
        const double mx = box.x + 2.5 * u;
        const double my = lineY;
        plwid(marker.penFactor);
        plssym(0, marker.sizeFactor);
        if (symbol <= 10 && symbol != 2) {
            QUENDAL_DRAW_SYMBOL(symbol, 1.0F, 1, &mx, &my);
            // Colour and symbol size are set again so that the glyph drawn next does not depend on
            // what QUENDAL_DRAW_SYMBOL leaves behind.
            QUENDAL_SELECT_COLOUR(g.COLOUR, background);
            plssym(0, marker.sizeFactor);
        }
        plsym(1, &mx, &my, kSymbolGlyph[static_cast<std::size_t>(symbol)]);
        plwid(3);
    } else if (bars) {
        // The sample is 1.5 u wide and 1.6 v high; entries are 2 v apart, so bars on neighbouring
        // lines keep 0.4 v between them.
        const double left = box.x + 1.8 * u;
        const double right = box.x + 3.3 * u;
        double px[5] = {left, left, right, right, left};
        double py[5] = {lineY - 0.8 * v, lineY + 0.8 * v, lineY + 0.8 * v, lineY - 0.8 * v, lineY - 0.8 * v};
        plpsty(BarFillPattern(g.SYMBOL));
        plfill(5, px, py);
        QUENDAL_SELECT_COLOUR(r.FOREGROUND_COLOUR, background);
        plline(5, px, py);
    }
}

} // namespace

// Zero, negative and not finite ratios become 0.75, because the geometry and the shadow divide by
// this value.
double LegendAxisRatio(float axisRatio) { return std::isfinite(axisRatio) && axisRatio > 0 ? axisRatio : 0.75; }

// Searches by NUMBER, not by slot, and returns the first match or nullptr.
Graph* FindGraph(Graph* graphs, int number)
{
    for (int slot = 0; slot < MAX_NR_OF_GRAPHS; ++slot)
        if (graphs[slot].NUMBER == number)
            return &graphs[slot];
    return nullptr;
}

// Lengths are fractions of the window: with X = Y = 62, a ratio of 0.75, a widest text of 10 and 3
// entries, the width is 14, the height 8, and u and v are 1. The two ratio branches give the same
// sizes and margins at exactly 0.75, so the box does not jump there.
LegendBox LegendGeometry(bool mouse, double px, double py, double widest, double entries, double lineSpacing,
                         double axisRatio, const float plotRange[4], double x, double y)
{
    const double a = axisRatio;
    const double X = mouse ? kMousePageSize : static_cast<double>(plotRange[1]) - plotRange[0];
    const double Y = mouse ? kMousePageSize : static_cast<double>(plotRange[3]) - plotRange[2];
    LegendBox box;
    box.v = Y / 62;
    double mx = 0, my = 0;
    if (a >= 0.75) {
        mx = 0.03 * X;
        my = 0.028125 * Y / a;
        box.width = (widest + 4) * a * 4 / 3 * X / 62;
        box.height = (entries + 1) * Y / 31;
        box.u = X * a * (4.0 / 3) / 62; // X * v * a * 4/3 / Y without dividing by Y
    } else {
        mx = 0.04 * a * X;
        my = 0.0375 * Y;
        box.width = (widest + 4) * X / 62;
        box.height = (entries + 1) * 0.75 * Y / (31 * a);
        box.u = X / 62;
        box.v = 0.75 * box.v / a;
    }
    // Height and v are scaled together so that the entries still fill the box; zero or a negative
    // spacing leaves both alone.
    if (lineSpacing > 0) {
        box.height *= lineSpacing;
        box.v *= lineSpacing;
    }
    if (mouse) {
        box.x = x;
        box.y = y;
    } else {
        // px = 0 puts the left edge mx inside the window, px = 1 the right edge 1.4 mx inside it.
        // y is the top of the box, so py = 1 moves it down to the lower edge.
        box.x = plotRange[0] + mx + px * (X - box.width - 2.4 * mx);
        box.y = plotRange[3] - my - py * (Y - box.height - 2.4 * my);
    }
    return box;
}

void QUENDAL_MEASURE_LEGEND(Graph* graphs, CoordinateSystem& coordinates, int graphCount)
{
    CoordinateSystemRecord& r = coordinates.record;
    if (r.LEGEND_POSITION == 0)
        return;
    const int count = GraphCountBound(graphCount);
    std::vector<Graph*> drawn;
    int visited = 0;
    for (int slot = 0; slot < MAX_NR_OF_GRAPHS && visited < count; ++slot) {
        // A slot with this number is passed over without counting towards graphCount; the drawing
        // loop looks up smaller numbers only.
        if (graphs[slot].NUMBER == MAX_NR_OF_GRAPHS)
            continue;
        ++visited;
        if (graphs[slot].HAS_DATA == 1)
            drawn.push_back(&graphs[slot]);
    }
    // Has to run before the lengths are taken below, since it sets the texts being measured.
    if (r.LEGEND_POSITION >= 1 && r.LEGEND_POSITION <= 5)
        for (Graph* g : drawn)
            g->SetAutoLegendText();
    int widest = 0;
    int empty = 0;
    for (Graph* g : drawn) {
        widest = std::max(widest, QUENDAL_VISIBLE_TEXT_LENGTH(g->record.LEGEND_TEXT, 0) + 1);
        if (g->record.LEGEND_TEXT[0] == '\0')
            ++empty;
    }
    // These two values are only input for QUENDAL_PLACE_LEGEND, which overwrites them. Entries
    // with an empty text are not counted, as they get no line in the box.
    r.LEGEND_GEOMETRY[0] = static_cast<float>(widest);
    r.LEGEND_GEOMETRY[1] = static_cast<float>(static_cast<int>(drawn.size()) - empty);
}

void QUENDAL_PLACE_LEGEND(CoordinateSystem& coordinates, int postScript)
{
    CoordinateSystemRecord& r = coordinates.record;
    int position = r.LEGEND_POSITION;
    double px = 0, py = 0;
    // Positions 6 to 9 use the same corners as 1 to 4: upper left, lower left, upper right, lower
    // right. Position 0 and unknown ones return with the record unchanged.
    switch (position) {
    case 1:
    case 6: break;
    case 2:
    case 7: py = 1; break;
    case 3:
    case 8: px = 1; break;
    case 4:
    case 9:
        px = 1;
        py = 1;
        break;
    case 5:
    case 10:
    case 15:
    case 20: break;
    default: return;
    }
    double cornerX = r.LEGEND_X;
    double cornerY = r.LEGEND_Y;
    if (position == 5 || position == 10) {
        // Makes world coordinates equal to page fractions, so that the click's wX and wY can be
        // stored directly as the corner.
        plvpor(0, 1, 0, 1);
        plwind(0, 1, 0, 1);
        PLGraphicsIn click{};
        // The wait comes last in the condition, so nothing blocks when no placement is asked for
        // or the output is PostScript. Without a click the stored corner is kept and the request
        // is cleared.
        if (coordinates.PLACE_LEGEND != 0 && postScript == 0 && WaitForButton1(click, true)) {
            cornerX = click.wX;
            cornerY = click.wY;
        } else {
            coordinates.PLACE_LEGEND = 0;
        }
    } else if (position == 15 || position == 20) {
        plvpor(0, 1, 0, 1);
        plwind(0, 1, 0, 1);
        // 15 and 20 reuse the stored corner without a click and become 5 and 10 in the record, so
        // that MousePosition holds here and when drawing.
        position -= 10;
        r.LEGEND_POSITION = static_cast<std::int16_t>(position);
    }
    double widest = r.LEGEND_GEOMETRY[0];
    // A factor on the measured text width: 20 with a factor of 0.5 counts as 10. Zero or less
    // leaves the width as measured.
    if (r.LEGEND_BOX_LENGTH > 0)
        widest *= r.LEGEND_BOX_LENGTH;
    const PlotWindow window = CurrentPlotWindow();
    const LegendBox box =
        LegendGeometry(MousePosition(position), px, py, widest, r.LEGEND_GEOMETRY[1], r.LEGEND_LINE_SPACING,
                       LegendAxisRatio(r.AXIS_RATIO), window.range, cornerX, cornerY);
    r.LEGEND_X = static_cast<float>(box.x);
    r.LEGEND_Y = static_cast<float>(box.y);
    r.LEGEND_GEOMETRY[0] = static_cast<float>(box.width);
    r.LEGEND_GEOMETRY[1] = static_cast<float>(box.height);
    r.LEGEND_GEOMETRY[2] = static_cast<float>(box.u);
    r.LEGEND_GEOMETRY[3] = static_cast<float>(box.v);
}

void QUENDAL_DRAW_LEGEND(CoordinateSystem& coordinates, Graph* graphs, int postScript, int graphCount)
{
    const CoordinateSystemRecord& r = coordinates.record;
    if (r.LEGEND_POSITION == 0)
        return;
    OpenClipWindow clip;
    LegendBox box;
    box.x = r.LEGEND_X;
    box.y = r.LEGEND_Y;
    box.width = r.LEGEND_GEOMETRY[0];
    box.height = r.LEGEND_GEOMETRY[1];
    box.u = r.LEGEND_GEOMETRY[2];
    box.v = r.LEGEND_GEOMETRY[3];
    const bool mouse = MousePosition(r.LEGEND_POSITION);
    const PlotWindow window = CurrentPlotWindow();
    // The fills are held within the page for a legend placed by mouse, otherwise within the plot's
    // y range.
    const double low = mouse ? 0.0 : window.range[2];
    const double high = mouse ? 1.0 : window.range[3];
    const int background = r.BACKGROUND_COLOUR;

    const double left = box.x, right = box.x + box.width, top = box.y, bottom = box.y - box.height;
    if (r.LEGEND_STYLE % 10 == 1) {
        const double a = LegendAxisRatio(r.AXIS_RATIO);
        // Reduces the shadow offset away from a ratio of 0.75, where k is 1: a ratio of 1 gives
        // 0.75, and 0.5 gives about 0.67.
        const double k = a > 0.75 ? 0.75 / a : a * 4 / 3;
        const double sx = 0.75 * k * box.u;
        const double sy = 0.75 * k * box.v;
        const double shadowX[5] = {left + sx, left + sx, right + sx, right + sx, left + sx};
        const double shadowY[5] = {bottom - sy, top - sy, top - sy, bottom - sy, bottom - sy};
        QUENDAL_SELECT_COLOUR(r.FOREGROUND_COLOUR, background);
        FillBox(5, shadowX, shadowY, low, high);
    }
    const double boxX[5] = {left, left, right, right, left};
    const double boxY[5] = {bottom, top, top, bottom, bottom};
    plcol0(0);
    // Must follow the shadow: this fill covers it except for the strip that sticks out at the
    // right and bottom.
    FillBox(5, boxX, boxY, low, high);
    QUENDAL_SELECT_COLOUR(r.FOREGROUND_COLOUR, background);
    plwid(3);
    plline(5, boxX, boxY);

    const int font = ClampFont(r.LEGEND_FONT);
    plfont(font);
    QUENDAL_SET_CHARACTER_HEIGHT(r.LEGEND_FONT_SIZE * 0.666666F, font);
    int entry = 0;
    // n is a graph number, so entries appear in the order of their numbers wherever the graphs are
    // stored; missing numbers are skipped.
    for (int n = 0; n < GraphCountBound(graphCount); ++n) {
        const Graph* graph = FindGraph(graphs, n);
        if (graph == nullptr)
            continue;
        if (graph->HAS_DATA == -1) {
            DrawLog(kErrorLine, CP850("Der Legendentext zu Graph %d wurde nicht eingetragen!").c_str(), n + 1);
            continue;
        }
        if (graph->HAS_DATA != 1)
            continue;
        ++entry;
        if (box.width != 0 && graph->record.LEGEND_TEXT[0] == '\0') {
            --entry; // the next entry takes this line
            continue;
        }
        // Entry 1 lies 2 v below the top. The box is 2 v * (entries + 1) high, so the last entry
        // ends up 2 v above the bottom.
        DrawEntry(r, *graph, box, box.y - 2 * entry * box.v, postScript != 0);
    }
    plpsty(0);
}
