// Contour data loading and autoscaling.
#include "quendal/engine/loading/contour_data.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/os2/codepage850.h"
#include "quendal/engine/loading/ascii_plan.h"
#include "quendal/engine/model/automatic_limits.h"
#include "quendal/engine/support/data_paths.h"
#include "quendal/engine/support/plot_kind.h"
#include "quendal/engine/loading/display_transform.h"
#include "quendal/engine/loading/graph_sources.h"
#include "quendal/engine/loading/shared_data.h"

namespace {

// Fills the contour's x, y and z arrays and derives from them the ranges the plot is drawn with.
// PrepareContourScaling drives it: it settles the z limits, loads through
// QUENDAL_LOAD_CONTOUR_DATA, takes logarithms and then finds the window and the z range. A load
// either corrects the values in memory (RescaleInPlace) or runs ContourLoader, which reads
// everything again. Both record the applied factor, offset and transform in the contour, and the
// next correction starts from these. RELOAD tells the caller which way was taken.
enum Axis { kX = 0, kY = 1, kZ = 2 };
// Serves three tests: smaller changes of a factor or offset are ignored, an applied factor this
// small counts as 0, and axis limits closer than this count as equal.
constexpr double kTolerance = 1e-6;

constexpr auto kZTypeRefused = CP850("Der z-Datentyp %d wird momentan nicht unterstützt!");
constexpr auto kXyTypeRefused = CP850("Der xy-Datentyp %d wird momentan nicht unterstützt!");
constexpr auto kCountFailed = CP850("Fehler beim automatischen Ermitteln der Punktanzahl der 3D-Kontur.");
constexpr auto kNoMemory = CP850("Für die Daten der 3D-Kontur ist nicht genug Speicher vorhanden.");
constexpr auto kZLogLimits = CP850("Log. Skalierung ist mit diesen z-Achsengrenzen nicht möglich.");
constexpr auto kXNearlyEqual = CP850(
    "Die x-Achsengrenzen des Koordinatensystems sind (nahezu) gleich.\nAutomatische Skalierung ist nicht möglich.");
constexpr auto kYNearlyEqual = CP850(
    "Die y-Achsengrenzen des Koordinatensystems sind (nahezu) gleich.\nAutomatische Skalierung ist nicht möglich.");
constexpr auto kZNearlyEqual = CP850(
    "Die z-Achsengrenzen des Koordinatensystems sind (nahezu) gleich. Automatische Skalierung ist nicht möglich.");

// The two messages of one axis; LogConvert writes at most one of them.
struct LogWarnings {
    const char* zero;
    const char* negative;
};
constexpr auto kXZero = CP850("Warnung: Die zu logarithmierenden x-Daten der 3D-Kontur enthalten Werte = 0.");
constexpr auto kXNegative = CP850("Warnung: Die zu logarithmierenden x-Daten der 3D-Kontur enthalten Werte < 0.");
constexpr auto kYZero = CP850("Warnung: Die zu logarithmierenden y-Daten der 3D-Kontur enthalten Werte = 0.");
constexpr auto kYNegative = CP850("Warnung: Die zu logarithmierenden y-Daten der 3D-Kontur enthalten Werte < 0.");
constexpr auto kZZero = CP850("Warnung: Die zu logarithmierenden z-Daten der 3D-Kontur enthalten Werte = 0.");
constexpr auto kZNegative = CP850("Warnung: Die zu logarithmierenden z-Daten der 3D-Kontur enthalten Werte < 0.");

// Widening to 64 bits comes before the absolute value, because that of INT32_MIN does not fit in
// 32 bits.
std::int64_t PointsOf(const Contour& contour)
{
    return std::abs(static_cast<std::int64_t>(contour.record.POINT_COUNT));
}

// n is cut to the range 0 to size: n = 100 on 80 values gives a span of 80, so loops over it stay
// inside the array even when count and array disagree.
std::span<float> Values(std::vector<float>& values, std::int64_t n)
{
    return std::span<float>(values).first(static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, values.size())));
}

