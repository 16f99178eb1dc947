// The contour: record layout, defaults, page exchange with its reload decisions, phase rotation
// and the value arrays.
#include "quendal/engine/model/contour.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "quendal/engine/model/data_type.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/model/transform_rules.h"
#include "quendal/engine/model/fresh_array.h"

// Holds the contour's settings, exchanges them with the parameter file and the notebook pages, and
// decides which edits make the loaded values stale. The setters for files and data compare first,
// copy only their page's fields and raise RELOAD through MarkForReload. NeedsLoading hands that
// flag to the caller, and AllocateArrays resizes the value arrays only while it is set.
static_assert(kContourRecordSize == 1784);

namespace {

constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kZ = 2;

// DataPageDiffers applies this to the old factor, so changing a factor of 0 asks for a reload
// whatever the scaling.
bool NearZero(float factor) { return std::fabs(factor) <= 1e-6F; }

} // namespace

// The x, y, z arrays are stored one after the other, so FACTOR[2] lies at 540 + 8 = 548. A colour
// zone takes 12 bytes: the fifth starts at 1140 and ends at 1152, where POSITION begins.
template <typename Self, typename Io>
void ContourRecord::Fields(Self& r, Io& io)
{
    io.Text(0, r.Z_DIRECTORY);
    io.Text(255, r.Z_FILE);
    io.S32(512, r.POINT_COUNT);
    for (std::size_t i = 0; i < 3; ++i) {
        io.S32(516 + 4 * i, r.FIRST_RECORD[i]);
        io.S32(528 + 4 * i, r.FIRST_ELEMENT[i]);
        io.F32(540 + 4 * i, r.FACTOR[i]);
        io.F32(552 + 4 * i, r.OFFSET[i]);
    }
    io.S32(564, r.BLOCK_SIZE);
    io.Text(568, r.XY_DIRECTORY);
    io.Text(823, r.XY_FILE);
    io.S16(1078, r.XY_TYPE);
    io.S16(1080, r.Z_TYPE);
    for (std::size_t i = 0; i < 3; ++i)
        io.S16(1082 + 2 * i, r.TRANSFORM[i]);
    io.S16(1088, r.DISPLAY_MODE);
    for (std::size_t i = 0; i < 5; ++i) {
        io.F32(1092 + 12 * i, r.COLOUR_ZONES[i].Z_FROM);
        io.F32(1096 + 12 * i, r.COLOUR_ZONES[i].Z_TO);
        io.S32(1100 + 12 * i, r.COLOUR_ZONES[i].COLOURS);
        io.F32(1152 + 4 * i, r.POSITION[i]);
        io.F32(1172 + 4 * i, r.RED[i]);
        io.F32(1192 + 4 * i, r.GREEN[i]);
        io.F32(1212 + 4 * i, r.BLUE[i]);
    }
    io.S32(1232, r.COLOUR_CENTRE);
    io.F32(1236, r.COLOUR_CENTRE_VALUE);
    io.S32(1240, r.ZONES_RELATIVE);
    io.S32(1244, r.BORDER_LINES);
    io.S32(1248, r.CLIP_DATA);
    io.S16(1252, r.SYMBOL_INTERVAL);
    io.S16(1254, r.SYMBOL);
    io.F32(1256, r.SYMBOL_HEIGHT);
    io.S16(1260, r.SYMBOL_COLOUR);
    io.S32(1264, r.LEVELS_RELATIVE);
    io.Text(1268, r.LEVEL_DIRECTORY);
    io.Text(1523, r.LEVEL_FILE);
    io.S16(1778, r.LINE_STYLE);
    io.S16(1780, r.LINE_WIDTH);
    static_assert(1780 + 2 + 2 == kContourRecordSize); // two reserved bytes at the end
}

template struct record_fields::FieldTable<ContourRecord>;

