#include "quendal/engine/loading/setup_coordinate_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "platform/os2/codepage850.h"
#include "test_support.h"

namespace {

class SetupTest : public ::testing::Test {
protected:
    SetupTest() { cs.record.X_MIN = cs.record.X_MAX = cs.record.Y_MIN = cs.record.Y_MAX = kAutomaticLimit; }
    // Graph `number` drawn from an ASCII table of x, y rows.
    Graph& AddGraph(int number, const std::vector<std::pair<float, float>>& points)
    {
        std::string table;
        for (const auto& [x, y] : points)
            table += std::to_string(x) + " " + std::to_string(y) + "\n";
        const std::string name = "g" + std::to_string(number) + ".asc";
        folder.Write(name, table);
        Graph& g = graphs[number];
        g.SetDefaults(false, false, false, number);
        g.HAS_DATA = -1;
        GraphDescriptor& d = g.record;
        std::snprintf(d.Y_DIRECTORY, 255, "%s", folder.File("").c_str());
        std::snprintf(d.Y_FILE, 255, "%s", name.c_str());
        std::snprintf(d.X_DIRECTORY, 255, "%s", folder.File("").c_str());
        std::snprintf(d.X_FILE, 255, "%s", name.c_str());
        d.Y_FIRST_RECORD = 2;
        d.PLOT_TYPE = 2;
        d.X_TYPE = 3;
        graph_count = std::max(graph_count, number + 1);
        return g;
    }
    int Run(int kind = 0)
    {
        PlotSetup setup{cs, graphs, graph_count, kind, data_changed, new_file_flag, contour, z_legend, log};
        return SetupCoordinateSystem(setup);
    }
    std::vector<float> Y(const Graph& g) const { return {g.Y_VALUES.begin(), g.Y_VALUES.begin() + g.ArrayLength()}; }
    std::vector<float> Range() const { return {cs.PLOT_RANGE, cs.PLOT_RANGE + 4}; }

    TemporaryFolder folder;
    CoordinateSystem cs;
    Graph graphs[MAX_NR_OF_GRAPHS];
    Contour contour;
    ZLegend z_legend;
    std::int32_t graph_count = 0;
    std::atomic<std::int32_t> data_changed{1};
    std::atomic<std::int32_t> new_file_flag{0};
    RecordingLog log;
};

} // namespace

TEST_F(SetupTest, LogLimitsThatAreNotPositiveMakeTheAxisLinear)
{
    AddGraph(0, {{1, 1}, {2, 2}, {3, 3}});
    cs.record.X_MIN = 0.0F;
    cs.record.X_MAX = 100.0F;
    cs.record.AXIS_SCALING = 1;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(cs.record.AXIS_SCALING, 0);
    EXPECT_EQ(log.entries.at(0).line, cp850::FromUtf8("Log. Skalierung ist mit diesen x-Achsengrenzen nicht möglich."));
    EXPECT_EQ(log.entries.at(0).mode.beep, 1);
}

TEST_F(SetupTest, LogarithmicDataWithZeroAndNegativeMarkers)
{
    Graph& g = AddGraph(0, {{1, 1}, {2, 10}, {3, 0}, {4, -5}});
    cs.record.AXIS_SCALING = 2;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Y(g), (std::vector<float>{0, 1, 1e-6F, 1e-8F}));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Warnung: Die zu logarithmierenden y-Daten aus Graph 1 enthalten Werte < 0."),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Warnung: Die zu logarithmierenden y-Daten aus Graph 1 enthalten Werte = 0."),
              0);
}

TEST_F(SetupTest, EqualLimitsAreWidenedByATenth)
{
    AddGraph(0, {{1, 7}, {2, 7}, {3, 7}});
    cs.record.Y_MIN = cs.record.Y_MAX = 5.0F;
    ASSERT_EQ(Run(), 0);
    EXPECT_FLOAT_EQ(cs.PLOT_RANGE[2], 6.3F);
    EXPECT_FLOAT_EQ(cs.PLOT_RANGE[3], 7.7F);
    EXPECT_EQ(cs.PLOT_RANGE[0], 1.0F);
    EXPECT_EQ(cs.PLOT_RANGE[1], 3.0F);
    EXPECT_EQ(log.Lines().back(), "Warnung: Die y-Achsengrenzen des Koordinatensystems sind (nahezu) gleich.");

    AddGraph(0, {{0, 0}, {0, 0}, {0, 0}});
    data_changed = 1;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Range(), (std::vector<float>{0, 0, 0, 0})); // a tenth of 0; the drawing opens the window

    AddGraph(0, {{1, 3e38F}, {2, 3e38F}});
    data_changed = 1;
    ASSERT_EQ(Run(), 0);
    EXPECT_LT(cs.PLOT_RANGE[3], std::numeric_limits<float>::max()); // widened, still finite and not automatic
}

