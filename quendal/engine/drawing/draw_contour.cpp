// Shaded bands, border lines, markers and level-file lines of the 3-D contour.
#include "quendal/engine/drawing/draw_contour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "grelan/grelan.h"
#include "quendal/engine/support/regular_file.h"
#include "quendal/engine/model/contour.h"
#include "quendal/engine/loading/contour_grid.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_contour_levels.h"
#include "quendal/engine/drawing/shade_contour_bands.h"
#include "quendal/engine/support/draw_log.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/engine/support/data_paths.h"
#include "platform/os2/codepage850.h"

namespace {

// Modes of a polar contour are those of a plain one plus 10. 2 and 12 are both shaded and lined;
// -1 and 9 are neither.
bool Shaded(int mode) { return mode == 0 || mode == 2 || mode == 10 || mode == 12; }
bool Lined(int mode) { return mode == 1 || mode == 2 || mode == 11 || mode == 12; }

// Brings a file value into 0 to 1, the range of colour map 1: 1.7 becomes 1, and a NaN or infinity
// 0.
double Unit(float value) { return std::isfinite(value) ? std::clamp(static_cast<double>(value), 0.0, 1.0) : 0.0; }

void DrawMarkers(Contour& contour, CoordinateSystem& coordinates, int plotKind)
{
    const ContourRecord& r = contour.record;
    // Must be above 0, or the loop below would not advance; QUENDAL_DRAW_CONTOUR calls this only
    // when it is.
    const int k = r.SYMBOL_INTERVAL;
    const bool polar = plotKind == kPlotPolarContour;
    const std::vector<float>& xs = polar ? contour.POLAR_X : contour.X_VALUES;
    const std::vector<float>& ys = polar ? contour.POLAR_Y : contour.Y_VALUES;
    // The smallest of the record's count and both array lengths, so a count that does not fit the
    // data cannot lead past the end of either array.
    const std::int64_t count =
        std::min<std::int64_t>({std::llabs(static_cast<long long>(r.POINT_COUNT)), static_cast<std::int64_t>(xs.size()),
                                static_cast<std::int64_t>(ys.size()), INT32_MAX});
    std::vector<float> px, py;
    // Takes the first point and then each k-th: 10 points with an interval of 3 give indices 0, 3,
    // 6 and 9.
    for (std::int64_t i = 0; i < count; i += k) {
        px.push_back(xs[static_cast<std::size_t>(i)]);
        py.push_back(ys[static_cast<std::size_t>(i)]);
    }
    QUENDAL_SELECT_COLOUR(r.SYMBOL_COLOUR, coordinates.record.BACKGROUND_COLOUR);
    QUENDAL_DRAW_MARKERS(px.data(), py.data(), r.SYMBOL, r.SYMBOL_HEIGHT, static_cast<int>(px.size()), k, -1,
                         polar ? 1 : 0, coordinates);
    plwid(3);
}

void DrawLevelLines(Contour& contour, CoordinateSystem& coordinates, PLcGrid2& grid, bool drawable)
{
    ContourRecord& r = contour.record;
    // The trailing backslash is removed in the record itself, so the change outlasts this call.
    const std::size_t folderLength = strnlen(r.LEVEL_DIRECTORY, sizeof r.LEVEL_DIRECTORY);
    if (folderLength > 0 && r.LEVEL_DIRECTORY[folderLength - 1] == '\\')
        r.LEVEL_DIRECTORY[folderLength - 1] = '\0';
    // Cleared before the file is opened, so a failure does not leave the count of an earlier
    // drawing.
    contour.LINE_COUNT = 0;
    const std::string path = LevelFilePath(r.LEVEL_DIRECTORY, r.LEVEL_FILE);
    FileRefusal refusal = FileRefusal::None;
    std::int64_t size = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularStream(path, kNoSizeLimit, refusal, size),
                                                         std::fclose);
    if (!file) {
        // The texts are static because line keeps a pointer into one of them beyond this
        // expression.
        static constexpr auto kNotFound =
            CP850("Das File %s mit den Angaben für die Konturlinien konnte nicht gefunden werden.");
        static constexpr auto kUnreadable =
            CP850("Das File %s mit den Angaben für die Konturlinien konnte nicht gelesen werden.");
        static constexpr auto kNotAFile = CP850(
            "Das File %s mit den Angaben für die Konturlinien ist keine gewöhnliche Datei und wird nicht gelesen.");
        // Three cases are told apart: not a regular file, there but not readable, and not there at
        // all.
        const char* line = refusal == FileRefusal::NotAFile ? kNotAFile.c_str()
                           : PathExists(path)               ? kUnreadable.c_str()
                                                            : kNotFound.c_str();
        DrawLog(kErrorLine, line, r.LEVEL_FILE);
        return;
    }
    const ContourLevels levels =
        ReadContourLevels(file.get(), r.LEVELS_RELATIVE != 0, contour.Z_RANGE[0], contour.Z_RANGE[1]);
    file.reset();
    if (levels.firstLineHadNoNumber)
        DrawLog(kErrorLine, CP850("Es wurde keine z-Konturlinie im File %s gefunden.").c_str(), r.LEVEL_FILE);
    contour.LINE_COUNT = static_cast<std::int32_t>(levels.levels.size());
    // Stored before the drawable test, so the contour holds the levels even when the grid cannot
    // be drawn.
    for (std::size_t j = 0; j < levels.levels.size() && j < contour.LINE_LEVELS.size(); ++j) {
        contour.LINE_LEVELS[j] = static_cast<float>(levels.levels[j]);
        contour.LINE_COLOURS[j] = static_cast<float>(levels.colours[j]);
    }
    if (!drawable)
        return;
    pllsty(ClampLineStyle(r.LINE_STYLE));
    plwid(r.LINE_WIDTH);
    // One plcont call per level, since a call draws all its levels in the current colour and each
    // level has its own.
    for (std::size_t j = 0; j < levels.levels.size(); ++j) {
        QUENDAL_SELECT_COLOUR(levels.colours[j], coordinates.record.BACKGROUND_COLOUR);
        const double level = levels.levels[j];
        plcont(contour.Z_GRID.Rows(), grid.nx, grid.ny, 1, grid.nx, 1, grid.ny, &level, 1, pltr2, &grid);
    }
    // Back to the width and style that QUENDAL_DRAW_CONTOUR sets at its start.
    plwid(3);
    pllsty(1);
}

} // namespace

