// Helpers of the drawing tests.
#include "draw_test_support.h"

#include <mutex>

#include "grelan/grelan.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_page.h"

namespace draw_test {

void SetUpCartesian(CoordinateSystem& cs, float xmin, float xmax, float ymin, float ymax)
{
    cs.SetDefaults(0.14F, 0.91F, 0.11F, 0.89F, 0.75F);
    // The order is xmin, xmax, ymin, ymax, as in the contour's plot window.
    cs.PLOT_RANGE[0] = xmin;
    cs.PLOT_RANGE[1] = xmax;
    cs.PLOT_RANGE[2] = ymin;
    cs.PLOT_RANGE[3] = ymax;
}

void DrawTo(const std::string& device, const std::filesystem::path& file, const std::function<void()>& draw, int width,
            int height)
{
    // PLplot keeps its current stream in global state, so the lock is held from opening the stream
    // until it has ended, and draw runs under it.
    std::lock_guard lock(grelan::PlotLock());
    PLINT stream = 0;
    // The new stream becomes the current one, so the device, file name and size set below apply to
    // it alone.
    plmkstrm(&stream);
    plsdev(device.c_str());
    plsfnam(file.c_str());
    // Both sizes must be positive; with the default of 0 the device keeps its own page size.
    if (width > 0 && height > 0) {
        const std::string geometry = std::to_string(width) + "x" + std::to_string(height);
        plsetopt("geometry", geometry.c_str());
    }
    QUENDAL_SETUP_COLOUR_MAPS();
    draw();
    // The file is complete only once the stream has ended, so callers read it after DrawTo
    // returns.
    plend1();
}

std::string EpsText(const std::filesystem::path& eps)
{
    return Run("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- '" + eps.string() + "'").output;
}

int Count(const std::string& haystack, const std::string& needle)
{
    int n = 0;
    // The search moves on by one character, so overlapping hits count too: "aa" occurs twice in
    // "aaa".
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

std::string LinePicture(const std::function<void(const grelan::PixelColumns&)>& draw)
{
    CoordinateSystem cs;
    SetUpCartesian(cs, 0, 5, 0, 5);
    TemporaryFolder folder;
    const std::filesystem::path ppm = folder.File("line.ppm");
    DrawTo(
        "pbm", ppm,
        [&] {
            cs.BeginPage(1, 1, 0);
            // Asked for only after BeginPage, since the columns belong to the page that is being
            // drawn.
            const auto columns = grelan::CurrentPixelColumns();
            if (columns)
                draw(*columns);
        },
        640, 480);
    return ReadFile(ppm);
}

} // namespace draw_test
