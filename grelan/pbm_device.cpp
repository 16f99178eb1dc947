// Entry points of the "pbm" device: the same rasteriser as the screen into 24-bit pixels, one
// binary PPM image (P6) written to the output file at each page end.
#include "grelan/pbm_device.h"

#include "grelan/hershey_text.h"
#include "grelan/output_file.h"
#include "grelan/raster_devices.h"
#include "grelan/raster_surface.h"
#include "platform/os2/large_pages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Draws PLplot pages into an image in memory and writes each finished page to the stream's output
// file. Init opens the file, allocates the state, the pixels and the fill buffer, then loads the
// colours; the drawing calls reach all of this through pls->dev, so init must come first. Lines
// and fills put the current colour into the pixels, and the page end sends the whole image out.
// The pageDrawn flag ties the page calls to tidy, which writes a page still pending before it
// frees the memory and closes the file.
PbmDevState& State(PLStream* pls) { return *static_cast<PbmDevState*>(pls->dev); }

grelan::raster::Surface SurfaceOf(const PbmDevState& dev)
{
    grelan::raster::Surface s;
    s.pixels = dev.pixels;
    s.size = dev.size;
    // Rows are packed without padding, 2400 bytes for a width of 800, so WritePage can send a row
    // exactly as it lies in memory.
    s.bytesPerRow = int64_t{dev.width} * 3;
    s.bytesPerPixel = 3;
    s.clipXMin = 0;
    s.clipXMax = dev.width - 1;
    s.clipYMin = 0;
    s.clipYMax = dev.height - 1;
    return s;
}

// Red ends up in the highest of the three bytes: 255, 128, 0 gives 0xFF8000.
uint32_t Rgb(const PLColor& c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

void ClearPage(PbmDevState& dev)
{
    const int64_t rowBytes = int64_t{dev.width} * 3;
    // Only row 0 is painted; the loop copies it upwards, because a three-byte pixel cannot in
    // general be laid down by a memset.
    grelan::raster::HorizontalSpan(SurfaceOf(dev), dev.backgroundPixel, 0, dev.width - 1, 0);
    for (int y = 1; y < dev.height; ++y) {
        std::memcpy(dev.pixels + y * rowBytes, dev.pixels, static_cast<size_t>(rowBytes));
    }
}

// The page as one P6 image, top row first. A failed write is kept for the program to ask.
void WritePage(PLStream* pls)
{
    PbmDevState& dev = State(pls);
    // Cleared before the writing starts, so tidy does not send the same page again, even after a
    // failed write.
    dev.pageDrawn = false;
    char header[64];
    const int length = std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", dev.width, dev.height);
    bool ok = grelan::WriteOutput(pls, header, static_cast<size_t>(length));
    const auto rowBytes = static_cast<size_t>(dev.width) * 3;
    // Row 0 is the bottom of the page while the image starts at the top, hence the count down from
    // height - 1. The first failed write ends the loop.
    for (int y = dev.height - 1; ok && y >= 0; --y)
        ok = grelan::WriteOutput(pls, reinterpret_cast<const char*>(dev.pixels + y * rowBytes), rowBytes);
}

void FreeState(PbmDevState& dev)
{
    // Both pointers become null, so a second call finds nothing left to free.
    std::free(dev.pixels);
    dev.pixels = nullptr;
    if (dev.fill != nullptr)
        grelan::raster::FreeFillBuffer(*dev.fill);
    delete dev.fill;
    dev.fill = nullptr;
}

} // namespace