void SetContourColourMap(const Contour& contour)
{
    const ContourRecord& r = contour.record;
    struct Point {
        double position, red, green, blue;
    };
    std::vector<Point> points;
    // A negative or non-finite position marks a support point that is not in use.
    for (int i = 0; i < 5; ++i)
        if (std::isfinite(r.POSITION[i]) && r.POSITION[i] >= 0)
            points.push_back({Unit(r.POSITION[i]), Unit(r.RED[i]), Unit(r.GREEN[i]), Unit(r.BLUE[i])});
    // With no point in use, colour map 1 stays as it is.
    if (points.empty())
        return;
    // Stable, so points at the same position keep their order in the record.
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.position < b.position; });
    // A map needs two ends; a single point is doubled and gives one colour throughout.
    if (points.size() == 1)
        points.push_back(points.front());
    // Moving the ends after sorting keeps the order: 0.2, 0.5, 0.7 becomes 0, 0.5, 1.
    points.front().position = 0;
    points.back().position = 1;
    std::vector<double> pos, red, green, blue;
    for (const Point& p : points) {
        pos.push_back(p.position);
        red.push_back(p.red);
        green.push_back(p.green);
        blue.push_back(p.blue);
    }
    plscmap1l(1, static_cast<PLINT>(pos.size()), pos.data(), red.data(), green.data(), blue.data(), nullptr);
}

