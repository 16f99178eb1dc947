// The checks of every record value from a parameter file that indexes a table, sizes something,
// or places something on the page.
#include <cmath>
#include <cstdlib>

#include "quendal/engine/model/contour.h"
#include "quendal/engine/model/page_position.h"
#include "quendal/engine/files/parameter_file.h"
#include "quendal/engine/model/zlegend.h"

namespace {

bool IsColour(int colour) { return colour >= 0 && colour <= kLastProgramColour; }
bool IsFont(int font) { return font >= kFirstFontCode && font <= kLastFontCode; }
// A symbol number, plus 100 when the points are numbered.
bool IsSymbol(int symbol) { return symbol >= 0 && symbol < 200 && symbol % 100 <= kLastSymbol; }
bool IsPointCount(std::int32_t count) { return std::abs(static_cast<std::int64_t>(count)) <= kMaxPointCount; }

// Sizes and spacings are factors of the normal size: a hundred times it covers the page many
// times over, and beyond that the device coordinates of a text would overflow.
constexpr float kMostSizeFactor = 100.0F;
// A text or symbol drawn at less than a hundredth of the normal size shows as nothing, and at far
// less PostScript can no longer state its size; the pages store nothing between 0 and this.
constexpr float kLeastSizeFactor = 0.01F;

// Limits, tick counts, factors, offsets and angles: any finite number (the automatic limit,
// FLT_MAX, is finite).
bool IsNumber(float value) { return std::isfinite(value); }
// A text size; 0 draws nothing.
bool IsSize(float value)
{
    return IsNumber(value) && (value == 0.0F || (value >= kLeastSizeFactor && value <= kMostSizeFactor));
}
// A spacing or length factor.
bool IsFactor(float value) { return IsNumber(value) && std::fabs(value) <= kMostSizeFactor; }
// A size of symbols (and of their point numbers) or a scale of texts, where 0 or less means none
// or not yet set.
bool IsSizeOrNone(float value) { return IsFactor(value) && (value <= 0.0F || IsSize(value)); }
bool IsPagePosition(float value) { return IsDrawablePagePosition(value); }

// Height over width of the plot box; far beyond a hundred to one its other side has no room.
bool IsAxisRatio(float value) { return IsNumber(value) && value >= 0.01F && value <= 100.0F; }

template <std::size_t N, typename Test>
bool All(const float (&values)[N], Test test)
{
    for (float v : values)
        if (!test(v))
            return false;
    return true;
}

// Mouse positions keep the legend's corner in the record as page fractions; the corners of
// the plot compute it afresh, and files that never placed a legend hold anything there.
bool KeepsLegendCorner(int position) { return position == 5 || position == 10 || position == 15 || position == 20; }

} // namespace

const char* InvalidCoordinateSystemField(const CoordinateSystemRecord& r)
{
    if (!IsAxisRatio(r.AXIS_RATIO))
        return "AXIS_RATIO";
    if (!IsColour(r.BACKGROUND_COLOUR))
        return "BACKGROUND_COLOUR";
    if (!IsColour(r.FOREGROUND_COLOUR))
        return "FOREGROUND_COLOUR";
    if (!IsFont(r.NUMBERS_FONT))
        return "NUMBERS_FONT";
    if (!IsFont(r.LABEL_FONT))
        return "LABEL_FONT";
    if (!IsFont(r.TITLE_FONT))
        return "TITLE_FONT";
    if (!IsFont(r.LEGEND_FONT))
        return "LEGEND_FONT";
    const struct {
        float value;
        bool (*valid)(float);
        const char* name;
    } fields[] = {
        {r.X_MIN, IsNumber, "X_MIN"},
        {r.X_MAX, IsNumber, "X_MAX"},
        {r.X_MAJOR, IsNumber, "X_MAJOR"},
        {r.Y_MIN, IsNumber, "Y_MIN"},
        {r.Y_MAX, IsNumber, "Y_MAX"},
        {r.Y_MAJOR, IsNumber, "Y_MAJOR"},
        {r.LEGEND_BOX_LENGTH, IsFactor, "LEGEND_BOX_LENGTH"},
        {r.LEGEND_LINE_SPACING, IsFactor, "LEGEND_LINE_SPACING"},
        {r.LEGEND_FONT_SIZE, IsSize, "LEGEND_FONT_SIZE"},
        {r.NUMBERS_FONT_SIZE, IsSize, "NUMBERS_FONT_SIZE"},
        {r.LABEL_FONT_SIZE, IsSize, "LABEL_FONT_SIZE"},
    };
    for (const auto& field : fields)
        if (!field.valid(field.value))
            return field.name;
    if (KeepsLegendCorner(r.LEGEND_POSITION)) {
        if (!IsPagePosition(r.LEGEND_X))
            return "LEGEND_X";
        if (!IsPagePosition(r.LEGEND_Y))
            return "LEGEND_Y";
    }
    return nullptr;
}

