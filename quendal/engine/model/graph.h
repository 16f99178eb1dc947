// One curve of a two-dimensional plot: its 1728-byte file record, the page value records of its
// notebook pages, the reload decisions and the loaded data arrays.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "quendal/engine/model/equidistant_x.h"
#include "quendal/engine/support/record_fields.h"

inline constexpr std::size_t kGraphDescriptorSize = 1728;
inline constexpr int MAX_NR_OF_GRAPHS = 30;

// The name of a data file that is not set.
inline constexpr const char* kNoDataFile = "NEW_FILE.ASC";

// Bit pattern 0x00800000: automatic equidistant x.
inline constexpr float kAutomaticXStart = 1.17549435e-38F;

// Most points a graph or contour loads; a larger count from a file is refused with a message
// instead of an allocation that cannot succeed.
inline constexpr std::int64_t kMaxPointCount = 50'000'000;

// Highest marker symbol number (18 symbols, 0..17).
inline constexpr std::int16_t kLastSymbol = 17;

// Member initialisers are the defaults of a new graph (colour, symbol and line style without
// the vary flags).
struct GraphDescriptor : record_fields::FieldTable<GraphDescriptor> {
    static constexpr std::size_t kFileSize = kGraphDescriptorSize;

    char Y_DIRECTORY[255] = {};           // 0
    char Y_FILE[255] = "NEW_FILE.ASC";    // 255
    float Y_FACTOR = 1.0F;                // 512
    float Y_OFFSET = 0.0F;                // 516
    std::int32_t Y_FIRST_RECORD = 1;      // 520
    std::int32_t POINT_COUNT = 0;         // 524
    std::int32_t Y_FIRST_ELEMENT = 1;     // 528
    char X_DIRECTORY[255] = {};           // 532
    char X_FILE[255] = {};                // 787
    float X_FACTOR = 1.0F;                // 1044
    float X_OFFSET = 0.0F;                // 1048
    std::int32_t X_FIRST_RECORD = 1;      // 1052
    std::int32_t X_FIRST_ELEMENT = 1;     // 1056
    char ERROR_DIRECTORY[255] = {};       // 1060
    char ERROR_FILE[255] = {};            // 1315
    float ERROR_FACTOR = 1.0F;            // 1572
    float ERROR_OFFSET = 0.0F;            // 1576
    std::int32_t ERROR_FIRST_RECORD = 1;  // 1580
    std::int32_t ERROR_FIRST_ELEMENT = 1; // 1584
    std::int32_t BLOCK_SIZE = 512;        // 1588
    char LEGEND_TEXT[100] = {};           // 1592
    std::int16_t PLOT_TYPE = 0;           // 1692
    std::int16_t X_TYPE = 3;              // 1694
    std::int16_t Y_TYPE = 3;              // 1696
    std::int16_t TRANSFORM = 1;           // 1698
    float X_START = kAutomaticXStart;     // 1700
    float X_END = 100.0F;                 // 1704
    std::int16_t ERROR_BARS = 0;          // 1708
    std::int16_t ERROR_COLOUR = 4;        // 1710
    std::int16_t COLOUR = 9;              // 1712
    std::int16_t BAR_CHART = 0;           // 1714
    std::int16_t STEP = 1;                // 1716
    std::int16_t SYMBOL = 12;             // 1718
    float SYMBOL_HEIGHT = 0.0F;           // 1720
    std::int16_t LINE_STYLE = 1;          // 1724
    std::int16_t LINE_WIDTH = 3;          // 1726

    template <typename Self, typename Io>
    static void Fields(Self& r, Io& io);
};
extern template struct record_fields::FieldTable<GraphDescriptor>;

struct GraphFilesPageValues {
    char Y_DIRECTORY[255] = {};
    char Y_FILE[255] = {};
    std::int32_t Y_FIRST_RECORD = 0;
    std::int32_t POINT_COUNT = 0;
    std::int32_t Y_FIRST_ELEMENT = 0;
    char X_DIRECTORY[255] = {};
    char X_FILE[255] = {};
    std::int32_t X_FIRST_RECORD = 0;
    std::int32_t X_FIRST_ELEMENT = 0;
    char ERROR_DIRECTORY[255] = {};
    char ERROR_FILE[255] = {};
    std::int32_t ERROR_FIRST_RECORD = 0;
    std::int32_t ERROR_FIRST_ELEMENT = 0;
    std::int32_t BLOCK_SIZE = 0;
    std::int16_t X_TYPE = 0;
    std::int16_t Y_TYPE = 0;
    std::int16_t PLOT_TYPE = 0;
    float X_START = 0.0F;
    std::int16_t STEP = 0;
    std::int16_t ERROR_BARS = 0;
};

struct GraphDataPageValues {
    float Y_FACTOR = 0.0F;
    float Y_OFFSET = 0.0F;
    float X_FACTOR = 0.0F;
    float X_OFFSET = 0.0F;
    float ERROR_FACTOR = 0.0F;
    float ERROR_OFFSET = 0.0F;
    std::int16_t PLOT_TYPE = 0;
    std::int16_t X_TYPE = 0;
    std::int16_t Y_TYPE = 0;
    std::int16_t TRANSFORM = 0;
    float X_START = 0.0F;
    float X_END = 0.0F;
};

