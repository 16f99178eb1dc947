// Clamped cubic spline and the point list of the smoothed curve.
#include "quendal/engine/drawing/draw_spline.h"

#include <algorithm>
#include <cmath>

namespace {

// Pi to nine decimals, used just to turn the angles of a polar curve from degrees into radians.
constexpr double kPi = 3.141592654;

// The negated comparison makes a NaN count as not rising, so such a curve falls back to its given
// points. Equal neighbours fail too, which keeps the divisions by x differences in the spline
// set-up away from zero.
bool StrictlyRising(const std::vector<float>& x)
{
    for (std::size_t i = 1; i < x.size(); ++i)
        if (!(x[i] > x[i - 1]))
            return false;
    return true;
}

} // namespace

// Solves the tridiagonal system of the spline in two sweeps. The forward sweep leaves in y2 the
// factor and in u the remainder that tie each second derivative to the next one; the backward
// sweep puts the values in. With x = 0, 1 and y = 0, 1 it gives 6 and -6. The x must rise
// strictly.
void QUENDAL_SPLINE_SETUP(const float* x, const float* y, int n, float* secondDerivatives)
{
    if (n < 2) {
        if (n == 1)
            secondDerivatives[0] = 0.0F;
        return;
    }
    std::vector<double> u(static_cast<std::size_t>(n), 0.0);
    std::vector<double> y2(static_cast<std::size_t>(n), 0.0);
    // End condition y'(x0) = 0.
    y2[0] = -0.5;
    u[0] = (3.0 / (x[1] - x[0])) * ((y[1] - y[0]) / static_cast<double>(x[1] - x[0]));
    for (int i = 1; i < n - 1; ++i) {
        const double sig = (x[i] - x[i - 1]) / static_cast<double>(x[i + 1] - x[i - 1]);
        // For rising x, sig lies between 0 and 1 and the factor before it between -1 and 0, so p
        // stays above 1 and can be divided by. Even spacing gives 0.5 * -0.5 + 2 = 1.75 at the
        // first inner knot.
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        const double slopes = (y[i + 1] - y[i]) / static_cast<double>(x[i + 1] - x[i]) -
                              (y[i] - y[i - 1]) / static_cast<double>(x[i] - x[i - 1]);
        u[i] = (6.0 * slopes / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    // End condition y'(x[n-1]) = 0.
    const double qn = 0.5;
    const double h = x[n - 1] - x[n - 2];
    const double un = (3.0 / h) * (0.0 - (y[n - 1] - y[n - 2]) / h);
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0);
    // Runs downwards because each step needs the finished value at k + 1, while y2[k] still holds
    // its factor until it is overwritten.
    for (int k = n - 2; k >= 0; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];
    for (int i = 0; i < n; ++i)
        secondDerivatives[i] = static_cast<float>(y2[i]);
}

int QUENDAL_SPLINE_EVAL(const float* x, const float* y, const float* secondDerivatives, int n, float at, float* out)
{
    if (n < 2)
        return 1;
    int lo = 0;
    int hi = n - 1;
    // Bisection keeps x[lo] <= at < x[hi] for a value within the knots. A value outside them ends
    // in the first or last interval, whose cubic is then extended.
    while (hi - lo > 1) {
        const int k = (hi + lo) / 2;
        if (x[k] > at)
            hi = k;
        else
            lo = k;
    }
    const double h = x[hi] - x[lo];
    if (h == 0.0)
        return 1;
    const double a = (x[hi] - at) / h;
    const double b = (at - x[lo]) / h;
    *out = static_cast<float>(a * y[lo] + b * y[hi] +
                              ((a * a * a - a) * secondDerivatives[lo] + (b * b * b - b) * secondDerivatives[hi]) *
                                  (h * h) / 6.0);
    return 0;
}

CurvePoints SmoothCurvePoints(int n, const float* x, const float* y, float innerRadius, float outerRadius,
                              float angleOrigin)
{
    CurvePoints points;
    if (n <= 0)
        return points;
    const auto count = static_cast<std::size_t>(n);
    std::vector<float> knotsX(x, x + count);
    const std::vector<float> knotsY(y, y + count);
    // Looks at the two ends alone; a curve that turns back in between still fails the strict test
    // below. Negating x keeps the order of the points, so y needs no change.
    const bool mirrored = n > 1 && knotsX[count - 1] < knotsX[0];
    if (mirrored)
        for (float& v : knotsX)
            v = -v;

    std::vector<float> u;
    std::vector<float> v;
    bool smoothed = n >= 2 && StrictlyRising(knotsX);
    if (smoothed) {
        std::vector<float> y2(count);
        QUENDAL_SPLINE_SETUP(knotsX.data(), knotsY.data(), n, y2.data());
        // Three knots give 8 * 2 + 1 = 17 points: eight from each interval's start on, and the
        // last knot once.
        const std::size_t m = kSplineSubSteps * (count - 1) + 1;
        u.resize(m);
        v.resize(m);
        for (std::size_t i = 0; i + 1 < count; ++i)
            for (std::size_t j = 0; j < kSplineSubSteps; ++j)
                u[kSplineSubSteps * i + j] = knotsX[i] + static_cast<float>(j) * (knotsX[i + 1] - knotsX[i]) * 0.125F;
        u[m - 1] = knotsX[count - 1];
        v[0] = knotsY[0];
        for (std::size_t k = 1; k < m && smoothed; ++k) {
            // Every eighth point is a knot and takes its y unchanged, so the curve passes through
            // the given values without rounding from the spline.
            if (k % kSplineSubSteps == 0)
                v[k] = knotsY[k / kSplineSubSteps];
            else if (QUENDAL_SPLINE_EVAL(knotsX.data(), knotsY.data(), y2.data(), n, u[k], &v[k]) != 0)
                smoothed = false;
        }
    }
    if (!smoothed) {
        // Taken from x and not from knotsX, which may hold negated values.
        u.assign(x, x + count);
        v = knotsY;
    } else if (mirrored) {
        for (float& value : u)
            value = -value;
    }

    points.smoothed = smoothed;
    points.x.assign(u.begin(), u.end());
    points.y.assign(v.begin(), v.end());
    if (innerRadius != 0.0F || outerRadius != 0.0F) {
        const double span = static_cast<double>(outerRadius) - innerRadius;
        for (std::size_t i = 0; i < points.x.size(); ++i) {
            // The inner max keeps the upper bound from falling below 0, which std::clamp does not
            // allow. With radii 2 and 10, y = 5 gives r = 3, y = 1 gives 0 and y = 12 gives 8.
            const double r = std::clamp(points.y[i] - innerRadius, 0.0, std::max(span, 0.0));
            const double angle = (points.x[i] - angleOrigin) * (1.0 / 180.0) * kPi;
            points.x[i] = r * std::cos(angle);
            points.y[i] = r * std::sin(angle);
        }
    }
    return points;
}