int ZTransform(const Contour& contour) { return contour.record.TRANSFORM[kZ]; }

// With a rotation code FACTOR[kZ] holds the angle, not a scale. z is then scaled by
// ROTATION_REFERENCE, which FullLoad takes from FACTOR[kZ] under a plain transform; a reference of
// 0 counts as 1. x and y are not scaled under such a code.
double EffectiveFactor(const Contour& contour, int axis)
{
    const ContourRecord& r = contour.record;
    if (r.TRANSFORM[axis] < kTransformRotation)
        return r.FACTOR[axis];
    if (axis != kZ)
        return 1.0;
    return contour.ROTATION_REFERENCE == 0.0F ? 1.0 : contour.ROTATION_REFERENCE;
}

// Made for one full load. It works on the caller's contour and log through references, so both
// must outlive it.
class ContourLoader {
public:
    ContourLoader(Contour& contour, LoadLog& log) : c_(contour), r_(contour.record), log_(log) { }
    int FullLoad();

private:
    bool Allocate();
    int ReadShared(int axis, std::vector<float>& into, bool count_here);

    Contour& c_;
    ContourRecord& r_;
    LoadLog& log_;
    SharedDataMapping shared_;
    // Set once the arrays have been sized for this load; arrays left from an earlier load do not
    // count.
    bool allocated_ = false;
};

bool ContourLoader::Allocate()
{
    if (c_.AllocateArrays()) {
        allocated_ = true;
        return true;
    }
    log_.Write(kErrorLine, kNoMemory);
    return false;
}

// Copies one column of the shared block into an array. With count_here the count left by
// ReadColumn becomes POINT_COUNT; otherwise POINT_COUNT is not changed.
int ContourLoader::ReadShared(int axis, std::vector<float>& into, bool count_here)
{
    // A count of 0 is passed on only for the column that settles the count; for the others it
    // becomes 1.
    std::int32_t count = count_here || r_.POINT_COUNT != 0 ? r_.POINT_COUNT : 1;
    const float* values = nullptr;
    if (shared_.ReadColumn(r_.FIRST_RECORD[axis], r_.FIRST_ELEMENT[axis], count, values, log_) != 0)
        return 1;
    if (count_here)
        r_.POINT_COUNT = count;
    // With POINT_COUNT 0 at the start the length is known only after the column has been read, so
    // the arrays are sized here at the latest.
    if (!allocated_ && !Allocate())
        return 1;
    // FIRST_ELEMENT counts from 1, so 5 starts the copy at values + 4. The destination limits the
    // length as well as the count does.
    const std::int64_t n = std::min<std::int64_t>(PointsOf(c_), into.size());
    std::copy(values + (r_.FIRST_ELEMENT[axis] - 1), values + (r_.FIRST_ELEMENT[axis] - 1) + n, into.begin());
    return 0;
}

