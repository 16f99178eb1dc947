// A graph: record layout, defaults, page exchange with its reload decisions, phase rotation,
// legend text and the data arrays.
#include "quendal/engine/model/graph.h"

#include "quendal/engine/model/data_type.h"
#include "quendal/engine/model/transform_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using record_fields::CopyText;
using record_fields::TextsDiffer;

// Describes one curve by a file record and owns the value arrays loaded for it. The pages edit a
// copy of the record: a getter fills it, a differ test compares it with the stored record and the
// setter copies it back. Changes that the values in memory cannot serve go through MarkForReload,
// which the setters call after deciding. NeedsLoading and AllocateArrays act on the RELOAD flag,
// so a style or scale change that needs no new data leaves the arrays alone.
static_assert(kGraphDescriptorSize == 1728);

namespace {

constexpr std::size_t kNameLimit = 254; // characters compared and copied of a 255-byte name
// Leaves the last byte of the 100-byte legend text for the terminator.
constexpr std::size_t kLegendLimit = 99;

// The three tables have different lengths, so the combination of colour, symbol and line style
// repeats much later than each table does. Graph number 17 takes entry 1 for the colour (12),
// entry 0 for the symbol (12) and entry 1 for the line style (8).
constexpr std::int16_t kColourByNumber[16] = {9, 12, 10, 15, 14, 3, 4, 2, 1, 5, 6, 7, 13, 8, 11, 0};
constexpr std::int16_t kSymbolByNumber[17] = {12, 1, 11, 0, 14, 5, 13, 2, 15, 6, 3, 7, 4, 8, 9, 10, 16};
constexpr std::int16_t kLineStyleByNumber[8] = {1, 8, 2, 7, 3, 4, 5, 6};

// Values multiplied by a factor this small cannot be recovered by dividing, which is why a change
// away from it asks for a reload.
bool NearZero(float factor) { return std::fabs(factor) <= 1e-6F; }

// Keeps the sign of the type, which a plain addition would not: 2 becomes 12 and -6 becomes -16.
std::int16_t AddTenInMagnitude(std::int16_t type)
{
    return static_cast<std::int16_t>(type < 0 ? type - kXTypeRotation : type + kXTypeRotation);
}

} // namespace

// The name pairs end at 510, 1042 and 1570, so two bytes after each pair belong to no field and
// the next 4-byte value starts on a multiple of four.
template <typename Self, typename Io>
void GraphDescriptor::Fields(Self& r, Io& io)
{
    io.Text(0, r.Y_DIRECTORY);
    io.Text(255, r.Y_FILE);
    io.F32(512, r.Y_FACTOR);
    io.F32(516, r.Y_OFFSET);
    io.S32(520, r.Y_FIRST_RECORD);
    io.S32(524, r.POINT_COUNT);
    io.S32(528, r.Y_FIRST_ELEMENT);
    io.Text(532, r.X_DIRECTORY);
    io.Text(787, r.X_FILE);
    io.F32(1044, r.X_FACTOR);
    io.F32(1048, r.X_OFFSET);
    io.S32(1052, r.X_FIRST_RECORD);
    io.S32(1056, r.X_FIRST_ELEMENT);
    io.Text(1060, r.ERROR_DIRECTORY);
    io.Text(1315, r.ERROR_FILE);
    io.F32(1572, r.ERROR_FACTOR);
    io.F32(1576, r.ERROR_OFFSET);
    io.S32(1580, r.ERROR_FIRST_RECORD);
    io.S32(1584, r.ERROR_FIRST_ELEMENT);
    io.S32(1588, r.BLOCK_SIZE);
    io.Text(1592, r.LEGEND_TEXT);
    io.S16(1692, r.PLOT_TYPE);
    io.S16(1694, r.X_TYPE);
    io.S16(1696, r.Y_TYPE);
    io.S16(1698, r.TRANSFORM);
    io.F32(1700, r.X_START);
    io.F32(1704, r.X_END);
    io.S16(1708, r.ERROR_BARS);
    io.S16(1710, r.ERROR_COLOUR);
    io.S16(1712, r.COLOUR);
    io.S16(1714, r.BAR_CHART);
    io.S16(1716, r.STEP);
    io.S16(1718, r.SYMBOL);
    io.F32(1720, r.SYMBOL_HEIGHT);
    io.S16(1724, r.LINE_STYLE);
    io.S16(1726, r.LINE_WIDTH);
    static_assert(1726 + 2 == kGraphDescriptorSize);
}

template struct record_fields::FieldTable<GraphDescriptor>;

