// The colour legend of a contour plot: its 180-byte file record, the page values of the Z-Achse
// and Z-Legende pages, and the layout of the bar beside the plot.
#pragma once

#include <cstdint>
#include <cstdio>

#include "quendal/engine/support/record_fields.h"

class CoordinateSystem;

inline constexpr std::size_t kZLegendRecordSize = 180;

// Member initialisers are the defaults (BAR_ASPECT and VIEWPORT are left to the layout).
struct ZLegendRecord : record_fields::FieldTable<ZLegendRecord> {
    static constexpr std::size_t kFileSize = kZLegendRecordSize;

    float BAR_ASPECT = 0.0F;             // 0
    float VIEWPORT[4] = {};              // 4
    std::int16_t FOREGROUND_COLOUR = 0;  // 20
    float Z_MIN = 0.0F;                  // 24
    float Z_MAX = 0.0F;                  // 28
    float Z_MAJOR = 0.0F;                // 32
    std::int32_t Z_MINOR = 1;            // 36
    std::int16_t GRID_INTERPOLATION = 1; // 40
    std::int32_t Z_LOG = 0;              // 44
    std::int32_t COLOUR_TICKS = 0;       // 48
    std::int16_t POSITION = 1;           // 52  0 none, 1 right, 2 left, 3 top, 4 bottom
    float BOX_SCALE = 0.7F;              // 56
    float BOX_OFFSET = -1.0F;            // 60
    std::int32_t NUMBERS_FONT = 2;       // 64
    std::int32_t FONT = 2;               // 68
    float FONT_SIZE = 1.0F;              // 72
    std::int32_t Z_DECIMALS = 4;         // 76
    char LABEL[100] = "Z-Achse";         // 80

    template <typename Self, typename Io>
    static void Fields(Self& r, Io& io);
};
extern template struct record_fields::FieldTable<ZLegendRecord>;

inline constexpr std::int16_t kLastZLegendPosition = 4;

// The Z-Achse and Z-Legende pages share one image of the whole record.
using ZLegendPageValues = ZLegendRecord;

class ZLegend {
public:
    ZLegend();

    ZLegendRecord record;
    float Z_RANGE[2] = {};
    float ASPECT = 0.0F;
    std::int16_t BACKGROUND_COLOUR = 15;
    std::int32_t ASPECT_SET = 1;

    void SetDefaults();
    void GetPage(ZLegendPageValues& values);
    // 1: a change that needs the data read again; 2: a display-only change; 0: none.
    int PageDiffers(const ZLegendPageValues& values) const;
    int SetPage(const ZLegendPageValues& values);
    // 1 on a short read; 0 otherwise.
    int Read(std::FILE* file, std::int16_t background);
    int Write(std::FILE* file) const;

    void LayoutViewports(CoordinateSystem& cs, int plotKind);
    void FitToAspect(float ratio, CoordinateSystem& cs);
};
