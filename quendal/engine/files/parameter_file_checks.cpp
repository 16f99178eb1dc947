// The checks of every record value from a parameter file that indexes a table or sizes something.
#include <cmath>
#include <cstdlib>

#include "quendal/engine/model/contour.h"
#include "quendal/engine/files/parameter_file.h"
#include "quendal/engine/model/zlegend.h"

namespace {

bool IsColour(int colour) { return colour >= 0 && colour <= kLastProgramColour; }
bool IsFont(int font) { return font >= kFirstFontCode && font <= kLastFontCode; }
// A symbol number, plus 100 when the points are numbered.
bool IsSymbol(int symbol) { return symbol >= 0 && symbol < 200 && symbol % 100 <= kLastSymbol; }
bool IsPointCount(std::int32_t count) { return std::abs(static_cast<std::int64_t>(count)) <= kMaxPointCount; }

} // namespace

const char* InvalidCoordinateSystemField(const CoordinateSystemRecord& r)
{
    if (!std::isfinite(r.AXIS_RATIO) || !(r.AXIS_RATIO > 0.0F))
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
        if (zone.COLOURS < 0 || zone.COLOURS > 1000)
            return "COLOUR_ZONES";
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
    return nullptr;
}