// The automatic radii of a polar plot (its y values) widen to round ring values: the centre a
// multiple of the ring interval, the outer circle five intervals further; a fixed limit stays.
// Its angle range is never widened and warns of nothing.
TEST_F(SetupTest, PolarRadiiWidenToRoundRings)
{
    const float automatic = kAutomaticLimit;
    const struct {
        float low, high; // the record's radius limits
        float data_low, data_high;
        float centre, outer;
    } cases[] = {
        {automatic, automatic, 835, 1700, 800, 1800},
        {automatic, automatic, 0.2F, 1.5F, 0, 1.5F},
        {automatic, automatic, 0.2F, 1.51F, 0, 2},
        {automatic, automatic, -3, 7, -5, 7.5F},
        {0, automatic, 835, 1700, 0, 2000},
        {automatic, 2000, 835, 1700, 750, 2000},
        {5, 5, 7, 7, 6.3F, 7.7F}, // all radii equal: widened by a tenth, with the x warning
        {100, 2000, 835, 1700, 100, 2000},
    };
    for (const auto& c : cases) {
        AddGraph(0, {{0, c.data_low}, {90, c.data_high}, {180, c.data_low}});
        cs.record.X_MIN = c.low;
        cs.record.X_MAX = c.high;
        cs.record.Y_MIN = cs.record.Y_MAX = 90.0F; // the angle origin
        data_changed = 1;
        log.entries.clear();
        ASSERT_EQ(Run(1), 0);
        EXPECT_FLOAT_EQ(cs.PLOT_RANGE[0], c.centre) << c.data_low << " .. " << c.data_high;
        EXPECT_FLOAT_EQ(cs.PLOT_RANGE[1], c.outer) << c.data_low << " .. " << c.data_high;
        EXPECT_EQ(cs.PLOT_RANGE[2], 90.0F);
        EXPECT_EQ(cs.PLOT_RANGE[3], 90.0F);
        const std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "Warnung: Die y-Achsengrenzen des Koordinatensystems sind (nahezu) gleich."),
                  0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "Warnung: Die x-Achsengrenzen des Koordinatensystems sind (nahezu) gleich."),
                  c.data_low == c.data_high ? 1 : 0);
    }
}

TEST_F(SetupTest, AutomaticXOverPointsInsideTheFixedYRange)
{
    AddGraph(0, {{1, 5}, {2, 50}, {3, 6}, {9, 500}});
    cs.record.Y_MIN = 0.0F;
    cs.record.Y_MAX = 10.0F;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Range(), (std::vector<float>{1, 3, 0, 10}));
}

// Both limits automatic: the ranges of the points whose x and y are both finite, whether every
// point is (the columns' ranges alone) or some are not, and whatever lane a value falls in.
TEST_F(SetupTest, AutomaticLimitsOverThePointsWithFiniteXAndY)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        std::vector<float> x, y;
        std::vector<float> range;
    } cases[] = {
        {{3, 1, 2, 9, 4, 5, 6, 7, 8}, {0, -2, 5, 1, 1, 1, 1, 1, 7}, {1, 9, -2, 7}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 1, 1, 1, 1, 1, 1, -30}, {1, 10, -30, 1}}, // lowest in the tail
        {{1, 2, -50, 4, 5}, {1, 2, nan, 4, 5}, {1, 5, 1, 5}}, // a y gap leaves its x out
        {{1, inf, 3, 4, 5}, {1, 99, 3, 4, 5}, {1, 5, 1, 5}},  // an x gap leaves its y out
        {{nan, 2, 3, 4, 5, 6, 7, 8}, {-9, 2, 3, 4, 5, 6, 7, 8}, {2, 8, 2, 8}},
    };
    for (const auto& c : cases) {
        Graph& g = AddGraph(0, std::vector<std::pair<float, float>>(c.x.size(), {0.0F, 0.0F}));
        data_changed = 1;
        ASSERT_EQ(Run(), 0);
        ASSERT_EQ(g.HAS_DATA, 1);
        ASSERT_GE(g.X_VALUES.size(), c.x.size());
        std::copy(c.x.begin(), c.x.end(), g.X_VALUES.begin());
        std::copy(c.y.begin(), c.y.end(), g.Y_VALUES.begin());
        g.EQUIDISTANT_X.reset();
        g.RELOAD = 0;
        data_changed = 1;
        ASSERT_EQ(Run(), 0);
        EXPECT_EQ(Range(), c.range) << c.x.size();
        cs.record.X_MIN = cs.record.X_MAX = cs.record.Y_MIN = cs.record.Y_MAX = kAutomaticLimit;
    }
}

