// Helpers of the drawing tests: a page drawn through the engine on one of grelan's file devices,
// and outside tools that read the result. Temporary folders, file reads and command runs are
// grelan's test helpers.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "../grelan/plot_helpers.h"

class CoordinateSystem;

namespace draw_test {

using grelan_test::ReadFile;
using grelan_test::Run;

// A coordinate system of a Cartesian plot over the given ranges, viewport of a new file.
void SetUpCartesian(CoordinateSystem& cs, float xmin, float xmax, float ymin, float ymax);

// Opens a stream on device writing file, sets up the colour maps, and runs draw, which begins
// the page (CoordinateSystem::BeginPage with init 1); ends the stream. Holds the plot lock.
void DrawTo(const std::string& device, const std::filesystem::path& file, const std::function<void()>& draw,
            int width = 0, int height = 0);

// The text Ghostscript finds on the page of an EPS file.
std::string EpsText(const std::filesystem::path& eps);

// The picture of a line on a 640 x 480 PPM page over the window 0 .. 5 in both directions, drawn
// with the page's pixel columns (empty when the device gives none).
std::string LinePicture(const std::function<void(const grelan::PixelColumns&)>& draw);

// Number of times needle occurs in haystack.
int Count(const std::string& haystack, const std::string& needle);

} // namespace draw_test
