// The 3-D contour of a plot: its 1784-byte file record, the fields its notebook pages own,
// the reload decisions and the loaded values and grids.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "quendal/engine/support/record_fields.h"

inline constexpr std::size_t kContourRecordSize = 1784;

struct ColourZone {
    float Z_FROM = 0.0F;
    float Z_TO = 0.0F;
    std::int32_t COLOURS = 0;

    bool operator==(const ColourZone&) const = default;
};

// Member initialisers are the defaults of a new contour.
struct ContourRecord : record_fields::FieldTable<ContourRecord> {
    static constexpr std::size_t kFileSize = kContourRecordSize;

    char Z_DIRECTORY[255] = {};                                        // 0
    char Z_FILE[255] = "NEW_FILE.ASC";                                 // 255
    std::int32_t POINT_COUNT = 0;                                      // 512
    std::int32_t FIRST_RECORD[3] = {1, 1, 1};                          // 516  x, y, z
    std::int32_t FIRST_ELEMENT[3] = {1, 1, 1};                         // 528
    float FACTOR[3] = {1.0F, 1.0F, 1.0F};                              // 540
    float OFFSET[3] = {};                                              // 552
    std::int32_t BLOCK_SIZE = 512;                                     // 564
    char XY_DIRECTORY[255] = {};                                       // 568
    char XY_FILE[255] = {};                                            // 823
    std::int16_t XY_TYPE = 3;                                          // 1078
    std::int16_t Z_TYPE = 3;                                           // 1080
    std::int16_t TRANSFORM[3] = {1, 1, 1};                             // 1082
    std::int16_t DISPLAY_MODE = 0;                                     // 1088
    ColourZone COLOUR_ZONES[5] = {{0.0F, 0.5F, 10}, {0.5F, 1.0F, 10}}; // 1092
    float POSITION[5] = {0.0F, 1.0F, -1.0F, -1.0F, -1.0F};             // 1152
    float RED[5] = {0.0F, 1.0F, 1.0F, 1.0F, 1.0F};                     // 1172
    float GREEN[5] = {1.0F, 0.0F, 1.0F, 1.0F, 1.0F};                   // 1192
    float BLUE[5] = {1.0F, 0.0F, 1.0F, 1.0F, 1.0F};                    // 1212
    std::int32_t COLOUR_CENTRE = 0;                                    // 1232
    float COLOUR_CENTRE_VALUE = 0.5F;                                  // 1236
    std::int32_t ZONES_RELATIVE = 1;                                   // 1240
    std::int32_t BORDER_LINES = 0;                                     // 1244
    std::int32_t CLIP_DATA = 1;                                        // 1248
    std::int16_t SYMBOL_INTERVAL = 0;                                  // 1252
    std::int16_t SYMBOL = 3;                                           // 1254
    float SYMBOL_HEIGHT = 0.7F;                                        // 1256
    std::int16_t SYMBOL_COLOUR = 0;                                    // 1260
    std::int32_t LEVELS_RELATIVE = 0;                                  // 1264
    char LEVEL_DIRECTORY[255] = {};                                    // 1268
    char LEVEL_FILE[255] = {};                                         // 1523
    std::int16_t LINE_STYLE = 1;                                       // 1778
    std::int16_t LINE_WIDTH = 3;                                       // 1780

    template <typename Self, typename Io>
    static void Fields(Self& r, Io& io);
};
extern template struct record_fields::FieldTable<ContourRecord>;

// The fields each page owns; a page works on a copy of the whole record.
// Page "Files": the point count only where the page says so.
using ContourFilesFields =
    record_fields::Members<&ContourRecord::Z_DIRECTORY, &ContourRecord::Z_FILE, &ContourRecord::XY_DIRECTORY,
                           &ContourRecord::XY_FILE, &ContourRecord::FIRST_RECORD, &ContourRecord::FIRST_ELEMENT,
                           &ContourRecord::BLOCK_SIZE, &ContourRecord::XY_TYPE, &ContourRecord::Z_TYPE>;
using ContourCountField = record_fields::Members<&ContourRecord::POINT_COUNT>;
// Page "Daten"; it shows the two data types too, but never stores them.
using ContourDataFields =
    record_fields::Members<&ContourRecord::FACTOR, &ContourRecord::OFFSET, &ContourRecord::TRANSFORM>;
