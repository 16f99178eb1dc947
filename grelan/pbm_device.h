// The "pbm" device: the screen device's page rasterised into 24-bit pixels, written as binary PPM.
#pragma once

#include "grelan/raster_device_common.h"
#include "grelan/raster_fill.h"

#include <cstdint>

// One per stream, allocated zeroed at init and held as the stream's device data.
struct PbmDevState {
    int32_t width; // a multiple of 4, as the window would have it
    int32_t height;
    uint8_t* pixels; // width x height x 3 bytes, R G B, row 0 at the bottom
    uint64_t size;
    FillBuffer* fill;                                       // crossing lists for height rows, this stream's own
    uint32_t currentPixel;                                  // 0xRRGGBB
    uint32_t backgroundPixel;                               // colour map 0 entry 0 at init
    bool pageDrawn;                                         // something drawn since the page was last written
    uint32_t colourTable[grelan::raster::kColourTableSize]; // 0xRRGGBB
};

// The largest page the device makes (each side), to keep a bad geometry from asking for
// gigabytes.
constexpr int kPbmMaxSide = 8192;
