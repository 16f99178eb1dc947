// The "os2" screen device: the stream's page is a 16-bit bitmap shown in a graph window.
#pragma once

#include "grelan/pmwin.h"
#include "grelan/raster_device_common.h"

#include <cstdint>

// One per stream, allocated zeroed at init and held as the stream's device data.
struct Os2DevState {
    int16_t width; // a multiple of 4
    int16_t height;
    PmWinBitmap* bitmap;
    int32_t currentPixel;                                   // RGB565 of lines and fills
    int32_t backgroundPixel;                                // colour map 0 entry 0 at init; clears each page
    uint16_t colourTable[grelan::raster::kColourTableSize]; // RGB565
};

// The number of "os2" streams open in this process; the window server runs while it is above 0.
int Os2OpenStreamCount();
