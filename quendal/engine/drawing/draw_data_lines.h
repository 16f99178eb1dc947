// Data on their way to PLplot: points that are not finite leave gaps, and lines are clipped to
// a box around the plot's window before PLplot turns them into integer device coordinates.
//
// PLplot rounds every world coordinate to a device integer before it clips, so a point a
// billion windows away (a huge data value against fixed limits) would overflow there and come
// back on the wrong side. The box reaches a thousand windows beyond the plot on every side,
// more than any device shows, so clipping to it changes nothing that can be seen.
#pragma once

#include <cstdint>
#include <vector>

#include "grelan/grelan.h"
#include "quendal/engine/model/equidistant_x.h"

struct DataBox {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    // Without short cuts: it is asked for every point of a line.
    bool Holds(double x, double y) const { return (x >= xmin) & (x <= xmax) & (y >= ymin) & (y <= ymax); }
    double ClampX(double x) const;
    double ClampY(double y) const;
};

// The box around PLplot's current window.
DataBox CurrentDataBox();

// The runs of consecutive finite points, as half-open index ranges [first, last).
struct PointRun {
    int first, last;
};
std::vector<PointRun> FinitePointRuns(int n, const double* x, const double* y);

// plline of the points with gaps at points that are not finite, each segment clipped to the
// current data box. A run of points wholly inside the box goes to PLplot as it is, in one call.
// With a pen, its Line takes the place of plline.
void DrawDataLine(int n, const double* x, const double* y, grelan::DashedPen* pen = nullptr);

// As DrawDataLine over float points, for a stream whose pixel columns are known: of the points
// of a run inside the box only those that still set pixels reach PLplot (a run that leaves the
// box goes to DrawDataLine whole).
void DrawPixelColumnLine(const grelan::PixelColumns& columns, std::int64_t n, const float* x, const float* y);

// The same picture for x_i = rule.At(i), which must be finite for i = 0 and i = n − 1 (and so are
// all between): the points of a column follow one another there and are found from the rule, so
// that only the y values are read.
void DrawEquidistantPixelColumnLine(const grelan::PixelColumns& columns, const EquidistantX& rule, std::int64_t n,
                                    const float* y);

// As DrawDataLine over float points in blocks of widened ones (wide_blocks.h), with a pen that draws
// itself: a block whose points are all finite and lie in the box goes to the pen as device points
// at once; any other block is widened and drawn by DrawDataLine.
void DrawDashedLine(grelan::DashedPen& pen, std::int64_t n, const float* x, const float* y);

// Keeps, in order at the front of the arrays, the points that lie in the current data box (finite
// ones only), and returns how many they are.
int KeepDrawablePoints(int n, double* x, double* y);

// The same for error bars at x from low to high: a bar needs a finite x inside the box and finite
// ends, which are then held inside the box (an upright bar keeps the part that can be seen).
int KeepDrawableErrorBars(int n, double* x, double* low, double* high);
