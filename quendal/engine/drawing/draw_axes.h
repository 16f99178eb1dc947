// The frame of a plot: the Cartesian box with ticks, numbers, zero lines, grid and texts, and
// the polar frame with circles, radial lines, angle labels and the radial axis.
#pragma once

#include <string>
#include <vector>

class CoordinateSystem;

// Most major intervals and subdivisions a record may ask for; more would only blacken the frame
// and can keep PLplot busy for ever.
inline constexpr int kMaxMajorIntervals = 100;
inline constexpr int kMaxSubdivisions = 100;

// A tick interval given for the axis from min to max, or 0 (PLplot's own choice) when it is not
// finite or gives more than a thousand ticks: PLplot ends the whole program on an interval below
// a hundred-thousandth of its axis, and a thousand ticks already blacken it.
double BoundedTick(double tick, double min, double max);

// Options, tick interval and subdivisions of one Cartesian axis.
struct AxisOptions {
    std::string frame;
    std::string numbers;
    std::string grid = "g";
    double tick = 0;
    int subdivisions = 0;
};

// One axis from its record fields; min and max are the window limits (exponents on a log axis).
// vertical adds PLplot's "v" (numbers upright) to the frame and number options.
AxisOptions CartesianAxisOptions(bool logarithmic, float major, int minor, int decimals, float min, float max,
                                 bool vertical);

// One radial direction of the polar frame.
struct PolarAngleMark {
    double angle = 0;                // degrees from the right-hand horizontal
    bool labelled = false;           // false within 9 degrees of 180 (the radial axis lies there)
    std::string label;               // the angle with the origin added, below 360
    std::vector<double> minorAngles; // radial grid lines between this mark and the next
};
std::vector<PolarAngleMark> PolarAngleMarks(float yMajor, int yMinor, float angleMin, float angleMax,
                                            float angleOrigin);

// A record label ready for drawing: converted for the vector fonts unless PostScript draws it.
std::string DrawableLabel(const char* text, int font, bool postScript);

// Major intervals from a file float: not finite or below the bound gives 0 (automatic).
float BoundedMajor(float major);
int BoundedSubdivisions(int minor);
inline constexpr int kMaxDecimals = 10;
int BoundedDecimals(int decimals);

void QUENDAL_DRAW_AXES(CoordinateSystem& coordinates, int init, int newPage, int postScript, int plotKind,
                       int zLegendPosition);
// The polar frame; its radial axis is placed from the polar window itself, wherever the Z legend
// (zLegendPosition) has moved that window.
void QUENDAL_DRAW_POLAR_AXES(CoordinateSystem& coordinates, int zLegendPosition, int postScript);