const char* InvalidGraphField(const GraphDescriptor& r)
{
    if (!IsColour(r.COLOUR))
        return "COLOUR";
    if (!IsColour(r.ERROR_COLOUR))
        return "ERROR_COLOUR";
    if (!IsSymbol(r.SYMBOL))
        return "SYMBOL";
    if (!IsPointCount(r.POINT_COUNT))
        return "POINT_COUNT";
    const struct {
        float value;
        const char* name;
    } numbers[] = {
        {r.Y_FACTOR, "Y_FACTOR"},         {r.Y_OFFSET, "Y_OFFSET"},
        {r.X_FACTOR, "X_FACTOR"},         {r.X_OFFSET, "X_OFFSET"},
        {r.ERROR_FACTOR, "ERROR_FACTOR"}, {r.ERROR_OFFSET, "ERROR_OFFSET"},
        {r.X_START, "X_START"},           {r.X_END, "X_END"},
    };
    for (const auto& field : numbers)
        if (!IsNumber(field.value))
            return field.name;
    if (!IsSizeOrNone(r.SYMBOL_HEIGHT))
        return "SYMBOL_HEIGHT";
    return nullptr;
}

const char* InvalidZLegendField(const ZLegendRecord& r)
{
    if (r.POSITION < 0 || r.POSITION > kLastZLegendPosition)
        return "POSITION";
    if (!IsColour(r.FOREGROUND_COLOUR))
        return "FOREGROUND_COLOUR";
    if (!IsFont(r.NUMBERS_FONT))
        return "NUMBERS_FONT";
    if (!IsFont(r.FONT))
        return "FONT";
    if (!IsNumber(r.Z_MIN))
        return "Z_MIN";
    if (!IsNumber(r.Z_MAX))
        return "Z_MAX";
    if (!IsNumber(r.Z_MAJOR))
        return "Z_MAJOR";
    // A negative scale stands for "not yet set" and is replaced by the page's defaults; the scale
    // sizes the legend's texts too.
    if (!IsSizeOrNone(r.BOX_SCALE))
        return "BOX_SCALE";
    if (!IsPagePosition(r.BOX_OFFSET))
        return "BOX_OFFSET";
    if (!IsSize(r.FONT_SIZE))
        return "FONT_SIZE";
    return nullptr;
}

const char* InvalidContourField(const ContourRecord& r)
{
    if (!IsColour(r.SYMBOL_COLOUR))
        return "SYMBOL_COLOUR";
    if (!IsSymbol(r.SYMBOL))
        return "SYMBOL";
    if (!IsPointCount(r.POINT_COUNT))
        return "POINT_COUNT";
    for (const ColourZone& zone : r.COLOUR_ZONES)
        if (zone.COLOURS < 0 || zone.COLOURS > 1000 || !IsNumber(zone.Z_FROM) || !IsNumber(zone.Z_TO))
            return "COLOUR_ZONES";
    if (!All(r.FACTOR, IsNumber))
        return "FACTOR";
    if (!All(r.OFFSET, IsNumber))
        return "OFFSET";
    if (!All(r.POSITION, IsNumber))
        return "POSITION";
    if (!All(r.RED, IsNumber) || !All(r.GREEN, IsNumber) || !All(r.BLUE, IsNumber))
        return "RED/GREEN/BLUE";
    if (!IsNumber(r.COLOUR_CENTRE_VALUE))
        return "COLOUR_CENTRE_VALUE";
    if (!IsSizeOrNone(r.SYMBOL_HEIGHT))
        return "SYMBOL_HEIGHT";
    return nullptr;
}

const char* InvalidAnnotationField(const AddTextRecord& text, const VectorRecord& vector)
{
    if (!IsColour(text.TEXT_COLOUR))
        return "TEXT_COLOUR";
    if (!IsColour(text.BOX_COLOUR))
        return "BOX_COLOUR";
    if (!IsFont(text.FONT))
        return "FONT";
    if (!IsColour(vector.COLOUR))
        return "COLOUR";
    // Positions are not checked here: a text or vector that was never placed may hold anything
    // there, and one that is shown without a drawable position is left out of the drawing.
    if (!IsNumber(text.ANGLE))
        return "ANGLE";
    if (!IsFactor(text.LINE_SPACING))
        return "LINE_SPACING";
    if (!IsFactor(text.BOX_LENGTH))
        return "BOX_LENGTH";
    if (!IsSize(text.FONT_SIZE))
        return "FONT_SIZE";
    return nullptr;
}
