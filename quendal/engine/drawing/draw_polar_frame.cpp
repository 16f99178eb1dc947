// The polar frame: dashed circles and radial lines, angle labels along the rays, the labels and
// title, and the radial axis along the left horizontal radius.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "grelan/grelan.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_axes.h"
#include "quendal/engine/drawing/draw_primitives.h"

namespace {

constexpr double kPi = 3.141592654;
constexpr double kDegree = kPi / 180.0;
constexpr int kCirclePoints = 361;

// The radial axis lies on the left horizontal radius: directions near it get no line or label.
bool NearRadialAxis(double degrees) { return std::fabs(std::round(degrees) - 180.0) <= 9.0; }

std::string AngleLabel(double degrees)
{
    double v = std::isfinite(degrees) ? degrees : 0.0;
    if (v >= 360.0)
        v = std::fmod(v, 360.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld", std::lround(v));
    return text;
}

void JoinFromNearCentre(double radius, double degrees)
{
    const double x = radius * std::cos(degrees * kDegree);
    const double y = radius * std::sin(degrees * kDegree);
    pljoin(0.04 * x, 0.04 * y, x, y);
}

// With automatic marks the numbers stand at the rings (fifths of the radial range) when the
// centre value is a multiple of that interval, at every second ring when numbers one ring apart
// would touch; otherwise PLplot chooses (0).
double RingTick(double xmin, double ringStep, double ringMm)
{
    if (!(ringStep > 0) || !std::isfinite(xmin / ringStep))
        return 0;
    const double multiple = xmin / ringStep;
    if (std::fabs(multiple - std::round(multiple)) > 1e-6)
        return 0;
    double widest = 0;
    for (int k = 0; k <= 5; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", xmin + k * ringStep);
        widest = std::max(widest, static_cast<double>(plstrl(text)));
    }
    const double gap = plstrl("0");
    return widest + gap <= ringMm ? ringStep : 2 * ringStep;
}

// The radial axis runs along the left horizontal radius from the outer circle to the centre,
// placed from the polar window's own viewport so that it meets the circle whatever the page.
void DrawRadialAxis(const CoordinateSystemRecord& r, double xmin, double xmax, double radialRange)
{
    PLFLT vx0 = 0, vx1 = 0, vy0 = 0, vy1 = 0;
    plgvpd(&vx0, &vx1, &vy0, &vy1);
    const double centreX = (vx0 + vx1) / 2, centreY = (vy0 + vy1) / 2;
    const double left = centreX - (vx1 - vx0) / 2.4; // the window spans 1.2 radii either side
    const double right = centreX;
    const double bottom = centreY;
    const double top = vy1;
    if (!(left < right && bottom < top && left >= 0 && right <= 1 && bottom >= 0 && top <= 1))
        return;
    plvpor(left, right, bottom, top);
    SetWorldWindow(xmax, xmin, -1.2 * radialRange, 1.2 * radialRange);

    const float major = BoundedMajor(r.X_MAJOR);
    const int font = ClampFont(r.NUMBERS_FONT);
    const int decimals = BoundedDecimals(r.X_DECIMALS);
    plsmaj(0, 0.5);
    plsmin(0, 0.5);
    QUENDAL_SET_CHARACTER_HEIGHT(r.NUMBERS_FONT_SIZE * 0.8F, font);
    plfont(font);
    plsxax(decimals, 0);
    PLFLT pageX0 = 0, pageX1 = 0, ignored = 0;
    plgspa(&pageX0, &pageX1, &ignored, &ignored);
    const double ringMm = (right - left) * (pageX1 - pageX0) / 5;
    // The window runs from the outer radius down to the inner one; PLplot steps ticks upwards,
    // so the interval is given by its size.
    const double tick = major > 1.0F ? BoundedTick(std::fabs(xmax / (major - 1)), xmin, xmax)
                                     : RingTick(xmin, (xmax - xmin) / 5, ringMm);
    const int subdivisions = BoundedSubdivisions(r.X_MINOR);
    plbox("bsti", tick, subdivisions, "", 0, 0);
    if (decimals > 0)
        plbox("nsti", tick, subdivisions, "", 0, 0);
}

} // namespace

std::vector<PolarAngleMark> PolarAngleMarks(float yMajor, int yMinor, float angleMin, float angleMax, float angleOrigin)
{
    yMajor = BoundedMajor(yMajor);
    double spacing = 30;
    int count = 12;
    int minor = 0;
    if (yMajor > 1.0F) {
        spacing = (static_cast<double>(angleMax) - angleMin) / (yMajor - 1);
        count = static_cast<int>(std::floor(yMajor)) - 1;
        minor = BoundedSubdivisions(yMinor);
    }
    std::vector<PolarAngleMark> marks;
    if (!std::isfinite(spacing))
        return marks;
    for (int i = 0; i < count; ++i) {
        PolarAngleMark mark;
        mark.angle = i * spacing;
        for (int j = 1; j <= minor; ++j) {
            const double b = mark.angle + j * spacing / minor;
            if (!NearRadialAxis(b))
                mark.minorAngles.push_back(b);
        }
        mark.labelled = !NearRadialAxis(mark.angle);
        if (mark.labelled)
            mark.label = AngleLabel(mark.angle + angleOrigin);
        marks.push_back(std::move(mark));
    }
    return marks;
}

void QUENDAL_DRAW_POLAR_AXES(CoordinateSystem& coordinates, int /*zLegendPosition*/, int postScript)
{
    const CoordinateSystemRecord& r = coordinates.record;
    const int numbersFont = ClampFont(r.NUMBERS_FONT);
    plfont(numbersFont);
    OpenClipWindow clip;
    QUENDAL_SET_CHARACTER_HEIGHT(r.NUMBERS_FONT_SIZE * 0.8F, numbersFont);
    plwid(3);
    const PLINT mark = static_cast<PLINT>(kDashMark);
    const PLINT space = static_cast<PLINT>(kDashSpace);
    plstyl(1, &mark, &space);

    float* range = coordinates.PLOT_RANGE;
    if (range[1] == 0.0F)
        range[1] = 1.0F;
    double R = static_cast<double>(range[1]) - range[0];
    if (!std::isfinite(R) || R <= 0)
        R = 1.0; // a window of no size cannot be set; draw the frame at unit size
    SetWorldWindow(-1.2 * R, 1.2 * R, -1.2 * R, 1.2 * R);

    const bool radialLines = r.GRID != 0 && r.GRID != 2;
    for (const PolarAngleMark& m : PolarAngleMarks(r.Y_MAJOR, r.Y_MINOR, range[2], range[3], range[2])) {
        if (radialLines)
            for (double b : m.minorAngles)
                JoinFromNearCentre(R, b);
        if (!m.labelled)
            continue;
        if (radialLines)
            JoinFromNearCentre(R, m.angle);
        const double px = R * std::cos(m.angle * kDegree);
        const double py = R * std::sin(m.angle * kDegree);
        if (px < 0)
            plptex(1.01 * px, 1.01 * py, -1.01 * px, -1.01 * py, 1.15, m.label.c_str());
        else
            plptex(1.01 * px, 1.01 * py, 1.01 * px, 1.01 * py, -0.15, m.label.c_str());
    }

    std::array<double, kCirclePoints> cosines{};
    std::array<double, kCirclePoints> sines{};
    for (int d = 0; d < kCirclePoints; ++d) {
        cosines[static_cast<std::size_t>(d)] = std::cos(d * kDegree);
        sines[static_cast<std::size_t>(d)] = std::sin(d * kDegree);
    }
    const bool innerCircles = r.GRID != 0 && r.GRID != 3;
    for (int k = innerCircles ? 1 : 5; k <= 5; ++k) {
        const double radius = 0.2 * k * R;
        std::array<double, kCirclePoints> x{};
        std::array<double, kCirclePoints> y{};
        for (std::size_t d = 0; d < kCirclePoints; ++d) {
            x[d] = radius * cosines[d];
            y[d] = radius * sines[d];
        }
        plline(kCirclePoints, x.data(), y.data());
    }
    plstyl(0, nullptr, nullptr);

    const int labelFont = ClampFont(r.LABEL_FONT);
    const int titleFont = ClampFont(r.TITLE_FONT);
    const std::string xLabel = DrawableLabel(r.X_LABEL, labelFont, postScript != 0);
    const std::string yLabel = DrawableLabel(r.Y_LABEL, labelFont, postScript != 0);
    const std::string title = DrawableLabel(r.TITLE, titleFont, postScript != 0);
    plsxax(0, 0);
    plsyax(0, 0);
    QUENDAL_SET_CHARACTER_HEIGHT(r.LABEL_FONT_SIZE, labelFont);
    plfont(labelFont);
    pllab(xLabel.c_str(), yLabel.c_str(), "");
    QUENDAL_SET_CHARACTER_HEIGHT(r.LABEL_FONT_SIZE, titleFont);
    plfont(titleFont);
    pllab("", "", title.c_str());

    DrawRadialAxis(r, range[0], range[1], R);
    plsmaj(0, 2.0);
    plsmin(0, 2.0);
    coordinates.BeginPage(0, 0, kKeepWorldWindow);
    SetWorldWindow(-1.2 * R, 1.2 * R, -1.2 * R, 1.2 * R);
}
