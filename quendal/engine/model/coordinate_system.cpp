// The coordinate system: record layout, defaults, page exchange, ranges and the file tag.
#include "quendal/engine/model/coordinate_system.h"

#include "quendal/engine/model/automatic_limits.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "quendal/engine/support/parameter_file_tags.h"

using record_fields::CopyText;

// Keeps a plot's axis, text and legend settings in one record that goes to the file field by field
// at fixed offsets, and beside it the ranges and viewport for drawing, which Write leaves out.
// SetDefaults goes through SetViewport first, so the page geometry is in place before the other
// fields fall back to their initialisers. Data limits enter through SetAutoRanges and are read
// back by GetPlotRanges. The legend page works in whole percent and points, so its getter and
// setter convert, while its change test compares in the record's own units.
static_assert(kCoordinateSystemRecordSize == 520);

namespace {

// The Legend page's conversions from the record to what it shows.
std::int32_t ToPercent(float factor) { return static_cast<std::int32_t>((factor + 0.009F) * 100.0F); }
// The factor 11.99 stays just below 12 so that rounding noise cannot push ceil one point too high:
// 1.0 gives 11.99 and shows as 12, and 10/12 gives about 9.992 and shows as 10.
std::int32_t ToPoints(float size) { return static_cast<std::int32_t>(std::ceil(size * 11.99F)); }
// ... and back, exactly as the setter stores them.
float FromPercent(std::int32_t percent) { return static_cast<float>(percent) * 0.01F; }
float FromPoints(std::int32_t points) { return static_cast<float>(points) * (1.0F / 12.0F); }

} // namespace

// The numbers are byte offsets in the file record, so moving or resizing a field here changes the
// file format. Self is a parameter so that one list can take a const or a writable record.
template <typename Self, typename Io>
void CoordinateSystemRecord::Fields(Self& r, Io& io)
{
    io.F32(0, r.AXIS_RATIO);
    io.S16(4, r.BACKGROUND_COLOUR);
    io.S16(6, r.FOREGROUND_COLOUR);
    io.F32(8, r.X_MIN);
    io.F32(12, r.X_MAX);
    io.F32(16, r.X_MAJOR);
    io.S32(20, r.X_MINOR);
    io.F32(24, r.Y_MIN);
    io.F32(28, r.Y_MAX);
    io.F32(32, r.Y_MAJOR);
    io.S32(36, r.Y_MINOR);
    io.S16(40, r.GRID);
    io.S16(42, r.AXIS_SCALING);
    io.S16(44, r.ZERO_LINES);
    io.S16(46, r.SHOW_FILE_NAME);
    io.Text(48, r.FILE_NAME);
    io.S16(148, r.LEGEND_POSITION);
    io.S16(150, r.LEGEND_STYLE);
    io.F32(152, r.LEGEND_X);
    io.F32(156, r.LEGEND_Y);
    for (std::size_t i = 0; i < 4; ++i)
        io.F32(160 + 4 * i, r.LEGEND_GEOMETRY[i]);
    io.F32(176, r.LEGEND_BOX_LENGTH);
    io.F32(180, r.LEGEND_LINE_SPACING);
    io.F32(184, r.LEGEND_FONT_SIZE);
    io.S32(188, r.NUMBERS_FONT);
    io.S32(192, r.LABEL_FONT);
    io.S32(196, r.TITLE_FONT);
    io.S32(200, r.LEGEND_FONT);
    io.F32(204, r.NUMBERS_FONT_SIZE);
    io.F32(208, r.LABEL_FONT_SIZE);
    io.S32(212, r.X_DECIMALS);
    io.S32(216, r.Y_DECIMALS);
    io.Text(220, r.X_LABEL);
    io.Text(320, r.Y_LABEL);
    io.Text(420, r.TITLE);
    // The title is the last field: 420 plus its 100 bytes makes 520. The offsets before it have to
    // be kept in step with the field sizes by hand.
    static_assert(420 + sizeof(r.TITLE) == kCoordinateSystemRecordSize);
}

