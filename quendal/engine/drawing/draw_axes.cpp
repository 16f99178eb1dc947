// The Cartesian frame of x/y and contour plots, and the option strings of its axes.
#include "quendal/engine/drawing/draw_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "grelan/grelan.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/engine/drawing/log_axis_numbers.h"
#include "quendal/engine/drawing/text_conversion.h"

namespace {

// Longest label text in characters; the buffer in DrawableLabel holds one more for the terminating
// zero.
constexpr int kLabelLength = 100;

// 22 divided by the font's character-height divisor.
double LabelDistanceFactor(int font)
{
    // Fonts not listed share the last value. Callers divide by the factor, so a larger one brings
    // a label nearer to the axis: 3.5 / 1.29412 is about 2.7 heights for font 5, against 3.5 for
    // font 3.
    switch (font) {
    case 1: return 1.15789;
    case 3: return 1.0;
    case 5: return 1.29412;
    case 6: return 1.1;
    default: return 1.04762;
    }
}

// Character heights between the numbers below an x axis and the baseline of the axis's power-of-ten
// multiplier. PLplot's own place, 3.2 heights below the axis, lets the raised exponent touch
// numbers standing 1.5 heights below it and run into those of outward ticks (1.75).
constexpr double kMultiplierBelowNumbers = 2.3;

// The numbers below the x axis, with the axis's power-of-ten multiplier, if any, far enough below
// them to stand apart.
void DrawXNumbers(const AxisOptions& x)
{
    // The "i" (outward ticks) comes from a negative X_MINOR. The multiplier then stands 1.75 + 2.3
    // = 4.05 heights below the axis, otherwise 3.8.
    const double numbers = x.numbers.find('i') != std::string::npos ? 1.75 : 1.5;
    PLLabelDefaults multiplier{numbers + kMultiplierBelowNumbers, 1.0, 0.5};
    plslabelfunc(nullptr, &multiplier);
    plbox(x.numbers.c_str(), x.tick, x.subdivisions, "", 0, 0);
    // Put back before the local defaults go out of scope, and so that the y axis, drawn next,
    // keeps PLplot's own placing.
    plslabelfunc(nullptr, nullptr);
}

// Turns the record into bounded options first, then draws in order: box, numbers, zero lines,
// grid, texts. Font, height and pen are PLplot state, so each text sets its own just before it is
// drawn.
void DrawCartesianFrame(CoordinateSystem& coordinates, int postScript)
{
    const CoordinateSystemRecord& r = coordinates.record;
    const float* range = coordinates.PLOT_RANGE;
    const int numbersFont = ClampFont(r.NUMBERS_FONT);
    const int labelFont = ClampFont(r.LABEL_FONT);
    const int titleFont = ClampFont(r.TITLE_FONT);
    plfont(numbersFont);
    QUENDAL_SET_CHARACTER_HEIGHT(r.NUMBERS_FONT_SIZE, numbersFont);
    const int xDecimals = BoundedDecimals(r.X_DECIMALS);
    const int yDecimals = BoundedDecimals(r.Y_DECIMALS);
    plsyax(yDecimals, 0);
    plsxax(xDecimals, 0);
    plwid(3);

    // 1 makes x logarithmic, 2 makes y logarithmic, 3 both; other values leave both axes linear.
    const bool logX = r.AXIS_SCALING == 1 || r.AXIS_SCALING == 3;
    const bool logY = r.AXIS_SCALING == 2 || r.AXIS_SCALING == 3;
    AxisOptions x = CartesianAxisOptions(logX, r.X_MAJOR, r.X_MINOR, xDecimals, range[0], range[1], false);
    AxisOptions y = CartesianAxisOptions(logY, r.Y_MAJOR, r.Y_MINOR, yDecimals, range[2], range[3], true);

    // BeginPage leaves the window alone for kKeepWorldWindow, so it is set here too; plbox takes
    // its ticks and numbers from the current window.
    SetWorldWindow(range[0], range[1], range[2], range[3]);
    // The box goes without numbers, because those of the x axis need the multiplier defaults that
    // DrawXNumbers sets around its own call.
    plbox(x.frame.c_str(), x.tick, x.subdivisions, y.frame.c_str(), y.tick, y.subdivisions);
    DrawXNumbers(x);
    plbox("", 0, 0, y.numbers.c_str(), y.tick, y.subdivisions);
    // PLplot numbers a logarithmic axis only at powers of ten; a shorter one would stay unread.
    auto has = [](const std::string& options, char c) { return options.find(c) != std::string::npos; };
    if (logX && has(x.numbers, 'n'))
        DrawShortLogAxisNumbers(range[0], range[1], has(x.numbers, 'f'), false, has(x.numbers, 'i'));
    if (logY && has(y.numbers, 'n'))
        DrawShortLogAxisNumbers(range[2], range[3], has(y.numbers, 'f'), true, has(y.numbers, 'i'));

    if (r.ZERO_LINES == 1 || r.ZERO_LINES == 3)
        plbox("a", 0, 1, "", 0, 1);
    if (r.ZERO_LINES == 2 || r.ZERO_LINES == 3)
        plbox("", 0, 1, "a", 0, 1);

    // 1 gives major lines only, 2 adds minor lines for x, 3 for y, and 4 or more for both.
    if (r.GRID > 0) {
        const PLINT mark = static_cast<PLINT>(kDashMark);
        const PLINT space = static_cast<PLINT>(kDashSpace);
        plstyl(1, &mark, &space);
        const bool minorX = r.GRID == 2 || r.GRID >= 4;
        const bool minorY = r.GRID == 3 || r.GRID >= 4;
        if (minorX)
            x.grid += "h";
        if (minorY)
            y.grid += "h";
        // One subdivision means no minor lines; 0 would let PLplot choose a number.
        plbox(x.grid.c_str(), x.tick, minorX ? x.subdivisions : 1, y.grid.c_str(), y.tick, minorY ? y.subdivisions : 1);
        // Back to solid lines, or what is drawn next would be dashed as well.
        plstyl(0, nullptr, nullptr);
    }

    if (r.SHOW_FILE_NAME != 0) {
        plschr(0, 0.65);
        plfont(labelFont);
        plmtex("r", 5.0, 0.0, 0.0, r.FILE_NAME);
    }

    const std::string xLabel = DrawableLabel(r.X_LABEL, labelFont, postScript != 0);
    const std::string yLabel = DrawableLabel(r.Y_LABEL, labelFont, postScript != 0);
    const std::string title = DrawableLabel(r.TITLE, titleFont, postScript != 0);
    QUENDAL_SET_CHARACTER_HEIGHT(r.LABEL_FONT_SIZE, labelFont);
    plfont(labelFont);
    double f = LabelDistanceFactor(labelFont);
    // Wider numbers push the label outwards. In font 3, where f is 1, four decimals give 4 + 2 = 6
    // heights, and none or one give 4.
    const double yDistance = yDecimals >= 2 ? yDecimals + 2.0 / f : 4.0 / f;
    plmtex("l", yDistance, 0.5, 0.5, yLabel.c_str());
    // plmtex measures in heights of the label, so larger numbers need more of them. With numbers
    // of size 20, a label of size 10 and f = 1, f becomes 0.5 and the distance 7 heights.
    if (r.NUMBERS_FONT_SIZE > r.LABEL_FONT_SIZE && r.NUMBERS_FONT_SIZE > 0)
        f = f * r.LABEL_FONT_SIZE / r.NUMBERS_FONT_SIZE;
    // A label size of 0 can bring f down to 0; the x label is then left out instead of dividing by
    // it.
    if (f > 0)
        plmtex("b", 3.5 / f, 0.5, 0.5, xLabel.c_str());
    QUENDAL_SET_CHARACTER_HEIGHT(r.LABEL_FONT_SIZE, titleFont);
    plfont(titleFont);
    plmtex("t", 2.0, 0.5, 0.5, title.c_str());
    plsmaj(0, 1.5385);
    plsmin(0, 1.5385);
}

} // namespace