extern "C" {

void plD_init_pbm(PLStream* pls)
{
    grelan::raster::SetRasterStreamFields(pls, false);
    pls->family = 0; // one file, named as given; several pages follow each other in it
    grelan::OpenOutputFile(pls, grelan::OutputWriting::kDirect);
    std::free(pls->dev);
    // Zeroed memory leaves pixels and fill null, which lets FreeState run after a partly failed
    // allocation, and pageDrawn false, so tidy writes nothing if no page was begun or drawn on.
    pls->dev = std::calloc(1, sizeof(PbmDevState));
    if (pls->dev == nullptr)
        plexit("pbm: out of memory.");
    PbmDevState& dev = State(pls);
    const auto size = grelan::raster::RasterPageSize(pls->xlength, pls->ylength, kPbmMaxSide, kPbmMaxSide);
    dev.width = size.width;
    dev.height = size.height;
    dev.size = uint64_t(size.width) * uint64_t(size.height) * 3;
    dev.pixels = static_cast<uint8_t*>(AllocateLargePages(dev.size));
    dev.fill = new (std::nothrow) FillBuffer;
    if (dev.pixels == nullptr || dev.fill == nullptr ||
        grelan::raster::AllocateFillBuffer(*dev.fill, size.height) != PMWIN_OK) {
        FreeState(dev);
        plexit("pbm: out of memory for the page.");
    }

    // The colour table must be filled before its entry 0 is taken as the background and the page
    // is cleared with it. Later changes of the colour map do not reach backgroundPixel.
    plD_state_pbm(pls, PLSTATE_CMAP0);
    plD_state_pbm(pls, PLSTATE_CMAP1);
    plD_state_pbm(pls, pls->curcmap == 1 ? PLSTATE_COLOR1 : PLSTATE_COLOR0);
    dev.backgroundPixel = dev.colourTable[0];
    ClearPage(dev);

    plP_setpxl(grelan::raster::kPixelsPerMm, grelan::raster::kPixelsPerMm);
    // The limits are inclusive: a page of 800 by 600 pixels spans 0 to 799 and 0 to 599.
    plP_setphy(0, size.width - 1, 0, size.height - 1);
    pls->graphx = 1;
}

void plD_line_pbm(PLStream* pls, short x1, short y1, short x2, short y2)
{
    PbmDevState& dev = State(pls);
    grelan::raster::Line(SurfaceOf(dev), dev.currentPixel, x1, y1, x2, y2);
    dev.pageDrawn = true;
}

void plD_polyline_pbm(PLStream* pls, short* xs, short* ys, PLINT n)
{
    // n points make n - 1 segments; with n of 0 or 1 nothing is drawn.
    for (PLINT i = 0; i + 1 < n; ++i)
        plD_line_pbm(pls, xs[i], ys[i], xs[i + 1], ys[i + 1]);
}

void plD_eop_pbm(PLStream* pls) { WritePage(pls); }

void plD_bop_pbm(PLStream* pls)
{
    PbmDevState& dev = State(pls);
    ClearPage(dev);
    // A page counts as drawn once it is begun, so tidy writes even a blank one if no page end
    // came.
    dev.pageDrawn = true;
    pls->page++;
}

void plD_tidy_pbm(PLStream* pls)
{
    if (pls->dev != nullptr) {
        PbmDevState& dev = State(pls);
        if (dev.pageDrawn)
            WritePage(pls);
        FreeState(dev);
    }
    // Closed only after the pending page has gone out, and also when the stream has no device
    // state.
    grelan::CloseOutputFile(pls);
    grelan::raster::ResetRasterStreamFields(pls);
}

void plD_state_pbm(PLStream* pls, PLINT op)
{
    PbmDevState& dev = State(pls);
    grelan::raster::ApplyColourState(pls, op, dev.colourTable, dev.currentPixel, Rgb);
}

void plD_esc_pbm(PLStream* pls, PLINT op, void* ptr)
{
    PbmDevState& dev = State(pls);
    switch (op) {
    case PLESC_FILL:
        // The fill takes a 16-bit count, so an outline of more than 65535 points is skipped rather
        // than cut to a wrong length.
        if (pls->dev_npts > 0 && pls->dev_npts <= 0xFFFF) {
            grelan::raster::FillPolygon(
                SurfaceOf(dev), dev.fill, dev.currentPixel, reinterpret_cast<const uint16_t*>(pls->dev_x),
                reinterpret_cast<const uint16_t*>(pls->dev_y), static_cast<uint16_t>(pls->dev_npts));
            dev.pageDrawn = true;
        }
        break;
    case PLESC_HAS_TEXT: grelan_stroke_text(pls, static_cast<EscText*>(ptr)); break;
    default: break; // flushes have nothing to show before the page ends
    }
}

} // extern "C"