Graph::Graph() = default;

void Graph::SetDefaults(bool varyColour, bool varySymbol, bool varyLineStyle, int number)
{
    HAS_DATA = 0;
    NUMBER = static_cast<std::int16_t>(number);
    record = GraphDescriptor{};
    KEPT_TRANSFORM = 1;
    OLD_LEGEND_TEXT[0] = '\0';
    // The remainder of a negative number would be a negative index, so such numbers use entry 0,
    // while NUMBER keeps the value as given.
    const int n = number < 0 ? 0 : number;
    if (varyColour)
        record.COLOUR = kColourByNumber[n % 16];
    if (varySymbol)
        record.SYMBOL = kSymbolByNumber[n % 17];
    if (varyLineStyle)
        record.LINE_STYLE = kLineStyleByNumber[n % 8];
}

int Graph::Write(std::FILE* file) const { return record_fields::WriteRecord(file, record); }

void Graph::GetFilesPage(GraphDescriptor& v) const
{
    GraphFilesFields::Copy(v, record);
    GraphErrorStartFields::Copy(v, record);
    GraphCountField::Copy(v, record);
    // These fields are for display: SetFilesPage does not copy them back.
    GraphFilesShown::Copy(v, record);
}

int Graph::FilesPageDiffers(const GraphDescriptor& v, int withCount) const
{
    // Error start values count as a change only while error bars are on, and the point count only
    // when withCount is set. Once something else differs, SetFilesPage stores the error start
    // values as well.
    return GraphFilesFields::Differ(v, record) ||
           (record.ERROR_BARS != 0 && GraphErrorStartFields::Differ(v, record)) ||
           (withCount && GraphCountField::Differ(v, record));
}

int Graph::SetFilesPage(const GraphDescriptor& v, int withCount)
{
    if (!FilesPageDiffers(v, withCount))
        return 0;
    GraphFilesFields::Copy(record, v);
    GraphErrorStartFields::Copy(record, v);
    if (withCount)
        GraphCountField::Copy(record, v);
    MarkForReload();
    return 1;
}

void Graph::GetDataPage(GraphDescriptor& v) const
{
    GraphDataFields::Copy(v, record);
    GraphDataShown::Copy(v, record);
}

// reload is only ever raised here, never cleared, so the caller must set it to 0 first.
int Graph::DataPageDiffers(const GraphDescriptor& v, int& reload, int axisScaling) const
{
    const GraphDescriptor& r = record;
    int differs = 0;
    if (v.Y_FACTOR != r.Y_FACTOR || v.Y_OFFSET != r.Y_OFFSET) {
        differs = 1;
        // With a transform of 10 or more, Y_FACTOR is a rotation angle and not a scale, so a new
        // value needs the complex data again. On a log y axis the new scale or offset also needs a
        // reload.
        if (axisScaling == 2 || axisScaling == 3 || NearZero(r.Y_FACTOR) || r.TRANSFORM >= 10)
            reload = 1;
    }
    if (v.X_FACTOR != r.X_FACTOR || v.X_OFFSET != r.X_OFFSET) {
        differs = 1;
        if (axisScaling == 1 || axisScaling == 3 || NearZero(r.X_FACTOR) || std::abs(r.X_TYPE) >= kXTypeRotation)
            reload = 1;
    }
    if (r.ERROR_BARS != 0 && (v.ERROR_FACTOR != r.ERROR_FACTOR || v.ERROR_OFFSET != r.ERROR_OFFSET)) {
        differs = 1;
        if (NearZero(r.ERROR_FACTOR))
            reload = 1;
    }
    if (v.X_TYPE != r.X_TYPE) {
        differs = 1;
        reload = 1;
    }
    if (v.TRANSFORM != r.TRANSFORM) {
        differs = 1;
        if (TransformChangeNeedsReload(r.Y_TYPE, r.TRANSFORM, v.TRANSFORM))
            reload = 1;
    }
    // A new x range counts as a change but does not ask for a reload by itself.
    if (v.X_START != r.X_START || v.X_END != r.X_END)
        differs = 1;
    return differs;
}

int Graph::SetDataPage(const GraphDescriptor& v, int axisScaling)
{
    int reload = 0;
    // The decision compares the page with the old record, so it has to be made before the copy
    // below overwrites it.
    if (!DataPageDiffers(v, reload, axisScaling))
        return 0;
    GraphDataFields::Copy(record, v);
    // Below 10 Y_FACTOR is a true scale and becomes the reference handed to RotatePhase. From 10
    // on it is an angle and must not replace that reference.
    if (record.TRANSFORM < 10)
        ROTATION_REFERENCE = record.Y_FACTOR;
    if (reload)
        MarkForReload();
    return 1;
}

