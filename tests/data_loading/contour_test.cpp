/*
 * Checks how contour points become a grid of lines, how plot window and z range follow from them,
 * and how they are loaded from an ASCII table. ContourFixture puts points straight into a contour
 * with automatic limits; a test then changes settings and calls Build, in that order, since the
 * constructor resets them. PreparedContour adds the legend, flags and log that
 * PrepareContourScaling works on. The loading test goes through a file and
 * QUENDAL_LOAD_CONTOUR_DATA instead.
 */
#include "quendal/engine/loading/contour_data.h"
#include "quendal/engine/loading/contour_grid.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/os2/codepage850.h"
#include "test_support.h"

namespace {

// A contour holding the given points, every window limit automatic.
struct ContourFixture {
    ContourFixture(std::vector<float> x, std::vector<float> y, std::vector<float> z = {})
    {
        contour.SetDefaults();
        contour.record.CLIP_DATA = 0;
        if (z.empty())
            z.assign(x.size(), 1.0F);
        // Taken before x is moved away, as its length is not defined afterwards.
        contour.record.POINT_COUNT = static_cast<std::int32_t>(x.size());
        contour.X_VALUES = std::move(x);
        contour.Y_VALUES = std::move(y);
        contour.Z_VALUES = std::move(z);
        contour.HAS_DATA = 1;
        std::snprintf(contour.record.Z_FILE, 255, "in-memory.asc");
        cs.record.X_MIN = cs.record.X_MAX = cs.record.Y_MIN = cs.record.Y_MAX = kAutomaticLimit;
        std::fill(std::begin(contour.PLOT_WINDOW), std::end(contour.PLOT_WINDOW), kAutomaticLimit);
    }
    int Build() { return BuildContourGrid(contour, cs); }
    std::vector<double> GridColumn(const ValueGrid& grid, int point) const
    {
        std::vector<double> values;
        for (int i = 0; i < grid.Lines(); ++i)
            values.push_back(grid.Rows()[i][point]);
        return values;
    }
    Contour contour;
    CoordinateSystem cs;
};

// With each set, four values are repeated three times in a row (1 1 1 2 2 2 ...); without it,
// three values run through four times (7 8 9 7 8 9 ...). The vector must hold that many values.
std::vector<float> Repeat3(std::vector<float> values, bool each)
{
    std::vector<float> out;
    for (int i = 0; i < 12; ++i)
        out.push_back(each ? values[i / 3] : values[i % 3]);
    return out;
}

} // namespace

TEST(ContourGrid, LinesOfConstantXOrY)
{
    ContourFixture by_x(Repeat3({1, 2, 3, 4}, true), Repeat3({7, 8, 9}, false));
    ASSERT_EQ(by_x.Build(), 1);
    EXPECT_EQ(by_x.contour.GRID_NX, 4);
    EXPECT_EQ(by_x.contour.GRID_NY, 3);
    EXPECT_EQ(by_x.GridColumn(by_x.contour.X_GRID, 0), (std::vector<double>{1, 2, 3, 4}));

    ContourFixture by_y(Repeat3({1, 2, 3}, false), Repeat3({5, 6, 7, 8}, true));
    ASSERT_EQ(by_y.Build(), 1);
    // GRID_NX counts the lines and GRID_NY the points on a line, also when y is the constant
    // coordinate.
    EXPECT_EQ(by_y.contour.GRID_NX, 4);
    EXPECT_EQ(by_y.contour.GRID_NY, 3);
    EXPECT_EQ(by_y.GridColumn(by_y.contour.Y_GRID, 2), (std::vector<double>{5, 6, 7, 8}));

    // The fourth line has one point against three on the others, so no grid is built.
    ContourFixture ragged({1, 1, 1, 2, 2, 2, 3, 3, 3, 4}, {5, 6, 7, 5, 6, 7, 5, 6, 7, 5});
    EXPECT_EQ(ragged.Build(), 0);
    ContourFixture lone({1}, {1});
    EXPECT_EQ(lone.Build(), 0);
}

