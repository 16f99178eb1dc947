// The coordinate-system set-up and autoscaling of graph plots.
#include "quendal/engine/loading/setup_coordinate_system.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "platform/os2/codepage850.h"
#include "quendal/engine/model/automatic_limits.h"
#include "quendal/engine/support/finite_range.h"
#include "quendal/engine/loading/contour_data.h"
#include "quendal/engine/loading/graph_data.h"

namespace {

constexpr float kFltMax = std::numeric_limits<float>::max();
constexpr double kNearlyEqual = 1e-6;
enum AutoBits { kAutoX = 1, kAutoY = 2 };

constexpr auto kYLogLimits = CP850("Log. Skalierung ist mit diesen y-Achsengrenzen nicht möglich.");
constexpr auto kXLogLimits = CP850("Log. Skalierung ist mit diesen x-Achsengrenzen nicht möglich.");
constexpr auto kGraphMissing = CP850("Der Graph Nr. %d konnte nicht gefunden werden!");
constexpr auto kBadPlotType = CP850("Ungültiger Parameter PGD->PLOT_TYPE!");
constexpr auto kGraphNotShown = CP850("Der Graph Nr. %d wird nicht dargestellt!");
constexpr auto kNoGraph = CP850("Es kann kein Graph dargestellt werden!");
constexpr auto kYLogNegative = CP850("Warnung: Die zu logarithmierenden y-Daten aus Graph %d enthalten Werte < 0.");
constexpr auto kYLogZero = CP850("Warnung: Die zu logarithmierenden y-Daten aus Graph %d enthalten Werte = 0.");
constexpr auto kXLogNegative = CP850("Warnung: Die zu logarithmierenden x-Daten aus Graph %d enthalten Werte < 0.");
constexpr auto kXLogZero = CP850("Warnung: Die zu logarithmierenden x-Daten aus Graph %d enthalten Werte = 0.");
constexpr auto kXNearlyEqual = CP850("Warnung: Die x-Achsengrenzen des Koordinatensystems sind (nahezu) gleich.");
constexpr auto kYNearlyEqual = CP850("Warnung: Die y-Achsengrenzen des Koordinatensystems sind (nahezu) gleich.");

bool LogY(int scaling) { return scaling == 2 || scaling == 3; }
bool LogX(int scaling) { return scaling == 1 || scaling == 3; }

std::int64_t ShownPoints(const Graph& g)
{
    const std::int64_t s = g.record.STEP == 0 ? 1 : std::abs(static_cast<std::int64_t>(g.record.STEP));
    const std::int64_t n = (std::abs(static_cast<std::int64_t>(g.record.POINT_COUNT)) + s - 1) / s;
    std::int64_t limit = std::min(g.Y_VALUES.size(), g.X_VALUES.size());
    if (g.record.ERROR_BARS == 1)
        limit = std::min<std::int64_t>({limit, static_cast<std::int64_t>(g.ERROR_VALUES[0].size()),
                                        static_cast<std::int64_t>(g.ERROR_VALUES[1].size())});
    return std::min(n, limit);
}

// The log rule of logarithmic axes on one array; its markers 1e-6 and 1e-8 are stored as they are.
int LogValues(std::vector<float>& values, std::int64_t n)
{
    bool zero = false, negative = false;
    for (std::int64_t i = 0; i < n; ++i) {
        float& v = values[static_cast<std::size_t>(i)];
        if (v > 0.0F) {
            v = std::log10(v);
        } else if (v == 0.0F) {
            v = 1e-6F;
            zero = true;
        } else if (v < 0.0F) {
            v = 1e-8F;
            negative = true;
        }
    }
    return negative ? 3 : zero ? 2 : 0;
}

struct Extent {
    float low = -1.0F;
    float high = 1.0F;
    bool found = false;
    void Take(float low_value, float high_value)
    {
        if (!found) {
            low = low_value;
            high = high_value;
            found = true;
            return;
        }
        low = std::min(low, low_value);
        high = std::max(high, high_value);
    }
};

// The ring interval of a polar plot: the smallest round number (1, 1.5, 2, 2.5, 3, 4, 5, 6 or 8
// times a power of ten) that is at least a fifth of the span.
double RingStep(double span)
{
    const double fifth = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(fifth)));
    for (double m : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0})
        if (m * power >= fifth * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

// The rings of a polar plot lie at fifths of its radial range and the radial axis numbers round
// values: automatic radii widen so that the centre is a multiple of a round ring interval and the
// outer circle five intervals further out, where the numbers meet the rings.
void RoundPolarRadii(float& low, float& high, bool low_automatic, bool high_automatic)
{
    const double lo = low, hi = high;
    if (!(low_automatic || high_automatic) || !std::isfinite(lo) || !std::isfinite(hi) || !(hi - lo >= kNearlyEqual))
        return;
    double step = RingStep(hi - lo);
    double centre = lo, outer = hi;
    if (low_automatic && high_automatic) {
        // Moving the centre down may leave the top uncovered: then the next round interval.
        for (int tries = 0; tries < 4; ++tries) {
            centre = std::floor(lo / step) * step;
            if (centre + 5 * step >= hi)
                break;
            step = RingStep(5 * step * (1 + 1e-6));
        }
        outer = centre + 5 * step;
        if (outer < hi)
            return;
    } else if (high_automatic) {
        outer = lo + 5 * step;
    } else {
        centre = hi - 5 * step;
    }
    if (!(std::fabs(centre) < kFltMax && std::fabs(outer) < kFltMax))
        return;
    low = static_cast<float>(centre);
    high = static_cast<float>(outer);
}

class Setup {
public:
    explicit Setup(PlotSetup& s)
        : s_(s), cs_(s.coordinate_system), range_(s.coordinate_system.PLOT_RANGE), y_ranges_(s.graphs.size())
    {
    }
    int Run();

private:
    Graph* Numbered(std::int32_t number);
    int LoadGraphs();
    void LogGraphData(Graph& g);
    void Autoscale();
    void WidenEqualLimits();
    void PrepareBars();

    std::optional<LoadedYRange>& YRangeOf(const Graph& g)
    {
        return y_ranges_[static_cast<std::size_t>(&g - s_.graphs.data())];
    }

    PlotSetup& s_;
    CoordinateSystem& cs_;
    float* range_;
    int kind_ = 0;
    int c_ = 0;
    // Per slot, the range of the y values as this set-up's load left them, where it took it.
    std::vector<std::optional<LoadedYRange>> y_ranges_;
};

Graph* Setup::Numbered(std::int32_t number)
{
    for (Graph& g : s_.graphs)
        if (g.NUMBER == number)
            return &g;
    return nullptr;
}

int Setup::Run()
{
    kind_ = PlotKindOf(s_.plot_kind);
    CoordinateSystemRecord& r = cs_.record;
    if (s_.data_changed == 1) {
        range_[0] = r.X_MIN;
        range_[1] = r.X_MAX;
        range_[2] = r.Y_MIN;
        range_[3] = r.Y_MAX;
        c_ = (RangeIsAutomatic(r.X_MIN, r.X_MAX) ? kAutoX : 0) |
             (!IsPolarKind(kind_) && RangeIsAutomatic(r.Y_MIN, r.Y_MAX) ? kAutoY : 0);
        if (!IsPolarKind(kind_)) {
            if (!(c_ & kAutoY) && LogY(r.AXIS_SCALING)) {
                if (r.Y_MIN <= 0.0F || r.Y_MAX <= 0.0F) {
                    s_.log.Write(kErrorLine, kYLogLimits);
                    r.AXIS_SCALING = static_cast<std::int16_t>(r.AXIS_SCALING - 2);
                } else {
                    range_[2] = std::log10(range_[2]);
                    range_[3] = std::log10(range_[3]);
                }
            }
            if (!(c_ & kAutoX) && LogX(r.AXIS_SCALING)) {
                if (r.X_MIN <= 0.0F || r.X_MAX <= 0.0F) {
                    s_.log.Write(kErrorLine, kXLogLimits);
                    r.AXIS_SCALING = static_cast<std::int16_t>(r.AXIS_SCALING - 1);
                } else {
                    range_[0] = std::log10(range_[0]);
                    range_[1] = std::log10(range_[1]);
                }
            }
        }
    }
    if (IsContourKind(kind_)) {
        ContourPlot plot{s_.contour, s_.z_legend, cs_, s_.plot_kind, s_.data_changed, s_.new_file_flag, s_.log};
        return PrepareContourScaling(plot, c_);
    }

    bool needs_loading = false;
    for (Graph& g : s_.graphs) {
        if (g.NUMBER >= MAX_NR_OF_GRAPHS || g.NUMBER < 0)
            continue;
        if (s_.data_changed == 1 && g.record.BAR_CHART == 1)
            g.MarkForReload(); // the bar preparation changes the arrays
        needs_loading |= g.NeedsLoading() != 0;
    }
    if (needs_loading || s_.data_changed == 1) {
        if (LoadGraphs() != 0)
            return kDrawNothing;
    }

    int in_use = 0, counted = 0;
    for (std::int32_t k = 0; k < s_.graph_count; ++k) {
        Graph* g = Numbered(k);
        if (!g)
            continue;
        ++in_use;
        const bool fresh_bar = g->record.BAR_CHART == 1 && g->RELOAD;
        if (g->HAS_DATA == 1)
            g->RELOAD = 0;
        if (!fresh_bar)
            ++counted;
    }
    s_.new_file_flag = 0;
    if (c_ == 0 && counted == in_use) {
        s_.data_changed = 0;
        return 0;
    }
    if (s_.data_changed == 0)
        return 0;

    if (std::none_of(s_.graphs.begin(), s_.graphs.end(),
                     [](const Graph& g) { return g.NUMBER < MAX_NR_OF_GRAPHS && g.HAS_DATA == 1; }))
        return kDrawNothing;
    Autoscale();
    WidenEqualLimits();
    PrepareBars();
    s_.data_changed = 0;
    return 0;
}

int Setup::LoadGraphs()
{
    CoordinateSystemRecord& r = cs_.record;
    int failed = 0;
    GraphLoadShare share;
    // Every numbered graph up to the plot's graph count.
    for (std::int32_t k = 0; k < s_.graph_count; ++k) {
        Graph* g = Numbered(k);
        if (!g) {
            s_.log.Printf(kErrorLine, kGraphMissing.c_str(), k + 1);
            return 1;
        }
        if (LogY(r.AXIS_SCALING) || kind_ == kPlotPolarGraphs)
            g->record.ERROR_BARS = 0; // no error bars on a logarithmic y axis or in a polar plot
        const int result = QUENDAL_LOAD_GRAPH_DATA(*g, s_.log, &share);
        YRangeOf(*g) = share.y_range;
        if (result != 0) {
            ++failed;
        } else if (g->record.PLOT_TYPE < 0 || g->record.PLOT_TYPE > 2) {
            g->HAS_DATA = 0;
            s_.log.Write(kErrorLine, kBadPlotType);
            s_.log.Printf(kErrorLine, kGraphNotShown.c_str(), k + 1);
        }
    }
    if (failed == s_.graph_count) {
        if (!s_.new_file_flag)
            s_.log.Write(kErrorLine, kNoGraph);
        if (c_ & kAutoY) {
            range_[2] = -1.0F;
            range_[3] = 1.0F;
        }
        if (c_ & kAutoX) {
            range_[0] = -1.0F;
            range_[1] = 1.0F;
        }
        return 1;
    }
    if (r.AXIS_SCALING != 0)
        for (std::int32_t k = 0; k < s_.graph_count; ++k)
            if (Graph* g = Numbered(k); g && g->RELOAD && g->HAS_DATA == 1)
                LogGraphData(*g);
    return 0;
}

void Setup::LogGraphData(Graph& g)
{
    const std::int64_t n = ShownPoints(g);
    const int number = g.NUMBER + 1;
    if (LogY(cs_.record.AXIS_SCALING)) {
        YRangeOf(g).reset();
        const int status = LogValues(g.Y_VALUES, n);
        if (status == 3)
            s_.log.Printf(kPlainLine, kYLogNegative.c_str(), number);
        else if (status == 2)
            s_.log.Printf(kPlainLine, kYLogZero.c_str(), number);
    }
    if (LogX(cs_.record.AXIS_SCALING)) {
        g.EQUIDISTANT_X.reset();
        const int status = LogValues(g.X_VALUES, n);
        if (status == 3)
            s_.log.Printf(kPlainLine, kXLogNegative.c_str(), number);
        else if (status == 2)
            s_.log.Printf(kPlainLine, kXLogZero.c_str(), number);
    }
}

namespace {

// Both ranges from the data of a graph without error bars: without a branch per point and in
// four independent lanes, as it runs over every point of every update of a monitored plot.
struct Lanes {
    static constexpr int kCount = 4;
    float low[kCount], high[kCount];
    Lanes()
    {
        std::fill(std::begin(low), std::end(low), std::numeric_limits<float>::infinity());
        std::fill(std::begin(high), std::end(high), -std::numeric_limits<float>::infinity());
    }
    float Low() const { return *std::min_element(std::begin(low), std::end(low)); }
    float High() const { return *std::max_element(std::begin(high), std::end(high)); }
};

bool Finite(float v) { return std::isfinite(v); }

// Equidistant x that are finite at both ends are finite throughout and never turn back, so the
// x range of the points with finite y lies between the x of the first and the last of them, and
// only the y values are read, in the same lanes as below (where x is finite at every point); not
// even they when the load took their range on its way.
bool TakeExtentsOverEquidistantX(const Graph& g, std::int64_t n, const std::optional<LoadedYRange>& loaded, Extent& x,
                                 Extent& y)
{
    const std::optional<EquidistantX>& rule = g.EQUIDISTANT_X;
    if (!rule || rule->count < n || n <= 0 || !Finite(rule->At(0)) || !Finite(rule->At(n - 1)))
        return false;
    const float* ys = g.Y_VALUES.data();
    const FiniteRange range = loaded && loaded->count == n ? loaded->range : FiniteRangeOf(ys, n);
    if (range.Empty())
        return true;
    std::int64_t first = 0, last = n - 1;
    while (!Finite(ys[first]))
        ++first;
    while (!Finite(ys[last]))
        --last;
    const float x_first = rule->At(first), x_last = rule->At(last);
    x.Take(std::min(x_first, x_last), std::max(x_first, x_last));
    y.Take(range.Low(), range.High());
    return true;
}

void TakeBothExtents(const Graph& g, std::int64_t n, const std::optional<LoadedYRange>& loaded, Extent& x, Extent& y)
{
    if (TakeExtentsOverEquidistantX(g, n, loaded, x, y))
        return;
    const float* xs = g.X_VALUES.data();
    const float* ys = g.Y_VALUES.data();
    // Where every point is finite, the ranges of the two columns alone are those of the points,
    // in the same lanes.
    const FiniteRange x_range = FiniteRangeOf(xs, n);
    if (x_range.all_finite) {
        const FiniteRange y_range = loaded && loaded->count == n ? loaded->range : FiniteRangeOf(ys, n);
        if (y_range.all_finite) {
            if (!x_range.Empty()) {
                x.Take(x_range.Low(), x_range.High());
                y.Take(y_range.Low(), y_range.High());
            }
            return;
        }
    }
    Lanes xl, yl;
    auto take = [&](std::int64_t i, int lane) {
        const bool finite = std::isfinite(xs[i]) & std::isfinite(ys[i]);
        xl.low[lane] = finite ? std::min(xl.low[lane], xs[i]) : xl.low[lane];
        xl.high[lane] = finite ? std::max(xl.high[lane], xs[i]) : xl.high[lane];
        yl.low[lane] = finite ? std::min(yl.low[lane], ys[i]) : yl.low[lane];
        yl.high[lane] = finite ? std::max(yl.high[lane], ys[i]) : yl.high[lane];
    };
    std::int64_t i = 0;
    for (; i + Lanes::kCount <= n; i += Lanes::kCount)
        for (int lane = 0; lane < Lanes::kCount; ++lane)
            take(i + lane, lane);
    for (; i < n; ++i)
        take(i, 0);
    if (xl.Low() <= xl.High()) {
        x.Take(xl.Low(), xl.High());
        y.Take(yl.Low(), yl.High());
    }
}

} // namespace

void Setup::Autoscale()
{
    Extent x, y;
    const float y_low = std::min(range_[2], range_[3]), y_high = std::max(range_[2], range_[3]);
    const float x_low = std::min(range_[0], range_[1]), x_high = std::max(range_[0], range_[1]);
    for (const Graph& g : s_.graphs) {
        if (g.NUMBER >= MAX_NR_OF_GRAPHS || g.HAS_DATA != 1)
            continue;
        const bool errors = g.record.ERROR_BARS == 1;
        const std::int64_t n = ShownPoints(g);
        if (c_ == (kAutoX | kAutoY) && !IsPolarKind(kind_) && !errors) {
            TakeBothExtents(g, n, YRangeOf(g), x, y);
            continue;
        }
        for (std::int64_t i = 0; i < n; ++i) {
            const std::size_t j = static_cast<std::size_t>(i);
            const float lower = errors ? g.ERROR_VALUES[0][j] : g.Y_VALUES[j];
            const float upper = errors ? g.ERROR_VALUES[1][j] : g.Y_VALUES[j];
            const float xv = g.X_VALUES[j];
            // A point that is not finite is a gap in the drawing and sets no limit.
            if (!std::isfinite(lower) || !std::isfinite(upper) || !std::isfinite(xv))
                continue;
            if (c_ == kAutoX && IsPolarKind(kind_)) {
                x.Take(lower, upper); // the radius range comes from the y values
            } else if (c_ == kAutoX) {
                if (upper <= y_high && lower >= y_low)
                    x.Take(xv, xv);
            } else if (c_ == kAutoY) {
                if (xv >= x_low && xv <= x_high)
                    y.Take(lower, upper);
            } else if (c_ == (kAutoX | kAutoY)) {
                x.Take(xv, xv);
                y.Take(lower, upper);
            }
        }
    }
    if (c_ & kAutoX) {
        const bool equal = range_[0] == range_[1];
        const bool low_automatic = equal || IsAutomaticLimit(range_[0]);
        const bool high_automatic = equal || IsAutomaticLimit(range_[1]);
        TakeAutomaticLimits(range_[0], range_[1], x.low, x.high);
        if (IsPolarKind(kind_))
            RoundPolarRadii(range_[0], range_[1], low_automatic, high_automatic);
    }
    if (c_ & kAutoY)
        TakeAutomaticLimits(range_[2], range_[3], y.low, y.high);
}

// A tenth of the value on either side (a range at 0 has no tenth and stays: the drawing opens
// it, and a polar plot's angle range 0 .. 0 is its origin). The widened limits stay below
// FLT_MAX, which would mean an automatic limit, and so within the float range.
void WidenNearlyEqual(float& low, float& high)
{
    const double most = std::nextafter(kFltMax, 0.0F);
    const double tenth = 0.1 * std::fabs(static_cast<double>(high));
    low = static_cast<float>(std::max(low - tenth, -most));
    high = static_cast<float>(std::min(high + tenth, most));
}

void Setup::WidenEqualLimits()
{
    // A polar plot's angle range is fixed and its lower limit the angle origin: it stays as set.
    if (std::fabs(static_cast<double>(range_[1]) - range_[0]) < kNearlyEqual) {
        s_.log.Write(kPlainLine, kXNearlyEqual);
        WidenNearlyEqual(range_[0], range_[1]);
    }
    if (!IsPolarKind(kind_) && std::fabs(static_cast<double>(range_[3]) - range_[2]) < kNearlyEqual) {
        s_.log.Write(kPlainLine, kYNearlyEqual);
        WidenNearlyEqual(range_[2], range_[3]);
    }
}

void Setup::PrepareBars()
{
    bool widen_left = c_ & kAutoX, widen_right = c_ & kAutoX;
    const bool log_y = LogY(cs_.record.AXIS_SCALING);
    for (std::int32_t k = 0; k < s_.graph_count; ++k) {
        Graph* g = Numbered(k);
        if (!g || g->HAS_DATA != 1 || g->record.BAR_CHART != 1)
            continue;
        const float y_low = std::min(range_[2], range_[3]), y_high = std::max(range_[2], range_[3]);
        const bool zero_inside = y_low < 0.0F && y_high > 0.0F;
        g->BAR_BASE = zero_inside && !log_y ? 0.0F : range_[2];
        const std::int64_t n = ShownPoints(*g);
        std::vector<float>& xs = g->X_VALUES;
        std::vector<float>& ys = g->Y_VALUES;
        auto inside_x = [&](float v) {
            return v >= std::min(range_[0], range_[1]) && v <= std::max(range_[0], range_[1]);
        };
        double spacing = kFltMax;
        for (std::int64_t i = 1; i < n; ++i) {
            const double half = 0.5 * std::fabs(xs[i] - xs[i - 1]);
            if (inside_x(xs[i - 1]) && half > kNearlyEqual)
                spacing = std::min(spacing, half);
        }
        const double step = g->record.STEP == 0 ? 1.0 : std::abs(static_cast<double>(g->record.STEP));
        const double half_width = spacing * g->record.SYMBOL_HEIGHT / step;
        // Without two distinct x values there is no spacing to widen by.
        const bool spaced = spacing < kFltMax;
        for (std::int64_t i = 0; i < n; ++i) {
            float& y = ys[static_cast<std::size_t>(i)];
            const float x = xs[static_cast<std::size_t>(i)];
            if (y > y_high)
                y = y_high;
            if (y < y_low) {
                if (g->BAR_BASE == 0.0F)
                    y = y_low;
                else {
                    y = kFltMax;
                    continue;
                }
            }
            if (!inside_x(x)) {
                y = kFltMax;
            } else if (spaced && x - half_width < range_[0]) {
                if (widen_left) {
                    range_[0] = static_cast<float>(range_[0] - 2 * spacing);
                    widen_left = false;
                } else {
                    y = kFltMax;
                }
            } else if (spaced && x + half_width > range_[1]) {
                if (widen_right) {
                    range_[1] = static_cast<float>(range_[1] + 2 * spacing);
                    widen_right = false;
                } else {
                    y = kFltMax;
                }
            }
        }
        g->FOREGROUND_COLOUR = cs_.record.FOREGROUND_COLOUR;
    }
}

} // namespace

int SetupCoordinateSystem(PlotSetup& setup)
{
    Setup run(setup);
    return run.Run();
}