void Graph::GetStylePage(GraphDescriptor& v) const
{
    GraphStyleFields::Copy(v, record);
    GraphStyleShown::Copy(v, record);
}

int Graph::StylePageDiffers(const GraphDescriptor& v, int& reload) const
{
    const GraphDescriptor& r = record;
    if (!GraphStyleFields::Differ(v, r))
        return 0;
    // STEP is compared with its sign (0 counts as 1): a step below the loaded one needs values
    // that were never read, and every negative step (symbols alone) reads the data again.
    const int step = v.STEP == 0 ? 1 : v.STEP;
    // With a loaded step of 4, a new step of 8 can use the values in memory, while 2 or -4 reads
    // again. Error bars are included because AllocateArrays makes room for error values only
    // during a reload.
    if (v.ERROR_BARS != r.ERROR_BARS || v.BAR_CHART != r.BAR_CHART || step < LOADED_STEP)
        reload = 1;
    return 1;
}

int Graph::SetStylePage(const GraphDescriptor& v)
{
    int reload = 0;
    if (!StylePageDiffers(v, reload))
        return 0;
    GraphStyleFields::Copy(record, v);
    if (reload)
        MarkForReload();
    return 1;
}

int Graph::SetLegendText(const char* text)
{
    if (!TextsDiffer(text, record.LEGEND_TEXT, kLegendLimit))
        return 0;
    CopyText(record.LEGEND_TEXT, text);
    return 1;
}

int Graph::SetAutoLegendText()
{
    std::string name;
    for (std::size_t i = 0; i < 29 && i < kNameLimit; ++i) {
        const auto c = static_cast<unsigned char>(record.Y_FILE[i]);
        // Ends at the terminator, a blank or a control character. The unsigned type keeps
        // characters above 127 from looking negative and ending the name early.
        if (c <= 32)
            break;
        name.push_back(static_cast<char>(c));
    }
    char suffix[32];
    std::snprintf(suffix, sizeof(suffix), record.Y_TYPE < kTypeAsciiReal ? ", Blk.%d" : ", Sp.%d",
                  record.Y_FIRST_RECORD);
    // At most 29 characters of name and 10 of suffix fit well within the legend text. A file
    // run1.dat of type 0 with first record 3 gives "run1.dat, Blk.3".
    name.append(suffix, std::min<std::size_t>(std::strlen(suffix), 10));
    if (!TextsDiffer(name.c_str(), record.LEGEND_TEXT, kLegendLimit))
        return 0;
    // The previous text must be saved before it is overwritten, and only on a real change, or a
    // repeated call would replace it with the automatic text.
    CopyText(OLD_LEGEND_TEXT, record.LEGEND_TEXT);
    CopyText(record.LEGEND_TEXT, name.c_str());
    return 1;
}

int Graph::SetTransform(int code)
{
    int reload = 0;
    const int changed = ApplyTransformCode(code, record.Y_TYPE, record.TRANSFORM, KEPT_TRANSFORM, reload);
    if (reload)
        MarkForReload();
    return changed;
}