TEST(ContourGrid, CellsAlongXWidenAutomaticLimits)
{
    ContourFixture f(Repeat3({0, 1, 2, 2}, true), Repeat3({0, 1, 2}, false));
    // Only the first nine points count, which leaves lines at x = 0, 1 and 2; the arrays are
    // longer.
    f.contour.record.POINT_COUNT = 9;
    f.contour.INTERPOLATION = 1;
    ASSERT_EQ(f.Build(), 1);
    EXPECT_EQ(f.contour.GRID_NX, 6);
    const std::vector<double> lines = f.GridColumn(f.contour.X_GRID, 0);
    // Each line becomes the two edges of a cell, halfway to its neighbours; the lower edge is
    // raised by 1e-6, so that touching cells do not share a coordinate.
    const double expected[] = {-0.5 + 1e-6, 0.5, 0.5 + 1e-6, 1.5, 1.5 + 1e-6, 2.5};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(lines[i], expected[i], 1e-7) << i;
    EXPECT_NEAR(f.contour.PLOT_WINDOW[0], -0.5 + 1e-6, 1e-7);
    EXPECT_FLOAT_EQ(f.contour.PLOT_WINDOW[1], 2.5F);
}

TEST(ContourGrid, SingleLineCellsStayInBounds)
{
    ContourFixture f({1, 1, 1}, {0, 1, 2});
    f.contour.INTERPOLATION = 3;
    ASSERT_EQ(f.Build(), 1);
    EXPECT_EQ(f.contour.GRID_NX, 2);
    EXPECT_EQ(f.contour.GRID_NY, 6);
    EXPECT_NEAR(f.contour.X_GRID.Rows()[0][0], 0.5 + 1e-6, 1e-7); // a cell of width 1 around the lone line
    EXPECT_NEAR(f.contour.X_GRID.Rows()[1][0], 1.5, 1e-6);
}

TEST(ContourGrid, ClippingKeepsTheFirstRunInsideTheWindow)
{
    const struct {
        std::vector<float> line_x;
        std::vector<double> kept;
    } cases[] = {
        {{0, 1, 2, 3}, {1, 2}},
        {{1, 3, 2}, {1}},
    };
    for (const auto& c : cases) {
        std::vector<float> x, y;
        for (float line : c.line_x)
            for (float point : {0.0F, 1.0F}) {
                x.push_back(line);
                y.push_back(point);
            }
        ContourFixture f(x, y);
        f.contour.record.CLIP_DATA = 1;
        const float window[4] = {0.5F, 2.5F, -1.0F, 2.0F};
        std::copy(window, window + 4, f.contour.PLOT_WINDOW);
        ASSERT_EQ(f.Build(), 1);
        EXPECT_EQ(f.GridColumn(f.contour.X_GRID, 0), c.kept);
    }
}

TEST(ContourGrid, PolarPointsInPlaneCoordinates)
{
    ContourFixture f({2, 2}, {0, 90});
    f.contour.record.DISPLAY_MODE = 9;
    f.cs.PLOT_RANGE[2] = 0.0F;
    ASSERT_EQ(f.Build(), 1);
    // Radius 2 at 90 degrees lies at x = 2 cos 90° = 0 and y = 2 sin 90° = 2.
    EXPECT_NEAR(f.contour.X_GRID.Rows()[0][1], 0.0, 1e-6);
    EXPECT_NEAR(f.contour.Y_GRID.Rows()[0][1], 2.0, 1e-6);
    EXPECT_EQ(f.contour.POLAR_POINTS_ALLOCATED, 1);
    EXPECT_NEAR(f.contour.POLAR_Y[1], 2.0F, 1e-6);
}

namespace {

struct PreparedContour {
    explicit PreparedContour(ContourFixture f) : fixture(std::move(f)) { }
    ContourFixture fixture;
    ZLegend z_legend;
    std::atomic<std::int32_t> data_changed{1};
    std::atomic<std::int32_t> new_file_flag{0};
    RecordingLog log;
    // The atomic flags cannot be copied, so the plot works on those of this object, which has to
    // outlive it.
    ContourPlot Plot() { return {fixture.contour, z_legend, fixture.cs, 2, data_changed, new_file_flag, log}; }
};

} // namespace

