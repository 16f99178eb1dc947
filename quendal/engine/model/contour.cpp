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
#include "platform/os2/large_pages.h"

using record_fields::CopyText;
using record_fields::TextsDiffer;

static_assert(kContourRecordSize == 1784);

namespace {

constexpr std::size_t kNameLimit = 254;
constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kZ = 2;

bool NearZero(float factor) { return std::fabs(factor) <= 1e-6F; }

bool ZonesDiffer(const ColourZone (&a)[5], const ColourZone (&b)[5])
{
    for (std::size_t i = 0; i < 5; ++i)
        if (a[i].Z_FROM != b[i].Z_FROM || a[i].Z_TO != b[i].Z_TO || a[i].COLOURS != b[i].COLOURS)
            return true;
    return false;
}

template <typename T, std::size_t N>
bool ArraysDiffer(const T (&a)[N], const T (&b)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (a[i] != b[i])
            return true;
    return false;
}

template <typename T, std::size_t N>
void CopyArray(T (&to)[N], const T (&from)[N])
{
    std::memcpy(to, from, sizeof(to));
}

// One copy for both directions between the record and a page image (the same field names).
template <typename To, typename From>
void CopyFilesFields(To& to, const From& from, bool withCount)
{
    CopyText(to.Z_DIRECTORY, from.Z_DIRECTORY);
    CopyText(to.Z_FILE, from.Z_FILE);
    CopyText(to.XY_DIRECTORY, from.XY_DIRECTORY);
    CopyText(to.XY_FILE, from.XY_FILE);
    if (withCount)
        to.POINT_COUNT = from.POINT_COUNT;
    CopyArray(to.FIRST_RECORD, from.FIRST_RECORD);
    CopyArray(to.FIRST_ELEMENT, from.FIRST_ELEMENT);
    to.BLOCK_SIZE = from.BLOCK_SIZE;
    to.XY_TYPE = from.XY_TYPE;
    to.Z_TYPE = from.Z_TYPE;
}

template <typename To, typename From>
void CopyStyle2Fields(To& to, const From& from)
{
    to.DISPLAY_MODE = from.DISPLAY_MODE;
    to.BORDER_LINES = from.BORDER_LINES;
    CopyArray(to.COLOUR_ZONES, from.COLOUR_ZONES);
    CopyArray(to.POSITION, from.POSITION);
    CopyArray(to.RED, from.RED);
    CopyArray(to.GREEN, from.GREEN);
    CopyArray(to.BLUE, from.BLUE);
    to.COLOUR_CENTRE = from.COLOUR_CENTRE;
    to.COLOUR_CENTRE_VALUE = from.COLOUR_CENTRE_VALUE;
    to.ZONES_RELATIVE = from.ZONES_RELATIVE;
}

} // namespace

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

void ValueGrid::Resize(int lines, int points)
{
    lines_ = lines < 0 ? 0 : lines;
    points_ = points < 0 ? 0 : points;
    const std::size_t count = static_cast<std::size_t>(lines_) * static_cast<std::size_t>(points_);
    if (values_.capacity() < count) {
        // A fresh array, so that its pages can be large ones before the zeros touch them.
        std::vector<double>().swap(values_);
        values_.reserve(count);
        AdviseLargePages(values_.data(), values_.capacity() * sizeof(double));
    }
    values_.assign(count, 0.0);
    rows_.resize(static_cast<std::size_t>(lines_));
    for (int i = 0; i < lines_; ++i)
        rows_[static_cast<std::size_t>(i)] = values_.data() + static_cast<std::size_t>(i) * points_;
}

void ValueGrid::Clear()
{
    std::vector<double>().swap(values_);
    std::vector<double*>().swap(rows_);
    lines_ = 0;
    points_ = 0;
}

Contour::Contour() = default;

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
    RELOAD = 1;
    plotKind = std::abs(static_cast<int>(record.DISPLAY_MODE)) >= 9 ? 3 : 2;
    if (record.LINE_STYLE == 0)
        record.LINE_STYLE = 1;
    return 0;
}

int Contour::Write(std::FILE* file) const { return record_fields::WriteRecord(file, record); }

void Contour::GetFilesPage(ContourFilesPageValues& v) const { CopyFilesFields(v, record, true); }

int Contour::FilesPageDiffers(const ContourFilesPageValues& v, int withCount) const
{
    const ContourRecord& r = record;
    return TextsDiffer(v.Z_DIRECTORY, r.Z_DIRECTORY, kNameLimit) || TextsDiffer(v.Z_FILE, r.Z_FILE, kNameLimit) ||
           TextsDiffer(v.XY_DIRECTORY, r.XY_DIRECTORY, kNameLimit) || TextsDiffer(v.XY_FILE, r.XY_FILE, kNameLimit) ||
           (withCount && v.POINT_COUNT != r.POINT_COUNT) || ArraysDiffer(v.FIRST_RECORD, r.FIRST_RECORD) ||
           ArraysDiffer(v.FIRST_ELEMENT, r.FIRST_ELEMENT) || v.BLOCK_SIZE != r.BLOCK_SIZE || v.Z_TYPE != r.Z_TYPE ||
           v.XY_TYPE != r.XY_TYPE;
}

