// The clamped cubic spline (horizontal end tangents) behind the smoothed curves, and the point
// list a smoothed curve is drawn through.
#pragma once

#include <vector>

// Second derivatives of the spline through n knots with first derivative 0 at both ends.
void QUENDAL_SPLINE_SETUP(const float* x, const float* y, int n, float* secondDerivatives);

// Value of the spline at `at`: 0, or 1 when the knot interval found has zero width (out is then
// not written).
int QUENDAL_SPLINE_EVAL(const float* x, const float* y, const float* secondDerivatives, int n, float at, float* out);

inline constexpr int kSplineSubSteps = 8;

struct CurvePoints {
    std::vector<double> x;
    std::vector<double> y;
    bool smoothed = false; // false: the given points, unsmoothed
};

// The points of the smoothed curve: 8 sub-steps per interval, the knots kept. Knots whose x do not
// rise strictly (after mirroring a descending curve) cannot carry a spline: the given points are
// returned unsmoothed. With inner or outer radius not 0, x holds angles in degrees and y radii,
// and the points are converted to the plane (radius relative to inner, clamped to the range).
CurvePoints SmoothCurvePoints(int n, const float* x, const float* y, float innerRadius, float outerRadius,
                              float angleOrigin);
