// The rasteriser's exported functions over PmWinBitmap and the process's one fill buffer.
#include "grelan/pmwin.h"
#include "grelan/raster_fill.h"

#include <mutex>

namespace {

// One fill buffer per process, from server start to server end. The lock lets several drawing
// threads fill polygons without sharing crossing lists mid-fill.
std::mutex gFillMutex;
FillBuffer gFillBuffer;

bool HasPixels(const PmWinBitmap* bitmap) { return bitmap != nullptr && bitmap->pixels != nullptr; }

} // namespace

extern "C" {

int32_t PmWinLine(PmWinBitmap* bitmap, uint32_t pixel, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!HasPixels(bitmap))
        return PMWIN_ERR_BAD_BITMAP;
    return grelan::raster::Line(grelan::raster::SurfaceOf(*bitmap), pixel, x1, y1, x2, y2);
}

int32_t PmWinFillPolygon(PmWinBitmap* bitmap, uint32_t pixel, const uint16_t* xs, const uint16_t* ys, uint16_t n)
{
    if (!HasPixels(bitmap) || (n > 0 && (xs == nullptr || ys == nullptr))) {
        return PMWIN_ERR_BAD_BITMAP;
    }
    std::lock_guard lock(gFillMutex);
    return grelan::raster::FillPolygon(grelan::raster::SurfaceOf(*bitmap), &gFillBuffer, pixel, xs, ys, n);
}

void POINT(PmWinBitmap* bitmap, uint32_t pixel, int32_t x, int32_t y)
{
    if (HasPixels(bitmap))
        grelan::raster::Point(grelan::raster::SurfaceOf(*bitmap), pixel, x, y);
}

void HLINE(PmWinBitmap* bitmap, uint32_t pixel, int32_t x1, int32_t x2, int32_t y)
{
    if (HasPixels(bitmap)) {
        grelan::raster::HorizontalSpan(grelan::raster::SurfaceOf(*bitmap), pixel, x1, x2, y);
    }
}

void SET_POINTS(int32_t x1, int32_t y1, int32_t x2, int32_t y2, FillBuffer* crossings, int32_t startIsExtremum)
{
    if (crossings != nullptr && crossings->allocated && y1 != y2) {
        grelan::raster::SetPoints(*crossings, x1, y1, x2, y2, startIsExtremum != 0);
    }
}

int32_t FILLPOLY_ALLOCATE_BUFFER(int32_t rows)
{
    std::lock_guard lock(gFillMutex);
    return grelan::raster::AllocateFillBuffer(gFillBuffer, rows);
}

int32_t FILLPOLY_FREE_BUFFER(void)
{
    std::lock_guard lock(gFillMutex);
    grelan::raster::FreeFillBuffer(gFillBuffer);
    return PMWIN_OK;
}

} // extern "C"