// z goes first because it may settle the point count that x and y then follow. HAS_DATA is −1 from
// the start and becomes 1 only at the end, so after a failure the next load does not correct
// values in place but reads again.
int ContourLoader::FullLoad()
{
    c_.HAS_DATA = -1;
    if (r_.POINT_COUNT > 0) {
        if (!Allocate())
            return 1;
    } else {
        // A count of 0 or below asks for counting: the shared z column or a first pass over the
        // ASCII table finds it.
        r_.POINT_COUNT = 0;
    }
    const bool z_ascii = IsAsciiYType(r_.Z_TYPE);
    if (r_.Z_TYPE == kTypeSharedMemory) {
        if (ReadShared(kZ, c_.Z_VALUES, true) != 0)
            return 1;
    } else if (!z_ascii) {
        log_.Printf(kErrorLine, kZTypeRefused.c_str(), r_.Z_TYPE);
        return 1;
    }
    if (z_ascii || r_.XY_TYPE == kTypeAsciiReal) {
        int result = LoadContourAsciiData(c_, log_);
        // The first pass only counted the points. The arrays get their size now, and a second pass
        // with the count known reads the values.
        if (result == kAsciiCounted) {
            if (r_.POINT_COUNT == 0) {
                log_.Write(kErrorLine, kCountFailed);
                return 1;
            }
            if (!Allocate())
                return 1;
            result = LoadContourAsciiData(c_, log_);
        }
        if (result != kAsciiOk)
            return 1;
    }
    if (r_.XY_TYPE == kTypeAsciiComplex) {
        if (ReadShared(kX, c_.X_VALUES, false) != 0 || ReadShared(kY, c_.Y_VALUES, false) != 0)
            return 1;
    } else if (r_.XY_TYPE != kTypeAsciiReal) {
        log_.Printf(kErrorLine, kXyTypeRefused.c_str(), r_.XY_TYPE);
        return 1;
    }
    if (!allocated_)
        return 1;

    const std::int64_t n = PointsOf(c_);
    const int t = ZTransform(c_);
    // A rotation code is a plain transform plus kTransformRotation, and the difference is what
    // gets applied. SAVED_TRANSFORM and ROTATION_REFERENCE are set only in the other branch, so
    // they keep the last plain transform and z factor.
    if (t >= kTransformRotation) {
        c_.APPLIED_TRANSFORM = static_cast<std::int16_t>(t - kTransformRotation);
    } else {
        c_.APPLIED_TRANSFORM = c_.SAVED_TRANSFORM = static_cast<std::int16_t>(t);
        c_.ROTATION_REFERENCE = r_.FACTOR[kZ];
    }
    const std::span<float> z = Values(c_.Z_VALUES, n);
    // Complex z is left out because LoadContourAsciiData has the reader derive its value.
    if (c_.APPLIED_TRANSFORM == kTransformMagnitude && r_.Z_TYPE != kTypeAsciiComplex)
        for (float& v : z)
            v = std::fabs(v);
    // Decibels come before factor and offset: in a logarithm of scaled values the factor would
    // turn into a shift.
    ApplyDecibel(c_.APPLIED_TRANSFORM, z);
    std::vector<float>* arrays[3] = {&c_.X_VALUES, &c_.Y_VALUES, &c_.Z_VALUES};
    for (int axis = kX; axis <= kZ; ++axis) {
        const double factor = EffectiveFactor(c_, axis);
        for (float& v : Values(*arrays[axis], n))
            v = static_cast<float>(v * factor + r_.OFFSET[axis]);
        c_.APPLIED_FACTOR[axis] = factor;
        c_.APPLIED_OFFSET[axis] = r_.OFFSET[axis];
    }
    c_.HAS_DATA = 1;
    return 0;
}

// Factor and offset changes on the values in memory; false when an applied factor of 0
// leaves nothing to scale from.
bool RescaleInPlace(Contour& c)
{
    const std::int64_t n = PointsOf(c);
    std::vector<float>* arrays[3] = {&c.X_VALUES, &c.Y_VALUES, &c.Z_VALUES};
    auto rescale = [&](int axis) {
        const double factor = EffectiveFactor(c, axis);
        // When both changes are within tolerance the values are not touched, which spares them
        // another rounding.
        if (std::fabs(factor - c.APPLIED_FACTOR[axis]) <= kTolerance &&
            std::fabs(c.record.OFFSET[axis] - c.APPLIED_OFFSET[axis]) <= kTolerance)
            return;
        // Takes off the old offset, then swaps the factors in one step. A raw 3 loaded with factor
        // 2 and offset 1 is 7; with factor 4 and offset 0 it becomes (7 − 1) · 2 + 0 = 12, which
        // is 3 · 4.
        const double ratio = factor / c.APPLIED_FACTOR[axis];
        for (float& v : Values(*arrays[axis], n))
            v = static_cast<float>((v - c.APPLIED_OFFSET[axis]) * ratio + c.record.OFFSET[axis]);
        c.APPLIED_FACTOR[axis] = factor;
        c.APPLIED_OFFSET[axis] = c.record.OFFSET[axis];
    };
    // All three factors are checked before any value changes, so a false return leaves the arrays
    // and the applied settings as they were.
    for (int axis = kX; axis <= kZ; ++axis)
        if (std::fabs(c.APPLIED_FACTOR[axis]) <= kTolerance)
            return false;
    rescale(kX);
    rescale(kY);
    int t = ZTransform(c);
    if (t >= kTransformRotation)
        t -= kTransformRotation;
    const std::span<float> z = Values(c.Z_VALUES, n);
    if (t == kTransformMagnitude && c.APPLIED_TRANSFORM != kTransformMagnitude) {
        for (float& v : z)
            v = std::fabs(v);
        c.APPLIED_TRANSFORM = static_cast<std::int16_t>(t);
    } else if (IsDecibelTransform(t) && t != c.APPLIED_TRANSFORM) {
        ApplyDecibel(t, z);
        c.APPLIED_TRANSFORM = static_cast<std::int16_t>(t);
    }
    rescale(kZ);
    return true;
}