struct GraphStylePageValues {
    std::int16_t ERROR_BARS = 0;
    std::int16_t ERROR_COLOUR = 0;
    std::int16_t COLOUR = 0;
    std::int16_t BAR_CHART = 0;
    std::int16_t STEP = 0;
    std::int16_t SYMBOL = 0;
    float SYMBOL_HEIGHT = 0.0F;
    std::int16_t LINE_STYLE = 0;
    std::int16_t LINE_WIDTH = 0;
    std::int16_t Y_TYPE = 0;
    std::int32_t BLOCK_SIZE = 0;

    // Y_TYPE and BLOCK_SIZE travel with the page for its display only: the setter never takes
    // them, so they are neither copied back nor compared.
    template <typename To, typename From, typename Io>
    static void Shared(To& to, From& from, Io& io)
    {
        io(to.ERROR_BARS, from.ERROR_BARS);
        io(to.ERROR_COLOUR, from.ERROR_COLOUR);
        io(to.COLOUR, from.COLOUR);
        io(to.BAR_CHART, from.BAR_CHART);
        io(to.STEP, from.STEP);
        io(to.SYMBOL, from.SYMBOL);
        io(to.SYMBOL_HEIGHT, from.SYMBOL_HEIGHT);
        io(to.LINE_STYLE, from.LINE_STYLE);
        io(to.LINE_WIDTH, from.LINE_WIDTH);
    }
};

class Graph {
public:
    Graph();

    GraphDescriptor record;

    std::vector<float> Y_VALUES;
    std::vector<float> X_VALUES;
    std::array<std::vector<float>, 2> ERROR_VALUES; // lower and upper ends
    std::array<std::vector<float>, 4> EXTRA_ARRAYS; // the loader's kept copies
    // The rule that X_VALUES hold the values of (equidistant x), as long as they do: whatever
    // else writes X_VALUES clears it, and without it the drawing and autoscaling read the array.
    std::optional<EquidistantX> EQUIDISTANT_X;
    std::int32_t FOREGROUND_COLOUR = 0;
    float ROTATION_REFERENCE = 1.0F;
    std::int16_t ARRAYS_ALLOCATED = 0;
    std::int16_t HAS_DATA = -1;
    std::int16_t NUMBER = MAX_NR_OF_GRAPHS; // MAX_NR_OF_GRAPHS = slot not in use
    std::int16_t SAVED_TRANSFORM = 1;
    std::int16_t KEPT_TRANSFORM = 1;
    std::int32_t RELOAD = 1;
    char OLD_LEGEND_TEXT[100] = {};
    char PATHS[4][511] = {};
    std::int32_t LOADED_STEP = 0;

    // Filled by the data loading and the coordinate-system set-up.
    std::int16_t APPLIED_TRANSFORM = 0;
    double APPLIED_Y_FACTOR = 1.0;
    float APPLIED_Y_OFFSET = 0.0F;
    double APPLIED_X_FACTOR = 1.0;
    float APPLIED_X_OFFSET = 0.0F;
    double APPLIED_ERROR_FACTOR = 1.0;
    float APPLIED_ERROR_OFFSET = 0.0F;
    std::int32_t SHOWN_STEP = 0;
    float BAR_BASE = 0.0F;

    // Table-driven colour, symbol and line style by graph number when the flags are set.
    void SetDefaults(bool varyColour, bool varySymbol, bool varyLineStyle, int number);
    int Write(std::FILE* file) const;

    void GetFilesPage(GraphFilesPageValues& values) const;
    void GetDataPage(GraphDataPageValues& values) const;
    void GetStylePage(GraphStylePageValues& values) const;
    int FilesPageDiffers(const GraphFilesPageValues& values, int withCount) const;
    int DataPageDiffers(const GraphDataPageValues& values, int& reload, int axisScaling) const;
    int StylePageDiffers(const GraphStylePageValues& values, int& reload) const;
    int SetFilesPage(const GraphFilesPageValues& values, int withCount);
    int SetDataPage(const GraphDataPageValues& values, int axisScaling);
    int SetStylePage(const GraphStylePageValues& values);

    int SetLegendText(const char* text);
    int SetAutoLegendText();
    int SetScaling(int axis, float factor, float offset, int axisScaling, int code, int degrees);
    int SetTransform(int code);
    int RotatePhase(float angle);

    int NeedsLoading();
    // Sizes the arrays for the point count and step. An array that has the length already keeps
    // its values, which the loader overwrites (only the two spare values behind the points are
    // zeroed again): clearing them first would cost a pass over every point of every reload.
    // False when the count exceeds kMaxPointCount or memory ran out: the arrays are then empty
    // and the caller reports it.
    bool AllocateArrays();
    // Number of values each array holds after AllocateArrays: ceiling(|POINT_COUNT| / LOADED_STEP).
    std::int64_t ArrayLength() const;
    void MarkForReload() { RELOAD = 1; }
};
