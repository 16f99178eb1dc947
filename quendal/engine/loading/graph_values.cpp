// The values a graph keeps in memory.
#include "quendal/engine/loading/graph_values.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

#include "quendal/engine/loading/display_transform.h"
#include "quendal/engine/loading/graph_sources.h"

namespace {

// Turns the values a load left in a graph's arrays into the values shown, and keeps them in step
// with later changes of the record. ApplyLoadedValues notes in the APPLIED_ fields what it put
// into the arrays. UpdateValuesInPlace compares the record with those fields and converts by the
// difference, so fields and arrays must change together. A changed interval moves the arrays as
// read into EXTRA_ARRAYS and shows a thinned copy; later value changes then go to both sets.
// BuildEquidistantX computes x from a rule where PLOT_TYPE is 0.
constexpr double kFactorTolerance = 1e-6;
constexpr std::uint32_t kAutomaticXStartBits = 0x00800000;

enum KeptArray { kKeptY = 0, kKeptX = 1, kKeptLow = 2, kKeptHigh = 3 };

// The count is clamped to the array, so a negative n gives an empty span and one past the end
// gives the whole array.
std::span<float> First(std::vector<float>& values, std::int64_t n)
{
    return std::span<float>(values).first(static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, values.size())));
}

// True when it changed the values.
bool Scale(std::span<float> values, double factor, double offset)
{
    // Factor 1 and offset 0 change no value (a zero keeps its sign), and the pass would cost a
    // read and a write of every point of every update of a monitored plot.
    if (factor == 1.0 && offset == 0.0)
        return false;
    for (float& v : values)
        v = static_cast<float>(v * factor + offset);
    return true;
}

// (v − old offset) · ratio + new offset.
void Rescale(std::span<float> values, double old_offset, double ratio, double offset)
{
    for (float& v : values)
        v = static_cast<float>((v - old_offset) * ratio + offset);
}

void Absolute(std::span<float> values)
{
    for (float& v : values)
        v = std::fabs(v);
}

// The tolerance is absolute: a change of at most 1e-6 counts as none and leaves the values as they
// are.
bool Differs(double a, double b) { return std::fabs(a - b) > kFactorTolerance; }

// The shown arrays and, where kept copies exist, the copies at the read interval.
struct ValueSet {
    std::span<float> y, x, low, high;
};

} // namespace

// With a rotation transform the factor is not taken from Y_FACTOR but from ROTATION_REFERENCE, the
// Y_FACTOR that ApplyLoadedValues noted at the last load without rotation. A reference of 0 counts
// as 1, so that the values are not wiped out.
double EffectiveYFactor(const Graph& graph)
{
    if (graph.record.TRANSFORM < kTransformRotation)
        return graph.record.Y_FACTOR;
    return graph.ROTATION_REFERENCE == 0.0F ? 1.0 : graph.ROTATION_REFERENCE;
}

double EffectiveXFactor(const Graph& graph)
{
    return std::abs(graph.record.X_TYPE) >= kXTypeRotation ? 1.0 : graph.record.X_FACTOR;
}

int EffectiveTransform(const Graph& graph)
{
    const int t = graph.record.TRANSFORM;
    return t >= kTransformRotation ? t - kTransformRotation : t;
}

