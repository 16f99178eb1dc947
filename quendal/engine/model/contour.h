// The 3-D contour of a plot: its 1784-byte file record, the page value records of its notebook
// pages, the reload decisions and the loaded values and grids.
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

struct ContourFilesPageValues {
    char Z_DIRECTORY[255] = {};
    char Z_FILE[255] = {};
    char XY_DIRECTORY[255] = {};
    char XY_FILE[255] = {};
    std::int32_t POINT_COUNT = 0;
    std::int32_t FIRST_RECORD[3] = {};
    std::int32_t FIRST_ELEMENT[3] = {};
    std::int32_t BLOCK_SIZE = 0;
    std::int16_t XY_TYPE = 0;
    std::int16_t Z_TYPE = 0;
};

struct ContourDataPageValues {
    float FACTOR[3] = {};
    float OFFSET[3] = {};
    std::int16_t TRANSFORM[3] = {};
    std::int16_t XY_TYPE = 0;
    std::int16_t Z_TYPE = 0;
};

// Page "Darstellung 1".
struct ContourStyle1PageValues {
    std::int16_t DISPLAY_MODE = 0;
    std::int32_t CLIP_DATA = 0;
    std::int16_t SYMBOL_INTERVAL = 0;
    std::int16_t SYMBOL = 0;
    float SYMBOL_HEIGHT = 0.0F;
    std::int16_t SYMBOL_COLOUR = 0;
    std::int32_t LEVELS_RELATIVE = 0;
    char LEVEL_DIRECTORY[255] = {};
    char LEVEL_FILE[255] = {};
    std::int16_t LINE_STYLE = 0;
    std::int16_t LINE_WIDTH = 0;

    template <typename To, typename From, typename Io>
    static void Shared(To& to, From& from, Io& io)
    {
        io(to.DISPLAY_MODE, from.DISPLAY_MODE);
        io(to.CLIP_DATA, from.CLIP_DATA);
        io(to.SYMBOL_INTERVAL, from.SYMBOL_INTERVAL);
        io(to.SYMBOL, from.SYMBOL);
        io(to.SYMBOL_HEIGHT, from.SYMBOL_HEIGHT);
        io(to.SYMBOL_COLOUR, from.SYMBOL_COLOUR);
        io(to.LEVELS_RELATIVE, from.LEVELS_RELATIVE);
        io(to.LEVEL_DIRECTORY, from.LEVEL_DIRECTORY);
        io(to.LEVEL_FILE, from.LEVEL_FILE);
        io(to.LINE_STYLE, from.LINE_STYLE);
        io(to.LINE_WIDTH, from.LINE_WIDTH);
    }
};

// Page "Darstellung 2".
struct ContourStyle2PageValues {
    std::int16_t DISPLAY_MODE = 0;
    std::int32_t BORDER_LINES = 0;
    ColourZone COLOUR_ZONES[5] = {};
    float POSITION[5] = {};
    float RED[5] = {};
    float GREEN[5] = {};
    float BLUE[5] = {};
    std::int32_t COLOUR_CENTRE = 0;
    float COLOUR_CENTRE_VALUE = 0.0F;
    std::int32_t ZONES_RELATIVE = 0;
};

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

    void GetFilesPage(ContourFilesPageValues& values) const;
    void GetDataPage(ContourDataPageValues& values) const;
    void GetStyle1Page(ContourStyle1PageValues& values) const;
    void GetStyle2Page(ContourStyle2PageValues& values) const;
    int FilesPageDiffers(const ContourFilesPageValues& values, int withCount) const;
    int DataPageDiffers(const ContourDataPageValues& values, int& reload, int scaling) const;
    int Style1PageDiffers(const ContourStyle1PageValues& values) const;
    int Style2PageDiffers(const ContourStyle2PageValues& values) const;
    int SetFilesPage(const ContourFilesPageValues& values, int withCount);
    int SetDataPage(const ContourDataPageValues& values, int scaling);
    int SetStyle1Page(const ContourStyle1PageValues& values);
    int SetStyle2Page(const ContourStyle2PageValues& values);

    int SetTransform(int code);
    int RotatePhase(float angle);
    int NeedsLoading();
    // Sizes the three value arrays to |POINT_COUNT| + 1. False when the count exceeds
    // kMaxPointCount or memory ran out: the arrays are then empty and the caller reports it.
    bool AllocateArrays();
    void MarkForReload();
};
