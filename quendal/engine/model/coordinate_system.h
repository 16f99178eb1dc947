// The coordinate system of a plot: its 520-byte file record, the page value records of its four
// notebook pages, and the ranges and viewport that exist only while drawing.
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

// Page 700.
struct DisplayPageValues {
    float AXIS_RATIO = 0.0F;
    std::int16_t BACKGROUND_COLOUR = 0;
    std::int16_t FOREGROUND_COLOUR = 0;
    std::int16_t GRID = 0;
    std::int16_t ZERO_LINES = 0;

    template <typename To, typename From, typename Io>
    static void Shared(To& to, From& from, Io& io)
    {
        io(to.AXIS_RATIO, from.AXIS_RATIO);
        io(to.BACKGROUND_COLOUR, from.BACKGROUND_COLOUR);
        io(to.FOREGROUND_COLOUR, from.FOREGROUND_COLOUR);
        io(to.GRID, from.GRID);
        io(to.ZERO_LINES, from.ZERO_LINES);
    }
};

// Page 800 and the navigation dialog.
struct AxesPageValues {
    float X_MIN = 0.0F;
    float X_MAX = 0.0F;
    float X_MAJOR = 0.0F;
    std::int32_t X_MINOR = 0;
    float Y_MIN = 0.0F;
    float Y_MAX = 0.0F;
    float Y_MAJOR = 0.0F;
    std::int32_t Y_MINOR = 0;
    std::int16_t AXIS_SCALING = 0;

    template <typename To, typename From, typename Io>
    static void Shared(To& to, From& from, Io& io)
    {
        io(to.X_MIN, from.X_MIN);
        io(to.X_MAX, from.X_MAX);
        io(to.X_MAJOR, from.X_MAJOR);
        io(to.X_MINOR, from.X_MINOR);
        io(to.Y_MIN, from.Y_MIN);
        io(to.Y_MAX, from.Y_MAX);
        io(to.Y_MAJOR, from.Y_MAJOR);
        io(to.Y_MINOR, from.Y_MINOR);
        io(to.AXIS_SCALING, from.AXIS_SCALING);
    }
};

// Page 900.
struct TextPageValues {
    std::int16_t SHOW_FILE_NAME = 0;
    std::int32_t NUMBERS_FONT = 0;
    std::int32_t LABEL_FONT = 0;
    std::int32_t TITLE_FONT = 0;
    float NUMBERS_FONT_SIZE = 0.0F;
    float LABEL_FONT_SIZE = 0.0F;
    std::int32_t X_DECIMALS = 0;
    std::int32_t Y_DECIMALS = 0;
    char X_LABEL[100] = {};
    char Y_LABEL[100] = {};
    char TITLE[100] = {};

    template <typename To, typename From, typename Io>
    static void Shared(To& to, From& from, Io& io)
    {
        io(to.SHOW_FILE_NAME, from.SHOW_FILE_NAME);
        io(to.NUMBERS_FONT, from.NUMBERS_FONT);
        io(to.LABEL_FONT, from.LABEL_FONT);
        io(to.TITLE_FONT, from.TITLE_FONT);
        io(to.NUMBERS_FONT_SIZE, from.NUMBERS_FONT_SIZE);
        io(to.LABEL_FONT_SIZE, from.LABEL_FONT_SIZE);
        io(to.X_DECIMALS, from.X_DECIMALS);
        io(to.Y_DECIMALS, from.Y_DECIMALS);
        io(to.X_LABEL, from.X_LABEL);
        io(to.Y_LABEL, from.Y_LABEL);
        io(to.TITLE, from.TITLE);
    }
};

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

    void GetDisplayPage(DisplayPageValues& values) const;
    void GetAxesPage(AxesPageValues& values) const;
    void GetTextPage(TextPageValues& values) const;
    void GetLegendPage(LegendPageValues& values) const;
    int DisplayPageDiffers(const DisplayPageValues& values) const;
    int AxesPageDiffers(const AxesPageValues& values) const;
    int TextPageDiffers(const TextPageValues& values) const;
    int LegendPageDiffers(const LegendPageValues& values) const;
    int SetDisplayPage(const DisplayPageValues& values);
    int SetAxesPage(const AxesPageValues& values);
    int SetTextPage(const TextPageValues& values);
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
