// The coordinate system of a plot: its 520-byte file record, the fields its notebook pages own,
// and the ranges and viewport that exist only while drawing.
#pragma once

#include <cstdint>
#include <cstdio>

#include "quendal/engine/support/plot_kind.h"
#include "quendal/engine/support/record_fields.h"

inline constexpr std::size_t kCoordinateSystemRecordSize = 520;

// The automatic range limit: the bit pattern 0x7F7FFFFF.
inline constexpr float kAutomaticLimit = 3.40282347e+38F;

// Font codes of every record that names a font.
inline constexpr std::int32_t kFirstFontCode = 1;
inline constexpr std::int32_t kLastFontCode = 7;
inline constexpr std::int16_t kLastProgramColour = 15;

// Member initialisers are the defaults of a new Cartesian file.
struct CoordinateSystemRecord : record_fields::FieldTable<CoordinateSystemRecord> {
    static constexpr std::size_t kFileSize = kCoordinateSystemRecordSize;

    float AXIS_RATIO = 0.75F;            // 0
    std::int16_t BACKGROUND_COLOUR = 15; // 4
    std::int16_t FOREGROUND_COLOUR = 0;  // 6
    float X_MIN = 0.0F;                  // 8
    float X_MAX = 0.0F;                  // 12
    float X_MAJOR = 0.0F;                // 16
    std::int32_t X_MINOR = 2;            // 20
    float Y_MIN = 0.0F;                  // 24
    float Y_MAX = 0.0F;                  // 28
    float Y_MAJOR = 0.0F;                // 32
    std::int32_t Y_MINOR = 2;            // 36
    std::int16_t GRID = 1;               // 40
    std::int16_t AXIS_SCALING = 0;       // 42
    std::int16_t ZERO_LINES = 0;         // 44
    std::int16_t SHOW_FILE_NAME = 0;     // 46
    char FILE_NAME[100] = {};            // 48
    std::int16_t LEGEND_POSITION = 0;    // 148
    std::int16_t LEGEND_STYLE = 1;       // 150
    float LEGEND_X = 0.0F;               // 152
    float LEGEND_Y = 0.0F;               // 156
    float LEGEND_GEOMETRY[4] = {};       // 160
    float LEGEND_BOX_LENGTH = 1.0F;      // 176
    float LEGEND_LINE_SPACING = 1.0F;    // 180
    float LEGEND_FONT_SIZE = 1.0F;       // 184
    std::int32_t NUMBERS_FONT = 2;       // 188
    std::int32_t LABEL_FONT = 2;         // 192
    std::int32_t TITLE_FONT = 2;         // 196
    std::int32_t LEGEND_FONT = 2;        // 200
    float NUMBERS_FONT_SIZE = 1.0F;      // 204
    float LABEL_FONT_SIZE = 1.0F;        // 208
    std::int32_t X_DECIMALS = 4;         // 212
    std::int32_t Y_DECIMALS = 4;         // 216
    char X_LABEL[100] = "X-Achse";       // 220
    char Y_LABEL[100] = "Y-Achse";       // 320
    char TITLE[100] = "Titel";           // 420

    template <typename Self, typename Io>
    static void Fields(Self& r, Io& io);
};
extern template struct record_fields::FieldTable<CoordinateSystemRecord>;

// The fields each page owns; the page works on a copy of the whole record.
// Page 700.
using DisplayPageFields =
    record_fields::Members<&CoordinateSystemRecord::AXIS_RATIO, &CoordinateSystemRecord::BACKGROUND_COLOUR,
                           &CoordinateSystemRecord::FOREGROUND_COLOUR, &CoordinateSystemRecord::GRID,
                           &CoordinateSystemRecord::ZERO_LINES>;
// Page 800 and the navigation dialog.
using AxesPageFields = record_fields::Members<
    &CoordinateSystemRecord::X_MIN, &CoordinateSystemRecord::X_MAX, &CoordinateSystemRecord::X_MAJOR,
    &CoordinateSystemRecord::X_MINOR, &CoordinateSystemRecord::Y_MIN, &CoordinateSystemRecord::Y_MAX,
    &CoordinateSystemRecord::Y_MAJOR, &CoordinateSystemRecord::Y_MINOR, &CoordinateSystemRecord::AXIS_SCALING>;
// Page 900.
using TextPageFields = record_fields::Members<
    &CoordinateSystemRecord::SHOW_FILE_NAME, &CoordinateSystemRecord::NUMBERS_FONT, &CoordinateSystemRecord::LABEL_FONT,
    &CoordinateSystemRecord::TITLE_FONT, &CoordinateSystemRecord::NUMBERS_FONT_SIZE,
    &CoordinateSystemRecord::LABEL_FONT_SIZE, &CoordinateSystemRecord::X_DECIMALS, &CoordinateSystemRecord::Y_DECIMALS,
    &CoordinateSystemRecord::X_LABEL, &CoordinateSystemRecord::Y_LABEL, &CoordinateSystemRecord::TITLE>;

// Page 500: the legend factors as the page shows them (percent and points).
struct LegendPageValues {
    std::int32_t BOX_LENGTH_PERCENT = 0;
    std::int32_t LINE_SPACING_PERCENT = 0;
    std::int32_t FONT_SIZE_POINTS = 0;
    std::int32_t LEGEND_FONT = 0;
    std::int16_t LEGEND_STYLE = 0;
};

class CoordinateSystem {
public:
    CoordinateSystem();

    CoordinateSystemRecord record;
    std::int32_t PLACE_LEGEND = 1;
    float PLOT_RANGE[4] = {}; // x min, x max, y min, y max as drawn (log10 on log axes)
    float VIEWPORT[4] = {};   // x min, x max, y min, y max as page fractions

    void SetDefaults(float vxmin, float vxmax, float vymin, float vymax, float ratio);
    void SetViewport(float vxmin, float vxmax, float vymin, float vymax, float ratio);

    // Begins a PLplot page in the current stream (background colour swap, viewport, window). The
    // window is that of the plot kind, or the one the stream has for kKeepWorldWindow.
    void BeginPage(int init, int newPage, int plotKind);

    void GetWindow(float& xMin, float& xMax, float& yMin, float& yMax) const;
    void GetPlotRanges(float& xMin, float& xMax, float& yMin, float& yMax, int& scaling) const;
    void SetAutoRanges(float xMin, float xMax, float yMin, float yMax);

    // A page's fields into the page's copy of the record, and back: 1 when one of them changed.
    template <typename PageFields>
    void GetPage(CoordinateSystemRecord& page) const
    {
        PageFields::Copy(page, record);
    }
    template <typename PageFields>
    int SetPage(const CoordinateSystemRecord& page)
    {
        return PageFields::Set(record, page) ? 1 : 0;
    }
    void GetLegendPage(LegendPageValues& values) const;
    int LegendPageDiffers(const LegendPageValues& values) const;
    int SetLegendPage(const LegendPageValues& values);

    void SetLegendMode(int mode);
    void SetFileName(const char* name);
    // which: 0 x label, 1 y label, 2 title; 1 when that text is not empty (any other which: 1).
    int HasAxisText(int which) const;

    // Resets the legend fields as a file in the old text format expects.
    void ResetLegend(std::int32_t legendFont);

    // Writes the 16-byte tag of the plot kind and the record; returns the records written (1 ok).
    int Write(std::FILE* file, int plotKind) const;
    // Reads the record (without tag); false on a short read.
    bool ReadRecord(std::FILE* file);
};