// Settles the mode, sets the colour map, bands and window, builds the grid, and then draws from
// the bottom up: shading, border lines, markers, level lines. The mode and the bands are written
// back into the contour.
void QUENDAL_DRAW_CONTOUR(Contour& contour, CoordinateSystem& coordinates, int plotKind)
{
    if (contour.HAS_DATA != 1)
        return;
    ContourRecord& r = contour.record;
    // Brings the mode into the family of the plot kind, so a record can move between both: 12
    // becomes 2 and 9 becomes -1 for a plain contour, and the reverse for a polar one.
    if (plotKind == kPlotContour && r.DISPLAY_MODE >= 9)
        r.DISPLAY_MODE = static_cast<std::int16_t>(r.DISPLAY_MODE - 10);
    else if (plotKind == kPlotPolarContour && r.DISPLAY_MODE < 9)
        r.DISPLAY_MODE = static_cast<std::int16_t>(r.DISPLAY_MODE + 10);
    const int mode = r.DISPLAY_MODE;

    SetContourColourMap(contour);
    const double zmin = contour.Z_RANGE[0];
    const double zmax = contour.Z_RANGE[1];
    const ContourBands bands = ComputeContourBands(r, zmin, zmax, contour.Z_LOG != 0);
    // Stored before the early returns below, so the bands are up to date even when nothing is
    // drawn.
    contour.BAND_COUNT = static_cast<std::int32_t>(bands.colours.size());
    contour.BAND_LIMITS = bands.limits;
    contour.BAND_COLOURS = bands.colours;

    const float* w = contour.PLOT_WINDOW;
    double bounds[4] = {w[0], w[1], w[2], w[3]};
    // After the step above only polar modes reach 9; the absolute value keeps -1 on the plain
    // side.
    if (std::abs(mode) < 9) {
        SetWorldWindow(w[0], w[1], w[2], w[3]);
    } else {
        // The polar window is a square with a margin of a fifth of the radius: R = 5 gives a
        // window from -6 to 6, while the shading bounds stay at -5 to 5.
        const double R = w[1];
        SetWorldWindow(-1.2 * R, 1.2 * R, -1.2 * R, 1.2 * R);
        bounds[0] = bounds[2] = -R;
        bounds[1] = bounds[3] = R;
    }
    plwid(3);
    pllsty(1);

    const bool markers = r.SYMBOL_INTERVAL > 0 && r.SYMBOL_HEIGHT > 0;
    // "Nothing" (-1, and 9 for a polar contour) still draws the markers that are asked for.
    const bool nothing = mode == -1 || mode == 9;
    // Leaves before the grid is built, which neither the empty mode nor the absent markers would
    // use.
    if (nothing && !markers)
        return;
    // A failure here ends the whole drawing, markers included, although they do not use the grid
    // structure.
    if (QUENDAL_BUILD_CONTOUR_GRID(contour, coordinates) != 1) {
        DrawLog(kErrorLine, "%s",
                CP850("Die Multiplikation (Anz. x-Koord.)*(Anz. y-Koord.)\nergibt nicht die Anzahl der "
                      "z-Koordinaten.\nDie Daten lassen sich nicht als 3D-Kontur darstellen!")
                    .c_str());
        return;
    }
    // Only points into the contour's own grids, so these must stay unchanged until the last plcont
    // call.
    PLcGrid2 grid{};
    grid.xg = contour.X_GRID.Rows();
    grid.yg = contour.Y_GRID.Rows();
    grid.zg = nullptr;
    grid.nx = contour.Z_GRID.Lines();
    grid.ny = contour.Z_GRID.Points();
    // PLplot contours and shades need at least a 2 x 2 grid with coordinate grids of its size.
    const bool drawable = grid.nx >= 2 && grid.ny >= 2 && contour.X_GRID.Lines() == grid.nx &&
                          contour.Y_GRID.Lines() == grid.nx && contour.X_GRID.Points() == grid.ny &&
                          contour.Y_GRID.Points() == grid.ny;
    const int background = coordinates.record.BACKGROUND_COLOUR;

    // Shading fills areas and would cover lines and markers drawn earlier, so it comes first.
    if (drawable && Shaded(mode))
        ShadeContourBands(contour.Z_GRID.Rows(), grid, bounds, bands.limits, bands.colours);
    if (drawable && !nothing && r.BORDER_LINES != 0 && bands.limits.size() >= 3) {
        QUENDAL_SELECT_COLOUR(coordinates.record.FOREGROUND_COLOUR, background);
        const std::vector<double> levels(bands.limits.begin(), bands.limits.end() - 2);
        plcont(contour.Z_GRID.Rows(), grid.nx, grid.ny, 1, grid.nx, 1, grid.ny, levels.data(),
               static_cast<PLINT>(levels.size()), pltr2, &grid);
    }
    // Needs no drawable grid: the markers come straight from the point arrays.
    if (markers)
        DrawMarkers(contour, coordinates, plotKind);
    if (Lined(mode))
        DrawLevelLines(contour, coordinates, grid, drawable);
}