// The header declares this instantiation extern, so it has to exist here, where the body of Fields
// is visible.
template struct record_fields::FieldTable<CoordinateSystemRecord>;

CoordinateSystem::CoordinateSystem()
{
    ResetLegend(2);
    PLACE_LEGEND = 1;
}

void CoordinateSystem::SetDefaults(float vxmin, float vxmax, float vymin, float vymax, float ratio)
{
    // Must run before the copies below, because it may store a new AXIS_RATIO that is then carried
    // into the defaults.
    SetViewport(vxmin, vxmax, vymin, vymax, ratio);
    CoordinateSystemRecord defaults;
    defaults.AXIS_RATIO = record.AXIS_RATIO;
    // The legend's place and geometry survive the reset; its mode, style, fonts and factors do
    // not.
    defaults.LEGEND_X = record.LEGEND_X;
    defaults.LEGEND_Y = record.LEGEND_Y;
    std::memcpy(defaults.LEGEND_GEOMETRY, record.LEGEND_GEOMETRY, sizeof(defaults.LEGEND_GEOMETRY));
    record = defaults;
}

void CoordinateSystem::SetViewport(float vxmin, float vxmax, float vymin, float vymax, float ratio)
{
    VIEWPORT[0] = vxmin;
    VIEWPORT[1] = vxmax;
    VIEWPORT[2] = vymin;
    VIEWPORT[3] = vymax;
    // 0.0 and -0.0 keep the stored ratio.
    if ((std::bit_cast<std::uint32_t>(ratio) & 0x7FFFFFFFU) != 0)
        record.AXIS_RATIO = ratio;
}

void CoordinateSystem::GetWindow(float& xMin, float& xMax, float& yMin, float& yMax) const
{
    xMin = record.X_MIN;
    xMax = record.X_MAX;
    yMin = record.Y_MIN;
    yMax = record.Y_MAX;
}

void CoordinateSystem::GetPlotRanges(float& xMin, float& xMax, float& yMin, float& yMax, int& scaling) const
{
    scaling = record.AXIS_SCALING;
    const bool logX = scaling == 1 || scaling == 3;
    const bool logY = scaling == 2 || scaling == 3;
    // Log axes are kept as exponents: with scaling 1, a PLOT_RANGE[0] of 2 is returned as 100,
    // while the y values pass through unchanged.
    auto shown = [](float value, bool logarithmic) { return logarithmic ? std::pow(10.0F, value) : value; };
    xMin = shown(PLOT_RANGE[0], logX);
    xMax = shown(PLOT_RANGE[1], logX);
    yMin = shown(PLOT_RANGE[2], logY);
    yMax = shown(PLOT_RANGE[3], logY);
}

namespace {

void AutoRangeAxis(float recordMin, float recordMax, float dataMin, float dataMax, float& currentMin, float& currentMax)
{
    // Equal limits, such as the default 0 and 0, make the whole axis automatic. Otherwise each end
    // is judged alone: with a minimum of 5 and an automatic maximum, only currentMax takes the
    // data's value and currentMin stays as it was.
    if (recordMin == recordMax) {
        currentMin = dataMin;
        currentMax = dataMax;
        return;
    }
    if (IsAutomaticLimit(recordMin))
        currentMin = dataMin;
    if (IsAutomaticLimit(recordMax))
        currentMax = dataMax;
}

} // namespace

// Values are stored as given. Since GetPlotRanges raises ten to them on a log axis, the limits for
// such an axis must come in as log10 already.
void CoordinateSystem::SetAutoRanges(float xMin, float xMax, float yMin, float yMax)
{
    AutoRangeAxis(record.X_MIN, record.X_MAX, xMin, xMax, PLOT_RANGE[0], PLOT_RANGE[1]);
    AutoRangeAxis(record.Y_MIN, record.Y_MAX, yMin, yMax, PLOT_RANGE[2], PLOT_RANGE[3]);
}

