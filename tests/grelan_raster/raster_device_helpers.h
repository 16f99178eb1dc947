// Streams on the raster devices for tests: start one with a geometry, draw, read its state.
#pragma once

#include "grelan/grelan.h"

#include <plplot/plplotP.h>

#include <functional>
#include <string>

// Opens a stream with "-dev" device (and "-geometry" when geometry is not empty and output to file when
// it is not empty), runs draw inside the first page, then ends the stream, all under grelan's
// plot lock. pause false sets nopause.
void PlotOnDevice(const std::string& device, const std::string& geometry, const std::string& file,
                  const std::function<void(PLStream*)>& draw, bool pause = false);

// A fixed test page: a red and a blue filled rectangle, a green frame and a diagonal line on a
// white background; colour map 0 entry 4 holds (0, 0, 175) and fills a triangle.
void DrawTestPage();
