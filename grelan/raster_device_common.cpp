// Stream settings and page size rules shared by the raster devices.
#include "grelan/raster_device_common.h"

namespace grelan::raster {

// Prepares and resets the stream fields for raster devices, and turns a requested page size into
// one within the device's limits.
void SetRasterStreamFields(PLStream* pls, bool interactive)
{
    pls->termin = interactive ? 1 : 0;
    pls->icol0 = 1;
    pls->width = 1;
    pls->bytecnt = 0;
    pls->page = 0;
    pls->graphx = 0;
    pls->dev_fill0 = 1;
    pls->dev_flush = 1;
    // A colour setting already made on the stream is kept.
    if (!pls->colorset)
        pls->color = 1;
    pls->dev_text = 1;
    pls->dev_unicode = 0;
    pls->has_string_length = 1;
}

void ResetRasterStreamFields(PLStream* pls)
{
    pls->graphx = 0;
    pls->page = 0;
    pls->OutFile = nullptr;
}

PageSize RasterPageSize(PLINT xlength, PLINT ylength, int maxWidth, int maxHeight)
{
    constexpr int kSmallest = 50;
    // A length of 0 means the default, 640 by 480.
    int width = xlength != 0 ? xlength : 640;
    width = std::min(std::max(width, kSmallest), maxWidth);
    // Rounded down to a multiple of 4 after the limits: 1023 gives 1020.
    width -= width % 4;
    int height = ylength != 0 ? ylength : 480;
    height = std::min(std::max(height, kSmallest), maxHeight);
    return {width, height};
}

} // namespace grelan::raster