void CoordinateSystem::GetLegendPage(LegendPageValues& values) const
{
    // ToPercent adds 0.009 before cutting to an integer, so a factor that float rounding left just
    // under a whole percent is not shown one too low: 0.75 becomes about 75.9 and shows as 75.
    values.BOX_LENGTH_PERCENT = ToPercent(record.LEGEND_BOX_LENGTH);
    values.LINE_SPACING_PERCENT = ToPercent(record.LEGEND_LINE_SPACING);
    values.FONT_SIZE_POINTS = ToPoints(record.LEGEND_FONT_SIZE);
    values.LEGEND_FONT = record.LEGEND_FONT;
    values.LEGEND_STYLE = record.LEGEND_STYLE;
}

int CoordinateSystem::LegendPageDiffers(const LegendPageValues& values) const
{
    // The comparison is exact, so a stored factor between two whole steps counts as changed even
    // when the page was not edited: 0.755 shows as 76 and returns as 0.76. The default 1.0 shows
    // as 100 percent or 12 points and returns unchanged.
    return FromPercent(values.BOX_LENGTH_PERCENT) != record.LEGEND_BOX_LENGTH ||
           FromPercent(values.LINE_SPACING_PERCENT) != record.LEGEND_LINE_SPACING ||
           FromPoints(values.FONT_SIZE_POINTS) != record.LEGEND_FONT_SIZE || values.LEGEND_FONT != record.LEGEND_FONT ||
           values.LEGEND_STYLE != record.LEGEND_STYLE;
}

int CoordinateSystem::SetLegendPage(const LegendPageValues& values)
{
    if (!LegendPageDiffers(values))
        return 0;
    record.LEGEND_BOX_LENGTH = FromPercent(values.BOX_LENGTH_PERCENT);
    record.LEGEND_LINE_SPACING = FromPercent(values.LINE_SPACING_PERCENT);
    record.LEGEND_FONT_SIZE = FromPoints(values.FONT_SIZE_POINTS);
    record.LEGEND_FONT = values.LEGEND_FONT;
    record.LEGEND_STYLE = values.LEGEND_STYLE;
    return 1;
}

void CoordinateSystem::SetLegendMode(int mode)
{
    record.LEGEND_POSITION = static_cast<std::int16_t>(mode);
    // Mode 0 goes together with a cleared first geometry value, the same pair that ResetLegend
    // sets; the other three values are kept.
    if (mode == 0)
        record.LEGEND_GEOMETRY[0] = 0.0F;
}

void CoordinateSystem::SetFileName(const char* name) { CopyText(record.FILE_NAME, name); }

int CoordinateSystem::HasAxisText(int which) const
{
    switch (which) {
    case 0: return record.X_LABEL[0] != '\0';
    case 1: return record.Y_LABEL[0] != '\0';
    case 2: return record.TITLE[0] != '\0';
    default: return 1;
    }
}

void CoordinateSystem::ResetLegend(std::int32_t legendFont)
{
    record.LEGEND_POSITION = 0;
    record.LEGEND_STYLE = 1;
    record.LEGEND_GEOMETRY[0] = 0.0F;
    record.LEGEND_BOX_LENGTH = 1.0F;
    record.LEGEND_LINE_SPACING = 1.0F;
    record.LEGEND_FONT_SIZE = 1.0F;
    record.LEGEND_FONT = legendFont;
}

int CoordinateSystem::Write(std::FILE* file, int plotKind) const
{
    // The tag has to come first. If it cannot be written, the record is not attempted and the
    // result is 0.
    if (!record_fields::WriteTag(file, FileTagOfPlotKind(plotKind), kFileTagLength))
        return 0;
    return record_fields::WriteRecord(file, record);
}

// The file must already stand behind the tag that Write puts in front of the record.
bool CoordinateSystem::ReadRecord(std::FILE* file) { return record_fields::ReadRecord(file, record); }