// Negative sizes count as 0. All values are zeroed, also when the size stays the same.
void ValueGrid::Resize(int lines, int points)
{
    lines_ = lines < 0 ? 0 : lines;
    points_ = points < 0 ? 0 : points;
    const std::size_t count = static_cast<std::size_t>(lines_) * static_cast<std::size_t>(points_);
    if (values_.capacity() < count)
        ReserveFreshRoom(values_, count);
    values_.assign(count, 0.0);
    // The row pointers lead into values_, whose buffer may have moved, so they are rebuilt after
    // the assign. With 3 lines of 4 points, row 2 starts at element 8.
    rows_.resize(static_cast<std::size_t>(lines_));
    for (int i = 0; i < lines_; ++i)
        rows_[static_cast<std::size_t>(i)] = values_.data() + static_cast<std::size_t>(i) * points_;
}

void ValueGrid::Clear()
{
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<double>().swap(values_);
    std::vector<double*>().swap(rows_);
    lines_ = 0;
    points_ = 0;
}

Contour::Contour() = default;

// RELOAD and the value arrays are left alone; with HAS_DATA 0, MarkForReload has no effect.
void Contour::SetDefaults()
{
    HAS_DATA = 0;
    KEPT_TRANSFORM = 1;
    record = ContourRecord{};
}

int Contour::Read(std::FILE* file, int& plotKind)
{
    if (!record_fields::ReadRecord(file, record))
        return 1;
    // Set directly, not through MarkForReload, because a newly read record needs its data even
    // when HAS_DATA is 0.
    RELOAD = 1;
    // The sign of the mode is ignored: -9 gives 3, 8 gives 2.
    plotKind = std::abs(static_cast<int>(record.DISPLAY_MODE)) >= 9 ? 3 : 2;
    if (record.LINE_STYLE == 0)
        record.LINE_STYLE = 1;
    return 0;
}

int Contour::Write(std::FILE* file) const { return record_fields::WriteRecord(file, record); }

void Contour::GetFilesPage(ContourRecord& v) const
{
    ContourFilesFields::Copy(v, record);
    ContourCountField::Copy(v, record);
}

int Contour::FilesPageDiffers(const ContourRecord& v, int withCount) const
{
    // Without withCount a differing point count is no change, and SetFilesPage then keeps the
    // stored one.
    return ContourFilesFields::Differ(v, record) || (withCount && ContourCountField::Differ(v, record));
}

int Contour::SetFilesPage(const ContourRecord& v, int withCount)
{
    if (!FilesPageDiffers(v, withCount))
        return 0;
    ContourFilesFields::Copy(record, v);
    if (withCount)
        ContourCountField::Copy(record, v);
    MarkForReload();
    return 1;
}

void Contour::GetDataPage(ContourRecord& v) const
{
    ContourDataFields::Copy(v, record);
    ContourDataTypes::Copy(v, record);
}

// Only ever sets reload to 1, so the caller must start it at 0. The tests use the old factor and
// transform in the record, hence SetDataPage calls this before it copies.
int Contour::DataPageDiffers(const ContourRecord& v, int& reload, int scaling) const
{
    const ContourRecord& r = record;
    int differs = 0;
    auto axisChanged = [&](int axis) { return v.FACTOR[axis] != r.FACTOR[axis] || v.OFFSET[axis] != r.OFFSET[axis]; };
    if (axisChanged(kZ)) {
        differs = 1;
        if (scaling > 9 || NearZero(r.FACTOR[kZ]) || r.TRANSFORM[kZ] >= 10)
            reload = 1;
    }
    // Scaling 1 reloads for a change in x, 2 for one in y, 3 for either; otherwise the change is
    // only reported, unless the old factor is near zero or the old transform is 10 or more.
    if (axisChanged(kX)) {
        differs = 1;
        if (scaling == 1 || scaling == 3 || NearZero(r.FACTOR[kX]) || r.TRANSFORM[kX] >= 10)
            reload = 1;
    }
    if (axisChanged(kY)) {
        differs = 1;
        if (scaling > 1 || NearZero(r.FACTOR[kY]) || r.TRANSFORM[kY] >= 10)
            reload = 1;
    }
    if (v.TRANSFORM[kX] != r.TRANSFORM[kX] || v.TRANSFORM[kY] != r.TRANSFORM[kY]) {
        differs = 1;
        reload = 1;
    }
    if (v.TRANSFORM[kZ] != r.TRANSFORM[kZ]) {
        differs = 1;
        if (TransformChangeNeedsReload(r.Z_TYPE, r.TRANSFORM[kZ], v.TRANSFORM[kZ]))
            reload = 1;
    }
    return differs;
}