float BoundedMajor(float major)
{
    // Tested first, as a NaN fails every comparison and would pass through clamp.
    if (!std::isfinite(major))
        return 0;
    return std::clamp(major, -static_cast<float>(kMaxMajorIntervals), static_cast<float>(kMaxMajorIntervals));
}

double BoundedTick(double tick, double min, double max)
{
    constexpr double kMostTicks = 1000;
    // The comparison is negated so that a NaN from the limits also ends in 0. For an axis from 0
    // to 10, a tick of 0.02 gives 500 and stays, while 0.005 gives 2000 and becomes 0.
    if (!std::isfinite(tick) || tick == 0 || !(std::fabs(max - min) / std::fabs(tick) <= kMostTicks))
        return 0;
    return tick;
}

int BoundedDecimals(int decimals) { return std::clamp(decimals, 0, kMaxDecimals); }

int BoundedSubdivisions(int minor)
{
    // Widened before the sign is dropped, since the smallest int has no positive counterpart.
    const long long magnitude = std::llabs(static_cast<long long>(minor));
    return static_cast<int>(std::min<long long>(magnitude, kMaxSubdivisions));
}

AxisOptions CartesianAxisOptions(bool logarithmic, float major, int minor, int decimals, float min, float max,
                                 bool vertical)
{
    AxisOptions a;
    a.frame = vertical ? "bcstv" : "bcst";
    // Without decimals the number options stay empty, and the frame code, which looks for "n",
    // draws no numbers for this axis.
    if (decimals > 0)
        a.numbers = vertical ? "nstv" : "nst";
    if (minor < 0) {
        a.frame += "i";
        a.numbers += "i";
    }
    if (logarithmic) {
        a.frame += "l";
        a.numbers += "l";
        a.grid += "l";
        // Fixed notation only while both exponents are smaller in size than the decimals: with 3
        // decimals, -1 to 2 gets it and -1 to 3 does not.
        if (decimals > 0 && std::fabs(min) < decimals && std::fabs(max) < decimals)
            a.numbers += "f";
        // A logarithmic axis leaves with tick and subdivisions at 0, so major has no effect on it
        // and minor only gives the tick direction.
        return a;
    }
    major = BoundedMajor(major);
    // major counts intervals, not their length: 0 to 50 with major 5 gives a tick of 10.
    a.tick = major != 0 ? BoundedTick((static_cast<double>(max) - min) / major, min, max) : 0;
    a.subdivisions = BoundedSubdivisions(minor);
    return a;
}

std::string DrawableLabel(const char* text, int font, bool postScript)
{
    char buffer[kLabelLength + 1] = {};
    if (text != nullptr)
        std::copy_n(text, strnlen(text, kLabelLength), buffer);
    // The conversion works in place on the copy, so the record's text stays as it was.
    if (!postScript)
        QUENDAL_CONVERT_UMLAUTS(buffer, (ClampFont(font) - 1) % 4, kLabelLength);
    return buffer;
}

void QUENDAL_DRAW_AXES(CoordinateSystem& coordinates, int init, int newPage, int postScript, int plotKind,
                       int zLegendPosition)
{
    // Comes first, because the viewport and window it sets up are what the frame is drawn in.
    coordinates.BeginPage(init, newPage, plotKind);
    QUENDAL_SELECT_COLOUR(coordinates.record.FOREGROUND_COLOUR, coordinates.record.BACKGROUND_COLOUR);
    plsmaj(0, 0.65);
    plsmin(0, 0.65);
    if (IsPolarKind(plotKind))
        QUENDAL_DRAW_POLAR_AXES(coordinates, plotKind == kPlotPolarGraphs ? 0 : zLegendPosition, postScript);
    else
        DrawCartesianFrame(coordinates, postScript);
}