TEST_F(SetupTest, BarChartWidensEachSideOnce)
{
    Graph& g = AddGraph(0, {{1, 1}, {2, 2}, {3, 3}});
    g.record.BAR_CHART = 1;
    g.record.SYMBOL_HEIGHT = 1.0F;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(cs.PLOT_RANGE[0], 0.0F);
    EXPECT_EQ(cs.PLOT_RANGE[1], 4.0F);
    EXPECT_EQ(g.RELOAD, 0);
    EXPECT_EQ(g.BAR_BASE, cs.PLOT_RANGE[2]);
}

TEST_F(SetupTest, MissingGraphNumberAndNoDrawableGraph)
{
    AddGraph(0, {{1, 1}, {2, 2}, {3, 3}});
    AddGraph(2, {{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(Run(), 8);
    EXPECT_EQ(log.Lines().back(), "Der Graph Nr. 2 konnte nicht gefunden werden!");

    SetupTest::graphs[2].NUMBER = MAX_NR_OF_GRAPHS;
    graph_count = 1;
    std::snprintf(graphs[0].record.Y_FILE, 255, "gone.asc");
    graphs[0].MarkForReload();
    data_changed = 1;
    EXPECT_EQ(Run(), 8);
    EXPECT_EQ(log.Lines().back(), "Es kann kein Graph dargestellt werden!");
    EXPECT_EQ(Range(), (std::vector<float>{-1, 1, -1, 1}));
}

TEST_F(SetupTest, EveryGraphUpToTheGraphCountIsLoaded)
{
    // The first graph's data are in memory already; the second one still needs reading.
    AddGraph(0, {{1, 1}, {2, 2}, {3, 3}});
    ASSERT_EQ(Run(), 0);
    Graph& second = AddGraph(1, {{1, 4}, {2, 5}, {3, 6}});
    data_changed = 0;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(second.HAS_DATA, 1);
    EXPECT_EQ(Y(second), (std::vector<float>{4, 5, 6}));
}

// Equidistant x are not read for the automatic limits: the x range is that of the first and the
// last point with a finite y, which must be what the points themselves give.
TEST_F(SetupTest, AutomaticLimitsOverEquidistantX)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        std::vector<float> y;
        float x_start, x_end; // kAutomaticXStart: 1 .. n
        std::vector<float> range;
    } cases[] = {
        {{nan, 2, 5, nan, -1, nan}, kAutomaticXStart, 100, {2, 5, -1, 5}},
        {{1, 2, 3}, 10, 0, {0, 10, 1, 3}}, // falling x
        {{inf, 3, 4, -inf}, kAutomaticXStart, 100, {2, 3, 3, 4}},
        {{nan, nan, nan, nan, nan}, kAutomaticXStart, 100, {-1, 1, -1, 1}},
        {{7, 1, 2, 3, 4, 5, 6, 8, 0}, 0, 16, {0, 16, 0, 8}},
    };
    for (const auto& c : cases) {
        Graph& g = graphs[0];
        g = Graph();
        g.NUMBER = 0;
        graph_count = 1;
        GraphDescriptor& d = g.record;
        std::snprintf(d.Y_FILE, 255, "%s", "y.bin"); // never read: the values are in memory
        d.Y_TYPE = 1;
        d.PLOT_TYPE = 0;
        d.POINT_COUNT = static_cast<std::int32_t>(c.y.size());
        d.X_START = c.x_start;
        d.X_END = c.x_end;
        ASSERT_TRUE(g.AllocateArrays());
        std::copy(c.y.begin(), c.y.end(), g.Y_VALUES.begin());
        g.HAS_DATA = 1;
        g.RELOAD = 0;
        data_changed = 1;
        ASSERT_EQ(Run(), 0);
        ASSERT_TRUE(g.EQUIDISTANT_X.has_value());
        EXPECT_EQ(Range(), c.range) << c.y.size() << " " << c.x_start;
    }
}

TEST_F(SetupTest, LogarithmicXAreNoLongerTheirEquidistantRule)
{
    Graph& g = AddGraph(0, {{1, 1}, {2, 10}, {3, 100}});
    g.record.PLOT_TYPE = 0; // x = 1, 2, 3
    cs.record.AXIS_SCALING = 1;
    ASSERT_EQ(Run(), 0);
    EXPECT_FALSE(g.EQUIDISTANT_X.has_value());
    EXPECT_FLOAT_EQ(g.X_VALUES[2], std::log10(3.0F));
    EXPECT_FLOAT_EQ(cs.PLOT_RANGE[1], std::log10(3.0F));
}