int Contour::SetDataPage(const ContourRecord& v, int scaling)
{
    int reload = 0;
    if (!DataPageDiffers(v, reload, scaling))
        return 0;
    ContourDataFields::Copy(record, v);
    // Tests the transform just copied. From 10 on, the reference for RotatePhase keeps its earlier
    // value although FACTOR has changed.
    if (record.TRANSFORM[kZ] < 10)
        ROTATION_REFERENCE = record.FACTOR[kZ];
    if (reload)
        MarkForReload();
    return 1;
}

void Contour::GetStyle1Page(ContourRecord& v) const { ContourStyle1Fields::Copy(v, record); }

// Style changes never ask for a reload. DISPLAY_MODE belongs to both style pages, so a page copy
// taken before the other page was stored carries the older mode.
int Contour::SetStyle1Page(const ContourRecord& v) { return ContourStyle1Fields::Set(record, v) ? 1 : 0; }

void Contour::GetStyle2Page(ContourRecord& v) const { ContourStyle2Fields::Copy(v, record); }

int Contour::SetStyle2Page(const ContourRecord& v) { return ContourStyle2Fields::Set(record, v) ? 1 : 0; }

// Acts on the z transform only. A change and the need to reload are separate results, so the
// return value says nothing about RELOAD.
int Contour::SetTransform(int code)
{
    int reload = 0;
    const int changed = ApplyTransformCode(code, record.Z_TYPE, record.TRANSFORM[kZ], KEPT_TRANSFORM, reload);
    if (reload)
        MarkForReload();
    return changed;
}

int Contour::RotatePhase(float angle)
{
    int reload = 0;
    const int result = RotatePhaseOf(angle, record.Z_TYPE, record.TRANSFORM[kZ], record.FACTOR[kZ], ROTATION_REFERENCE,
                                     SAVED_TRANSFORM, reload);
    if (reload)
        MarkForReload();
    return result;
}

// Not a pure query: with neither a data file nor shared memory as the source it clears HAS_DATA,
// and later page changes then leave RELOAD as it is.
int Contour::NeedsLoading()
{
    if (std::strcmp(record.Z_FILE, kNoDataFile) != 0 || record.Z_TYPE == kTypeSharedMemory)
        return RELOAD;
    HAS_DATA = 0;
    return 0;
}

bool Contour::AllocateArrays()
{
    // Without a pending reload the arrays keep their loaded values.
    if (!RELOAD)
        return true;
    // The count may be negative; only its size matters, so -100 gives arrays of 101. Widening
    // before abs keeps the smallest 32-bit value from overflowing.
    const std::int64_t count = std::abs(static_cast<std::int64_t>(record.POINT_COUNT));
    const std::int64_t length = count + 1;
    const bool ok = count <= kMaxPointCount && ResizeValues(X_VALUES, length) && ResizeValues(Y_VALUES, length) &&
                    ResizeValues(Z_VALUES, length);
    // All or nothing: if one array fails, the other two are released as well.
    if (!ok) {
        ReleaseValues(X_VALUES);
        ReleaseValues(Y_VALUES);
        ReleaseValues(Z_VALUES);
    }
    ARRAYS_ALLOCATED = ok ? 1 : 0;
    return ok;
}

// The initial HAS_DATA of -1 counts as data here; only 0 blocks the reload.
void Contour::MarkForReload()
{
    if (HAS_DATA != 0)
        RELOAD = 1;
}