// Converts in place. One status covers the whole span, so there is a single warning however many
// values are affected.
void LogConvert(std::span<float> values, const LogWarnings& warnings, LoadLog& log)
{
    int status = kLogClean;
    ApplyLogRule(values, status);
    if (status == kLogHadZero)
        log.Write(kPlainLine, warnings.zero);
    else if (status == kLogHadNegative)
        log.Write(kPlainLine, warnings.negative);
}

// The first value sets both ends, so no artificial start value can enter the range. Callers must
// test found and supply their own limits when nothing was taken.
struct Range {
    float low = 0.0F; // meaningful once found
    float high = 0.0F;
    bool found = false;
    void Take(float v)
    {
        if (!found) {
            low = high = v;
            found = true;
        } else {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
};

// Both ends count as inside and the limits may come in either order: 3 lies within 5 and 1, as on
// a reversed axis.
bool Within(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

} // namespace

// Fits three coordinates into the reader's slots: z takes the y slot, x the x slot and y the error
// slot. FullLoad expects POINT_COUNT to be filled in when the result is kAsciiCounted.
int LoadContourAsciiData(Contour& contour, LoadLog& log)
{
    ContourRecord& r = contour.record;
    const std::string z_path = DataFilePath(r.Z_DIRECTORY, r.Z_FILE);
    const std::string xy_path = DataFilePath(r.XY_DIRECTORY, r.XY_FILE);
    CopyToField(contour.PATHS[0], z_path);
    CopyToField(contour.PATHS[1], xy_path);
    CopyToField(contour.PATHS[2], z_path);
    CopyToField(contour.PATHS[3], xy_path);
    // In a table FIRST_RECORD is the column number. At INT32_MAX it stays as it is, because adding
    // 1 would overflow.
    auto next_column = [](std::int32_t column) { return column < INT32_MAX ? column + 1 : column; };
    // The imaginary part alone is read straight into z from the following column: column 4 when
    // FIRST_RECORD is 3.
    const bool imaginary_only = r.Z_TYPE == kTypeAsciiComplex && r.TRANSFORM[kZ] == kTransformImaginary;
    AsciiRequest request;
    request.slots[kSlotY] = {z_path, contour.Z_VALUES,
                             imaginary_only ? next_column(r.FIRST_RECORD[kZ]) : r.FIRST_RECORD[kZ],
                             r.FIRST_ELEMENT[kZ]};
    request.slots[kSlotX] = {xy_path, contour.X_VALUES, r.FIRST_RECORD[kX], r.FIRST_ELEMENT[kX]};
    request.slots[kSlotError] = {xy_path, contour.Y_VALUES, r.FIRST_RECORD[kY], r.FIRST_ELEMENT[kY]};
    request.slots[kSlotImaginary] = {z_path, {}, next_column(r.FIRST_RECORD[kZ]), r.FIRST_ELEMENT[kZ]};
    request.interval = 1;
    request.transform = r.TRANSFORM[kZ];
    request.angle = r.FACTOR[kZ];
    request.y_ascii = IsAsciiYType(r.Z_TYPE);
    request.x_ascii = request.error_ascii = r.XY_TYPE == kTypeAsciiReal;
    request.complex_derived = r.Z_TYPE == kTypeAsciiComplex && r.TRANSFORM[kZ] >= kTransformMagnitude;
    const int result = ReadAsciiData(request, r.POINT_COUNT, log);
    // The error slot carries the y coordinates here, and there is no contour without them, so its
    // failure fails the whole load.
    return result == kAsciiErrorBarsFailed ? kAsciiFailed : result;
}

// HAS_DATA 0 returns 1 at once with nothing read. Values are corrected in memory only if RELOAD is
// clear and the last load succeeded; if RescaleInPlace declines, the full load follows.
int QUENDAL_LOAD_CONTOUR_DATA(Contour& contour, LoadLog& log)
{
    if (contour.HAS_DATA == 0)
        return 1;
    if (!contour.RELOAD && contour.HAS_DATA == 1 && RescaleInPlace(contour))
        return 0;
    contour.RELOAD = 1; // a full load sizes the arrays anew
    ContourLoader loader(contour, log);
    return loader.FullLoad();
}

// The order of the steps matters: the z limits decide whether z is logarithmic before the load,
// and the window must be final before the z range is sought. A return of kDrawNothing leaves
// data_changed set, so the next call goes through the scaling again.
int PrepareContourScaling(ContourPlot& plot, int autoscale)
{
    Contour& c = plot.contour;
    ZLegendRecord& z = plot.z_legend.record;
    LoadLog& log = plot.log;
    int a = autoscale;
    if (plot.data_changed) {
        std::copy(std::begin(plot.coordinate_system.PLOT_RANGE), std::end(plot.coordinate_system.PLOT_RANGE),
                  c.PLOT_WINDOW);
        c.Z_LOG = z.Z_LOG;
        c.Z_RANGE[0] = plot.z_legend.Z_RANGE[0] = z.Z_MIN;
        c.Z_RANGE[1] = plot.z_legend.Z_RANGE[1] = z.Z_MAX;
        if (z.Z_MIN == z.Z_MAX || IsAutomaticLimit(z.Z_MIN) || IsAutomaticLimit(z.Z_MAX)) {
            // The 10 sits on top of the axis digit: 3 becomes 13, where a % 10 still gives 3 and a
            // > 9 asks for the z range. A 13 from the caller becomes 23 and reads the same.
            a += 10;
        } else if (z.Z_LOG) {
            // Limits of 0 or below have no logarithm. The setting is switched off before the load,
            // so the z values stay linear too.
            if (z.Z_MIN <= 0.0F || z.Z_MAX <= 0.0F) {
                log.Write(kErrorLine, kZLogLimits);
                z.Z_LOG = 0;
                c.Z_LOG = 0;
            } else {
                // The limits move to the scale of the converted values: 1 and 1000 become 0 and 3.
                // Z_MIN and Z_MAX stay linear and the range starts from them each time, so
                // logarithms do not pile up.
                for (int i = 0; i < 2; ++i)
                    c.Z_RANGE[i] = plot.z_legend.Z_RANGE[i] = std::log10(c.Z_RANGE[i]);
            }
        }
    }
    const bool polar = PlotKindOf(plot.plot_kind) == kPlotPolarContour;
    if (c.NeedsLoading() || (plot.data_changed && !plot.new_file_flag)) {
        if (QUENDAL_LOAD_CONTOUR_DATA(c, log) != 0)
            return kDrawNothing;
        // Keeps the tens: 21 gives 2. BuildContourGrid expands points into cells for 1 to 3.
        c.INTERPOLATION = static_cast<std::int16_t>(z.GRID_INTERPOLATION / 10);
        // RELOAD is still set after a full load; an in-place update leaves it clear.
        if (c.HAS_DATA == 1 && c.RELOAD) {
            const std::int64_t n = PointsOf(c);
            // 1 makes x logarithmic, 2 makes y logarithmic, 3 both. Logarithms are taken only on
            // freshly read values, as a second pass would take them twice.
            const int scaling = plot.coordinate_system.record.AXIS_SCALING;
            if (!polar && (scaling == 2 || scaling == 3))
                LogConvert(Values(c.Y_VALUES, n), {kYZero.c_str(), kYNegative.c_str()}, log);
            if (!polar && (scaling == 1 || scaling == 3))
                LogConvert(Values(c.X_VALUES, n), {kXZero.c_str(), kXNegative.c_str()}, log);
            if (z.Z_LOG)
                LogConvert(Values(c.Z_VALUES, n), {kZZero.c_str(), kZNegative.c_str()}, log);
            plot.new_file_flag = 0;
            c.RELOAD = 0;
        }
    }
    if (a == 0 || c.HAS_DATA != 1 || !plot.data_changed) {
        plot.data_changed = 0;
        return 0;
    }

    // The shortest array bounds the loops below, which index all three without further checks.
    const std::int64_t n = std::min<std::int64_t>({PointsOf(c), static_cast<std::int64_t>(c.X_VALUES.size()),
                                                   static_cast<std::int64_t>(c.Y_VALUES.size()),
                                                   static_cast<std::int64_t>(c.Z_VALUES.size())});
    const float* x = c.X_VALUES.data();
    const float* y = c.Y_VALUES.data();
    const float* zv = c.Z_VALUES.data();
    float* window = c.PLOT_WINDOW;
    const int axes = a % 10;
    Range xr, yr;
    for (std::int64_t i = 0; i < n; ++i) {
        // Scaling both axes takes every point; scaling one takes only points inside the limits of
        // the other. With y fixed to 0 and 10, the point (50, 12) does not stretch x.
        if (axes == 3) {
            xr.Take(x[i]);
            yr.Take(y[i]);
        } else if (axes == 1) {
            if (polar || Within(y[i], window[2], window[3]))
                xr.Take(x[i]);
        } else if (axes == 2 && !polar && Within(x[i], window[0], window[1])) {
            yr.Take(y[i]);
        }
    }
    // When no point qualified, 0 and 1 serve as the data limits.
    float x_low = xr.found ? xr.low : 0.0F, x_high = xr.found ? xr.high : 1.0F;
    float y_low = yr.found ? yr.low : 0.0F, y_high = yr.found ? yr.high : 1.0F;
    if (polar)
        x_low = 0.0F; // the radius starts at the centre
    float* range = plot.coordinate_system.PLOT_RANGE;
    if (axes == 1 || axes == 3) {
        TakeAutomaticLimits(window[0], window[1], x_low, x_high);
        range[0] = window[0];
        range[1] = window[1];
        if (std::fabs(window[1] - window[0]) < kTolerance) {
            log.Write(kErrorLine, kXNearlyEqual);
            return kDrawNothing;
        }
    }
    // The angle range of a polar plot is not autoscaled.
    if (!polar && (axes == 2 || axes == 3)) {
        TakeAutomaticLimits(window[2], window[3], y_low, y_high);
        range[2] = window[2];
        range[3] = window[3];
        if (std::fabs(window[3] - window[2]) < kTolerance) {
            log.Write(kErrorLine, kYNearlyEqual);
            return kDrawNothing;
        }
    }
    if (a > 9) {
        Range zr;
        for (std::int64_t i = 0; i < n; ++i) {
            // For polar axes only the radius is tested, up to the window's end; the angle does not
            // matter.
            const bool inside = polar ? Within(x[i], 0.0F, window[1])
                                      : Within(x[i], window[0], window[1]) && Within(y[i], window[2], window[3]);
            if (inside)
                zr.Take(zv[i]);
        }
        TakeAutomaticLimits(c.Z_RANGE[0], c.Z_RANGE[1], zr.found ? zr.low : 0.0F, zr.found ? zr.high : 1.0F);
        plot.z_legend.Z_RANGE[0] = c.Z_RANGE[0];
        plot.z_legend.Z_RANGE[1] = c.Z_RANGE[1];
        if (std::fabs(c.Z_RANGE[1] - c.Z_RANGE[0]) < kTolerance) {
            log.Write(kErrorLine, kZNearlyEqual);
            return kDrawNothing;
        }
    }
    plot.data_changed = 0;
    return 0;
}