// The axis is 0 for x, 1 for y and 2 for the error values. For x the code is a data type, for y a
// transform code, and for the errors it is ignored. With degrees set, factor is a rotation angle.
// Returns 1 when something was changed.
int Graph::SetScaling(int axis, float factor, float offset, int axisScaling, int code, int degrees)
{
    GraphDescriptor& r = record;
    switch (axis) {
    case 0: {
        if (factor == r.X_FACTOR && offset == r.X_OFFSET) {
            if (r.X_TYPE == code)
                return 0;
            r.X_TYPE = static_cast<std::int16_t>(code);
            MarkForReload();
            return 1;
        }
        if (degrees) {
            const int magnitude = std::abs(r.X_TYPE);
            if (magnitude == kTypeComplex64 || magnitude == kTypeComplex128)
                r.X_TYPE = AddTenInMagnitude(r.X_TYPE);
            // The angle is stored only for a rotating type; for other types the factor is dropped,
            // though the offset below is still taken.
            if (std::abs(r.X_TYPE) > kXTypeRotation) {
                r.X_FACTOR = factor;
                MarkForReload();
            }
        } else {
            r.X_FACTOR = factor;
        }
        r.X_OFFSET = offset;
        if (axisScaling == 1 || axisScaling == 3)
            MarkForReload();
        if (r.X_TYPE != code) {
            r.X_TYPE = static_cast<std::int16_t>(code);
            MarkForReload();
        }
        return 1;
    }
    case 1: {
        // Runs first because the degrees branch below tests the transform this call leaves behind,
        // and its result must be returned even when factor and offset are unchanged.
        const int transformChanged = SetTransform(code);
        if (factor == r.Y_FACTOR && offset == r.Y_OFFSET)
            return transformChanged;
        bool angleStored = false;
        if (degrees) {
            // Ten marks a rotated transform, so 1 becomes 11. Real data types have no phase: their
            // transform stays below 10 and the angle is not stored.
            if (IsComplexDataType(r.Y_TYPE) && r.TRANSFORM < 10)
                r.TRANSFORM = static_cast<std::int16_t>(r.TRANSFORM + 10);
            if (r.TRANSFORM >= 10) {
                r.Y_FACTOR = factor;
                angleStored = true;
            }
        } else {
            r.Y_FACTOR = factor;
        }
        r.Y_OFFSET = offset;
        if (axisScaling == 2 || axisScaling == 3 || angleStored)
            MarkForReload();
        return 1;
    }
    case 2: {
        int changed = 0;
        if (factor != r.ERROR_FACTOR) {
            r.ERROR_FACTOR = factor;
            changed = 1;
        }
        if (offset != r.ERROR_OFFSET) {
            r.ERROR_OFFSET = offset;
            changed = 1;
        }
        return changed;
    }
    default: return 0;
    }
}

int Graph::RotatePhase(float angle)
{
    int reload = 0;
    const int result = RotatePhaseOf(angle, record.Y_TYPE, record.TRANSFORM, record.Y_FACTOR, ROTATION_REFERENCE,
                                     SAVED_TRANSFORM, reload);
    if (reload)
        MarkForReload();
    return result;
}

int Graph::NeedsLoading()
{
    // Shared-memory data has no file name to go by, so its type alone lets it load. A graph with
    // neither source loses its data flag and returns 0 even if RELOAD is set.
    if (std::strcmp(record.Y_FILE, kNoDataFile) != 0 || record.Y_TYPE == kTypeSharedMemory)
        return RELOAD;
    HAS_DATA = 0;
    return 0;
}

std::int64_t Graph::ArrayLength() const
{
    // Widened before abs, since the magnitude of the lowest 32-bit value does not fit in 32 bits.
    const std::int64_t count = std::abs(static_cast<std::int64_t>(record.POINT_COUNT));
    const std::int64_t step = record.STEP == 0 ? 1 : std::abs(static_cast<std::int64_t>(record.STEP));
    // Rounds up so that the last partial step keeps its point: 10 points with step 3 give 4
    // values, for points 0, 3, 6 and 9.
    return (count + step - 1) / step;
}

bool Graph::AllocateArrays()
{
    LOADED_STEP = record.STEP == 0 ? 1 : std::abs(static_cast<std::int32_t>(record.STEP));
    if (!RELOAD)
        return true;
    const std::int64_t count = std::abs(static_cast<std::int64_t>(record.POINT_COUNT));
    // Two spare values behind the points, as the loaders expect.
    const std::int64_t length = ArrayLength() + 2;
    for (auto& extra : EXTRA_ARRAYS)
        ReleaseValues(extra);
    // x values of the same length still hold what they held, the equidistant ones among them.
    if (static_cast<std::int64_t>(X_VALUES.size()) != length)
        EQUIDISTANT_X.reset();
    // The limit applies to the full point count, not the thinned length, and is tested first so
    // that an excessive count never reaches an allocation.
    bool ok = count <= kMaxPointCount && SizeValues(X_VALUES, length) && SizeValues(Y_VALUES, length);
    // ARRAYS_ALLOCATED is 1 for x and y, 2 when error values are there too, and 0 after a failure.
    ARRAYS_ALLOCATED = ok ? 1 : 0;
    if (ok && record.ERROR_BARS != 0) {
        ok = SizeValues(ERROR_VALUES[0], length) && SizeValues(ERROR_VALUES[1], length);
        ARRAYS_ALLOCATED = ok ? 2 : 0;
    } else {
        for (auto& errors : ERROR_VALUES)
            ReleaseValues(errors);
    }
    // All or nothing: if one array fails, the others are released too, and the equidistant rule
    // goes with the x values it describes.
    if (!ok) {
        EQUIDISTANT_X.reset();
        ReleaseValues(X_VALUES);
        ReleaseValues(Y_VALUES);
        for (auto& errors : ERROR_VALUES)
            ReleaseValues(errors);
    }
    return ok;
}