TEST(ContourScaling, AutomaticXOverPointsInsideTheYWindowAndZInsideBoth)
{
    PreparedContour p{ContourFixture({1, 2, 3, 9}, {0.5F, 0.5F, 0.5F, 5.0F}, {10, 20, 30, 99})};
    p.fixture.contour.RELOAD = 0;
    // Equal limits leave the z range to be found from the values.
    p.z_legend.record.Z_MIN = p.z_legend.record.Z_MAX = 0.0F;
    p.fixture.cs.PLOT_RANGE[0] = p.fixture.cs.PLOT_RANGE[1] = kAutomaticLimit;
    p.fixture.cs.PLOT_RANGE[2] = 0.0F;
    p.fixture.cs.PLOT_RANGE[3] = 1.0F;
    p.new_file_flag = 1; // nothing to load: the values are in place
    ContourPlot plot = p.Plot();
    ASSERT_EQ(PrepareContourScaling(plot, 1), 0);
    // The fourth point has y = 5, outside 0 to 1, so neither its x of 9 nor its z of 99 widens a
    // range.
    EXPECT_EQ(p.fixture.contour.PLOT_WINDOW[0], 1.0F);
    EXPECT_EQ(p.fixture.contour.PLOT_WINDOW[1], 3.0F);
    EXPECT_EQ(p.z_legend.Z_RANGE[0], 10.0F);
    EXPECT_EQ(p.z_legend.Z_RANGE[1], 30.0F);
    EXPECT_EQ(p.data_changed, 0);
}

TEST(ContourScaling, FixedZLimitsNotPositiveSwitchLogOff)
{
    PreparedContour p{ContourFixture({1, 2}, {1, 1})};
    p.fixture.contour.RELOAD = 0;
    p.new_file_flag = 1;
    p.z_legend.record.Z_MIN = -1.0F;
    p.z_legend.record.Z_MAX = 10.0F;
    p.z_legend.record.Z_LOG = 1;
    ContourPlot plot = p.Plot();
    // A limit of -1 has no logarithm: both log switches go off and a message is logged, but the
    // limits stay and the call succeeds.
    EXPECT_EQ(PrepareContourScaling(plot, 0), 0);
    EXPECT_EQ(p.z_legend.record.Z_LOG, 0);
    EXPECT_EQ(p.fixture.contour.Z_LOG, 0);
    EXPECT_EQ(p.fixture.contour.Z_RANGE[0], -1.0F);
    EXPECT_EQ(p.fixture.contour.Z_RANGE[1], 10.0F);
    EXPECT_EQ(p.log.Lines(), std::vector<std::string>{
                                 cp850::FromUtf8("Log. Skalierung ist mit diesen z-Achsengrenzen nicht möglich.")});
}

TEST(ContourLoading, AsciiTableWithDbAndFactors)
{
    TemporaryFolder folder;
    folder.Write("xyz.asc", "x y z\n1 5 0\n1 6 10\n2 5 100\n2 6 1000\n");
    Contour contour;
    contour.SetDefaults();
    contour.HAS_DATA = -1;
    std::snprintf(contour.record.Z_DIRECTORY, 255, "%s", folder.File("").c_str());
    std::snprintf(contour.record.Z_FILE, 255, "xyz.asc");
    std::snprintf(contour.record.XY_DIRECTORY, 255, "%s", folder.File("").c_str());
    std::snprintf(contour.record.XY_FILE, 255, "xyz.asc");
    // For a table these are the columns of x, y and z.
    contour.record.FIRST_RECORD[0] = 1;
    contour.record.FIRST_RECORD[1] = 2;
    contour.record.FIRST_RECORD[2] = 3;
    contour.record.TRANSFORM[2] = 5; // dB10
    contour.record.FACTOR[0] = 2.0F;
    RecordingLog log;
    ASSERT_EQ(QUENDAL_LOAD_CONTOUR_DATA(contour, log), 0);
    // A count taken from the table is stored with a minus sign.
    EXPECT_EQ(contour.record.POINT_COUNT, -4);
    EXPECT_EQ(std::vector<float>(contour.X_VALUES.begin(), contour.X_VALUES.begin() + 4),
              (std::vector<float>{2, 2, 4, 4}));
    // The z of 0 gets the marker 1e-6 in place of a logarithm, times 10; 1000 gives 10 * 3 = 30.
    EXPECT_FLOAT_EQ(contour.Z_VALUES[0], 10e-6F);
    EXPECT_FLOAT_EQ(contour.Z_VALUES[3], 30.0F);

    contour.record.Z_TYPE = 1;
    contour.RELOAD = 1;
    EXPECT_EQ(QUENDAL_LOAD_CONTOUR_DATA(contour, log), 1);
    EXPECT_EQ(log.Lines().back(), cp850::FromUtf8("Der z-Datentyp 1 wird momentan nicht unterstützt!"));
}