bool ApplyLoadedValues(Graph& graph)
{
    GraphDescriptor& d = graph.record;
    const std::int64_t n = graph.ArrayLength();
    if (d.TRANSFORM >= kTransformRotation) {
        graph.APPLIED_TRANSFORM = static_cast<std::int16_t>(d.TRANSFORM - kTransformRotation);
    } else {
        // Noted at loads without rotation alone, so that a later rotation transform still finds
        // the last ordinary transform and factor.
        graph.APPLIED_TRANSFORM = graph.SAVED_TRANSFORM = d.TRANSFORM;
        graph.ROTATION_REFERENCE = d.Y_FACTOR;
    }
    const int t = graph.APPLIED_TRANSFORM;
    const std::span<float> y = First(graph.Y_VALUES, n);
    bool y_changed = false;
    // The complex readers deliver magnitudes themselves.
    if (t == kTransformMagnitude && !IsComplexDataType(d.Y_TYPE)) {
        Absolute(y);
        y_changed = true;
    }
    const bool error_bars = d.ERROR_BARS == 1;
    // Without error bars the dB rule comes before factor and offset, which then act on dB values.
    // With error bars it waits until the limits are built, since y − e and y + e must be formed on
    // the linear values.
    if (IsDecibelTransform(t) && !error_bars) {
        ApplyDecibel(t, y);
        y_changed = true;
    }
    graph.APPLIED_Y_FACTOR = EffectiveYFactor(graph);
    graph.APPLIED_Y_OFFSET = d.Y_OFFSET;
    y_changed |= Scale(y, graph.APPLIED_Y_FACTOR, d.Y_OFFSET);
    // For PLOT_TYPE 0 the x factor and offset belong to the rule in BuildEquidistantX; scaling
    // here as well would apply them twice.
    if (d.PLOT_TYPE != 0) {
        graph.APPLIED_X_FACTOR = EffectiveXFactor(graph);
        graph.APPLIED_X_OFFSET = d.X_OFFSET;
        Scale(First(graph.X_VALUES, n), graph.APPLIED_X_FACTOR, d.X_OFFSET);
    }
    if (!error_bars)
        return y_changed;
    const std::span<float> low = First(graph.ERROR_VALUES[0], n);
    const std::span<float> high = First(graph.ERROR_VALUES[1], n);
    const std::size_t count = std::min({y.size(), low.size(), high.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // ERROR_VALUES[0] holds the error as read until this loop replaces it by the lower limit,
        // so the loop must run once per load. With y = 10, an error of 2, factor 1 and offset 0,
        // LOW becomes 8 and HIGH 12.
        const double e = low[i] * static_cast<double>(d.ERROR_FACTOR) + d.ERROR_OFFSET;
        high[i] = static_cast<float>(y[i] + e);
        low[i] = static_cast<float>(y[i] - e);
    }
    graph.APPLIED_ERROR_FACTOR = d.ERROR_FACTOR;
    graph.APPLIED_ERROR_OFFSET = d.ERROR_OFFSET;
    if (IsDecibelTransform(t)) {
        ApplyDecibel(t, low);
        ApplyDecibel(t, high);
        ApplyDecibel(t, y);
        y_changed = true;
    }
    return y_changed;
}

namespace {

// A new shown array of every k-th kept value; the first change keeps the array read.
void ThinOut(std::vector<float>& shown, std::vector<float>& kept, std::int64_t k, std::int64_t size, std::int64_t n)
{
    // Later changes find the kept array filled and thin from it again, not from the thinned one,
    // so the interval can also shrink back to the one read.
    if (kept.empty())
        kept = std::move(shown);
    shown.assign(static_cast<std::size_t>(size), 0.0F);
    // Rounded up, because the value at index 0 counts too: 10 kept values with k = 3 give 4, from
    // indices 0, 3, 6 and 9. Entries of the shown array beyond the count stay 0.
    const std::int64_t count = std::min<std::int64_t>(n, (static_cast<std::int64_t>(kept.size()) + k - 1) / k);
    for (std::int64_t i = 0; i < count; ++i)
        shown[static_cast<std::size_t>(i)] = kept[static_cast<std::size_t>(i * k)];
}

// The kept copies must follow every change of the shown values, or the next thinning would bring
// back old ones. Without kept copies their span is empty and the action has nothing to do.
void ForBoth(const ValueSet& shown, const ValueSet& kept, std::span<float> ValueSet::*member, auto&& action)
{
    action(shown.*member);
    action(kept.*member);
}

// Recovers e = HIGH − y into HIGH, so it must run before y is rescaled and once per update. LOW
// goes stale until RebuildErrors writes it.
void TakeErrorHalves(const ValueSet& set)
{
    const std::size_t count = std::min(set.y.size(), set.high.size());
    for (std::size_t i = 0; i < count; ++i)
        set.high[i] -= set.y[i];
}

// From the halves e in HIGH: LOW = y − e, HIGH = y + e, with e rescaled first when asked.
void RebuildErrors(const ValueSet& set, bool rescale, double old_offset, double ratio, double offset)
{
    const std::size_t count = std::min({set.y.size(), set.low.size(), set.high.size()});
    for (std::size_t i = 0; i < count; ++i) {
        double e = set.high[i];
        if (rescale)
            e = (e - old_offset) * ratio + offset;
        set.low[i] = static_cast<float>(set.y[i] - e);
        set.high[i] = static_cast<float>(set.y[i] + e);
    }
}

} // namespace

bool UpdateValuesInPlace(Graph& graph)
{
    GraphDescriptor& d = graph.record;
    const std::int64_t count = PointCount(d);
    const std::int64_t interval = PointInterval(d);
    const std::int64_t loaded_step = std::max<std::int32_t>(graph.LOADED_STEP, 1);
    // The points between those read are not in memory, so a smaller interval needs a reload. The
    // applied factors are divisors of the ratios below, and values scaled by about 0 can't be
    // scaled back.
    if (graph.HAS_DATA != 1 || interval < loaded_step || std::fabs(graph.APPLIED_Y_FACTOR) <= kFactorTolerance ||
        (d.PLOT_TYPE != 0 && std::fabs(graph.APPLIED_X_FACTOR) <= kFactorTolerance) ||
        (d.ERROR_BARS == 1 && std::fabs(graph.APPLIED_ERROR_FACTOR) <= kFactorTolerance))
        return false;
    const bool error_bars = d.ERROR_BARS == 1;
    const std::int64_t kept_length = (count + loaded_step - 1) / loaded_step;
    const std::int64_t n = (count + interval - 1) / interval;
    auto& extra = graph.EXTRA_ARRAYS;

    if (interval != graph.SHOWN_STEP) {
        // At least 1, as smaller intervals were turned away above. With every 2nd point read and
        // an interval of 6, every 3rd kept value is shown.
        const std::int64_t k = interval / loaded_step;
        const std::int64_t size = count / k + 2;
        ThinOut(graph.Y_VALUES, extra[kKeptY], k, size, n);
        if (d.PLOT_TYPE != 0)
            ThinOut(graph.X_VALUES, extra[kKeptX], k, size, n);
        if (error_bars) {
            ThinOut(graph.ERROR_VALUES[0], extra[kKeptLow], k, size, n);
            ThinOut(graph.ERROR_VALUES[1], extra[kKeptHigh], k, size, n);
        }
        graph.SHOWN_STEP = static_cast<std::int32_t>(interval);
    }
    // The spans are taken after the thinning, which moves and reallocates the arrays; earlier ones
    // would point at the wrong storage.
    const ValueSet shown{First(graph.Y_VALUES, n), First(graph.X_VALUES, n), First(graph.ERROR_VALUES[0], n),
                         First(graph.ERROR_VALUES[1], n)};
    const ValueSet kept{First(extra[kKeptY], kept_length), First(extra[kKeptX], kept_length),
                        First(extra[kKeptLow], kept_length), First(extra[kKeptHigh], kept_length)};

    const int t = EffectiveTransform(graph);
    if (t == kTransformMagnitude && graph.APPLIED_TRANSFORM != kTransformMagnitude) {
        ForBoth(shown, kept, &ValueSet::y, Absolute);
        graph.APPLIED_TRANSFORM = kTransformMagnitude;
    } else if (IsDecibelTransform(t) && t != graph.APPLIED_TRANSFORM && !error_bars) {
        ForBoth(shown, kept, &ValueSet::y, [t](std::span<float> v) { ApplyDecibel(t, v); });
        graph.APPLIED_TRANSFORM = static_cast<std::int16_t>(t);
    }

    bool halves_taken = false;
    const double y_factor = EffectiveYFactor(graph);
    if (Differs(y_factor, graph.APPLIED_Y_FACTOR) || Differs(d.Y_OFFSET, graph.APPLIED_Y_OFFSET)) {
        // HIGH − y gives the error only while y still has its old scale.
        if (error_bars) {
            TakeErrorHalves(shown);
            TakeErrorHalves(kept);
            halves_taken = true;
        }
        const double ratio = y_factor / graph.APPLIED_Y_FACTOR;
        ForBoth(shown, kept, &ValueSet::y,
                [&](std::span<float> v) { Rescale(v, graph.APPLIED_Y_OFFSET, ratio, d.Y_OFFSET); });
        // Updated after both sets are done, since the rescaling reads the old offset through the
        // graph.
        graph.APPLIED_Y_FACTOR = y_factor;
        graph.APPLIED_Y_OFFSET = d.Y_OFFSET;
    }
    const double x_factor = EffectiveXFactor(graph);
    if (d.PLOT_TYPE != 0 &&
        (Differs(x_factor, graph.APPLIED_X_FACTOR) || Differs(d.X_OFFSET, graph.APPLIED_X_OFFSET))) {
        const double ratio = x_factor / graph.APPLIED_X_FACTOR;
        ForBoth(shown, kept, &ValueSet::x,
                [&](std::span<float> v) { Rescale(v, graph.APPLIED_X_OFFSET, ratio, d.X_OFFSET); });
        graph.APPLIED_X_FACTOR = x_factor;
        graph.APPLIED_X_OFFSET = d.X_OFFSET;
    }
    if (error_bars) {
        const bool rescale =
            Differs(d.ERROR_FACTOR, graph.APPLIED_ERROR_FACTOR) || Differs(d.ERROR_OFFSET, graph.APPLIED_ERROR_OFFSET);
        // After a y change HIGH already holds the errors, and a second subtraction would spoil
        // them.
        if (rescale && !halves_taken) {
            TakeErrorHalves(shown);
            TakeErrorHalves(kept);
        }
        // A y change alone also needs the rebuild, as HIGH holds errors instead of limits by now.
        // If y = 10 has e = 2 and the error factor goes from 1 to 3 with offsets 0, e becomes 6
        // and the limits 4 and 16.
        if (rescale || halves_taken) {
            const double ratio = d.ERROR_FACTOR / graph.APPLIED_ERROR_FACTOR;
            RebuildErrors(shown, rescale, graph.APPLIED_ERROR_OFFSET, ratio, d.ERROR_OFFSET);
            RebuildErrors(kept, rescale, graph.APPLIED_ERROR_OFFSET, ratio, d.ERROR_OFFSET);
        }
        if (rescale) {
            graph.APPLIED_ERROR_FACTOR = d.ERROR_FACTOR;
            graph.APPLIED_ERROR_OFFSET = d.ERROR_OFFSET;
        }
        if (IsDecibelTransform(t) && t != graph.APPLIED_TRANSFORM) {
            for (const ValueSet* set : {&kept, &shown}) {
                ApplyDecibel(t, set->low);
                ApplyDecibel(t, set->high);
                ApplyDecibel(t, set->y);
            }
            graph.APPLIED_TRANSFORM = static_cast<std::int16_t>(t);
        }
    }
    return true;
}

void BuildEquidistantX(Graph& graph)
{
    const GraphDescriptor& d = graph.record;
    // Without a rule, the x values count as data of their own and not as equidistant.
    if (d.PLOT_TYPE != 0) {
        graph.EQUIDISTANT_X.reset();
        return;
    }
    const std::int64_t interval = PointInterval(d);
    const std::int64_t n = std::min<std::int64_t>((PointCount(d) + interval - 1) / interval, graph.X_VALUES.size());
    if (n <= 0) {
        graph.EQUIDISTANT_X.reset();
        return;
    }
    EquidistantX rule;
    rule.count = n;
    // Record counting: when every shown value starts a run of whole records, x counts records.
    const int s = YElementSize(d.Y_TYPE);
    // With a BLOCK_SIZE of 2048 and elements of 4 bytes a record has 512 values, so an interval of
    // 1024 gives 2 records per shown value.
    if (!IsAsciiYType(d.Y_TYPE) && d.BLOCK_SIZE > 32 && s > 0 && interval % (d.BLOCK_SIZE / s) == 0)
        rule.records = static_cast<double>(interval / (d.BLOCK_SIZE / s));
    rule.start = d.X_START;
    double end = d.X_END;
    // The automatic start is recognised by its exact bit pattern. X then runs from 1 to n: for n =
    // 5 the spacing is (5 − 1) / 4 = 1.
    if (std::bit_cast<std::uint32_t>(d.X_START) == kAutomaticXStartBits) {
        rule.start = 1.0;
        end = static_cast<double>(n);
    }
    // A single point has no spacing and sits at the start; the test also avoids a division by 0.
    rule.spacing = n > 1 ? (end - rule.start) / static_cast<double>(n - 1) : 0.0;
    rule.factor = d.X_FACTOR;
    rule.offset = d.X_OFFSET;
    // A reload that kept the array of its length leaves the values of the same rule in place.
    if (graph.EQUIDISTANT_X == rule)
        return;
    float* xs = graph.X_VALUES.data();
    double index = 0.0;
    for (std::int64_t i = 0; i < n; ++i, index += 1.0)
        xs[i] = rule.Value(index);
    graph.EQUIDISTANT_X = rule;
}