using ContourDataTypes = record_fields::Members<&ContourRecord::XY_TYPE, &ContourRecord::Z_TYPE>;
// Page "Darstellung 1".
using ContourStyle1Fields =
    record_fields::Members<&ContourRecord::DISPLAY_MODE, &ContourRecord::CLIP_DATA, &ContourRecord::SYMBOL_INTERVAL,
                           &ContourRecord::SYMBOL, &ContourRecord::SYMBOL_HEIGHT, &ContourRecord::SYMBOL_COLOUR,
                           &ContourRecord::LEVELS_RELATIVE, &ContourRecord::LEVEL_DIRECTORY, &ContourRecord::LEVEL_FILE,
                           &ContourRecord::LINE_STYLE, &ContourRecord::LINE_WIDTH>;
// Page "Darstellung 2".
using ContourStyle2Fields =
    record_fields::Members<&ContourRecord::DISPLAY_MODE, &ContourRecord::BORDER_LINES, &ContourRecord::COLOUR_ZONES,
                           &ContourRecord::POSITION, &ContourRecord::RED, &ContourRecord::GREEN, &ContourRecord::BLUE,
                           &ContourRecord::COLOUR_CENTRE, &ContourRecord::COLOUR_CENTRE_VALUE,
                           &ContourRecord::ZONES_RELATIVE>;

// A 2-D grid of PLFLT (double) values, index [line][point], in the row-pointer form that
// PLplot's contour and shade functions take.
class ValueGrid {
public:
    void Resize(int lines, int points);
    void Clear();
    double** Rows() { return rows_.data(); }
    const double* const* Rows() const { return rows_.data(); }
    int Lines() const { return lines_; }
    int Points() const { return points_; }

private:
    std::vector<double> values_;
    std::vector<double*> rows_;
    int lines_ = 0;
    int points_ = 0;
};

class Contour {
public:
    Contour();

    ContourRecord record;
    float ROTATION_REFERENCE = 1.0F;
    std::int16_t HAS_DATA = -1;
    std::int16_t SAVED_TRANSFORM = 1;
    std::int16_t KEPT_TRANSFORM = 1;
    std::int32_t RELOAD = 1;
    std::int32_t ARRAYS_ALLOCATED = 0;
    std::vector<float> X_VALUES;
    std::vector<float> Y_VALUES;
    std::vector<float> Z_VALUES;
    char PATHS[4][511] = {};
    std::array<float, 200> LINE_LEVELS{}; // work buffers of the contour-level file
    std::array<float, 200> LINE_COLOURS{};

    // Filled by the contour loader and the grid builder.
    float PLOT_WINDOW[4] = {};
    float Z_RANGE[2] = {};
    std::int32_t Z_LOG = 0;
    std::int16_t APPLIED_TRANSFORM = 0;
    double APPLIED_FACTOR[3] = {1.0, 1.0, 1.0};
    float APPLIED_OFFSET[3] = {};
    std::int16_t INTERPOLATION = 0;
    ValueGrid Z_GRID;
    ValueGrid X_GRID;
    ValueGrid Y_GRID;
    std::int32_t GRID_NX = 0;
    std::int32_t GRID_NY = 0;
    std::int32_t GRIDS_ALLOCATED = 0;
    std::vector<float> POLAR_X;
    std::vector<float> POLAR_Y;
    std::int32_t POLAR_POINTS_ALLOCATED = 0;

    // Filled by the contour drawing.
    std::int32_t BAND_COUNT = 0;
    std::vector<float> BAND_LIMITS;
    std::vector<float> BAND_COLOURS;
    std::int32_t LINE_COUNT = 0;

    void SetDefaults();
    // Reads the record; 1 on a short read, else 0 with plotKind 3 for a polar contour, else 2.
    int Read(std::FILE* file, int& plotKind);
    int Write(std::FILE* file) const;

    void GetFilesPage(ContourRecord& values) const;
    void GetDataPage(ContourRecord& values) const;
    void GetStyle1Page(ContourRecord& values) const;
    void GetStyle2Page(ContourRecord& values) const;
    int FilesPageDiffers(const ContourRecord& values, int withCount) const;
    int DataPageDiffers(const ContourRecord& values, int& reload, int scaling) const;
    int SetFilesPage(const ContourRecord& values, int withCount);
    int SetDataPage(const ContourRecord& values, int scaling);
    int SetStyle1Page(const ContourRecord& values);
    int SetStyle2Page(const ContourRecord& values);

    int SetTransform(int code);
    int RotatePhase(float angle);
    int NeedsLoading();
    // Sizes the three value arrays to |POINT_COUNT| + 1. False when the count exceeds
    // kMaxPointCount or memory ran out: the arrays are then empty and the caller reports it.
    bool AllocateArrays();
    void MarkForReload();
};
