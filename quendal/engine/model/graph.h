// One curve of a two-dimensional plot: its 1728-byte file record, the fields its notebook pages own,
// the reload decisions and the loaded data arrays.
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

// The fields each page owns; a page works on a copy of the whole record.
// Page "Files": the error data's first record and element are compared only while error bars are
// drawn, the point count is taken only where the page says so.
using GraphFilesFields =
    record_fields::Members<&GraphDescriptor::Y_DIRECTORY, &GraphDescriptor::Y_FILE, &GraphDescriptor::Y_FIRST_RECORD,
                           &GraphDescriptor::Y_FIRST_ELEMENT, &GraphDescriptor::X_DIRECTORY, &GraphDescriptor::X_FILE,
                           &GraphDescriptor::X_FIRST_RECORD, &GraphDescriptor::X_FIRST_ELEMENT,
                           &GraphDescriptor::ERROR_DIRECTORY, &GraphDescriptor::ERROR_FILE,
                           &GraphDescriptor::BLOCK_SIZE, &GraphDescriptor::X_TYPE, &GraphDescriptor::Y_TYPE,
                           &GraphDescriptor::PLOT_TYPE, &GraphDescriptor::X_START, &GraphDescriptor::STEP>;
using GraphErrorStartFields =
    record_fields::Members<&GraphDescriptor::ERROR_FIRST_RECORD, &GraphDescriptor::ERROR_FIRST_ELEMENT>;
using GraphCountField = record_fields::Members<&GraphDescriptor::POINT_COUNT>;
using GraphFilesShown = record_fields::Members<&GraphDescriptor::ERROR_BARS>; // shown, never stored
// Page "Daten".
using GraphDataFields =
    record_fields::Members<&GraphDescriptor::Y_FACTOR, &GraphDescriptor::Y_OFFSET, &GraphDescriptor::X_FACTOR,
                           &GraphDescriptor::X_OFFSET, &GraphDescriptor::ERROR_FACTOR, &GraphDescriptor::ERROR_OFFSET,
                           &GraphDescriptor::X_TYPE, &GraphDescriptor::TRANSFORM, &GraphDescriptor::X_START,
                           &GraphDescriptor::X_END>;
using GraphDataShown = record_fields::Members<&GraphDescriptor::PLOT_TYPE, &GraphDescriptor::Y_TYPE>;
// Page "Darstellung".
using GraphStyleFields =
    record_fields::Members<&GraphDescriptor::ERROR_BARS, &GraphDescriptor::ERROR_COLOUR, &GraphDescriptor::COLOUR,
                           &GraphDescriptor::BAR_CHART, &GraphDescriptor::STEP, &GraphDescriptor::SYMBOL,
                           &GraphDescriptor::SYMBOL_HEIGHT, &GraphDescriptor::LINE_STYLE, &GraphDescriptor::LINE_WIDTH>;
using GraphStyleShown = record_fields::Members<&GraphDescriptor::Y_TYPE, &GraphDescriptor::BLOCK_SIZE>;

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

    void GetFilesPage(GraphDescriptor& values) const;
    void GetDataPage(GraphDescriptor& values) const;
    void GetStylePage(GraphDescriptor& values) const;
    int FilesPageDiffers(const GraphDescriptor& values, int withCount) const;
    int DataPageDiffers(const GraphDescriptor& values, int& reload, int axisScaling) const;
    int StylePageDiffers(const GraphDescriptor& values, int& reload) const;
    int SetFilesPage(const GraphDescriptor& values, int withCount);
    int SetDataPage(const GraphDescriptor& values, int axisScaling);
    int SetStylePage(const GraphDescriptor& values);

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