int Contour::SetFilesPage(const ContourFilesPageValues& v, int withCount)
{
    if (!FilesPageDiffers(v, withCount))
        return 0;
    CopyFilesFields(record, v, withCount != 0);
    MarkForReload();
    return 1;
}

void Contour::GetDataPage(ContourDataPageValues& v) const
{
    CopyArray(v.FACTOR, record.FACTOR);
    CopyArray(v.OFFSET, record.OFFSET);
    CopyArray(v.TRANSFORM, record.TRANSFORM);
    v.XY_TYPE = record.XY_TYPE;
    v.Z_TYPE = record.Z_TYPE;
}

int Contour::DataPageDiffers(const ContourDataPageValues& v, int& reload, int scaling) const
{
    const ContourRecord& r = record;
    int differs = 0;
    auto axisChanged = [&](int axis) { return v.FACTOR[axis] != r.FACTOR[axis] || v.OFFSET[axis] != r.OFFSET[axis]; };
    if (axisChanged(kZ)) {
        differs = 1;
        if (scaling > 9 || NearZero(r.FACTOR[kZ]) || r.TRANSFORM[kZ] >= 10)
            reload = 1;
    }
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

int Contour::SetDataPage(const ContourDataPageValues& v, int scaling)
{
    int reload = 0;
    if (!DataPageDiffers(v, reload, scaling))
        return 0;
    CopyArray(record.FACTOR, v.FACTOR);
    CopyArray(record.OFFSET, v.OFFSET);
    CopyArray(record.TRANSFORM, v.TRANSFORM);
    if (record.TRANSFORM[kZ] < 10)
        ROTATION_REFERENCE = record.FACTOR[kZ];
    if (reload)
        MarkForReload();
    return 1;
}

void Contour::GetStyle1Page(ContourStyle1PageValues& v) const
{
    record_fields::CopyShared<ContourStyle1PageValues>(v, record);
}

int Contour::Style1PageDiffers(const ContourStyle1PageValues& v) const
{
    return record_fields::SharedDiffer<ContourStyle1PageValues>(v, record);
}

int Contour::SetStyle1Page(const ContourStyle1PageValues& v)
{
    if (!Style1PageDiffers(v))
        return 0;
    record_fields::CopyShared<ContourStyle1PageValues>(record, v);
    return 1;
}

void Contour::GetStyle2Page(ContourStyle2PageValues& v) const { CopyStyle2Fields(v, record); }

int Contour::Style2PageDiffers(const ContourStyle2PageValues& v) const
{
    const ContourRecord& r = record;
    return v.DISPLAY_MODE != r.DISPLAY_MODE || v.BORDER_LINES != r.BORDER_LINES ||
           ZonesDiffer(v.COLOUR_ZONES, r.COLOUR_ZONES) || ArraysDiffer(v.POSITION, r.POSITION) ||
           ArraysDiffer(v.RED, r.RED) || ArraysDiffer(v.GREEN, r.GREEN) || ArraysDiffer(v.BLUE, r.BLUE) ||
           v.COLOUR_CENTRE != r.COLOUR_CENTRE || v.COLOUR_CENTRE_VALUE != r.COLOUR_CENTRE_VALUE ||
           v.ZONES_RELATIVE != r.ZONES_RELATIVE;
}

int Contour::SetStyle2Page(const ContourStyle2PageValues& v)
{
    if (!Style2PageDiffers(v))
        return 0;
    CopyStyle2Fields(record, v);
    return 1;
}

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

int Contour::NeedsLoading()
{
    if (std::strcmp(record.Z_FILE, kNoDataFile) != 0 || record.Z_TYPE == kTypeSharedMemory)
        return RELOAD;
    HAS_DATA = 0;
    return 0;
}

bool Contour::AllocateArrays()
{
    if (!RELOAD)
        return true;
    const std::int64_t count = std::abs(static_cast<std::int64_t>(record.POINT_COUNT));
    const std::int64_t length = count + 1;
    const bool ok = count <= kMaxPointCount && ResizeValues(X_VALUES, length) && ResizeValues(Y_VALUES, length) &&
                    ResizeValues(Z_VALUES, length);
    if (!ok) {
        ReleaseValues(X_VALUES);
        ReleaseValues(Y_VALUES);
        ReleaseValues(Z_VALUES);
    }
    ARRAYS_ALLOCATED = ok ? 1 : 0;
    return ok;
}

void Contour::MarkForReload()
{
    if (HAS_DATA != 0)
        RELOAD = 1;
}
