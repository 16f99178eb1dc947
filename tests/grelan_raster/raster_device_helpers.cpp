// Test streams on the raster devices.
#include "raster_device_helpers.h"

#include <mutex>

void PlotOnDevice(const std::string& device, const std::string& geometry, const std::string& file,
                  const std::function<void(PLStream*)>& draw, bool pause)
{
    // The library works on one current stream for the whole process, so the lock is held from
    // creating the stream until plend1 closes it.
    std::lock_guard lock(grelan::PlotLock());
    PLINT stream = 0;
    plmkstrm(&stream);
    // The device, file, geometry, pause and background settings must all be in place before
    // plinit, which opens the page with them.
    plsetopt("dev", device.c_str());
    if (!file.empty())
        plsfnam(file.c_str());
    if (!geometry.empty())
        plsetopt("geometry", geometry.c_str());
    plspause(pause ? 1 : 0);
    plscolbg(255, 255, 255);
    plinit();
    PLStream* pls = nullptr;
    plgpls(&pls);
    if (draw)
        draw(pls);
    plend1();
}

void DrawTestPage()
{
    pladv(0);
    plvpor(0.0, 1.0, 0.0, 1.0);
    // World coordinates equal fractions of the page, so on a page 300 pixels wide the red bar from
    // 0.1 to 0.4 spans about pixels 30 to 120.
    plwind(0.0, 1.0, 0.0, 1.0);
    const PLFLT redX[] = {0.1, 0.4, 0.4, 0.1}, redY[] = {0.1, 0.1, 0.9, 0.9};
    const PLFLT blueX[] = {0.6, 0.9, 0.9, 0.6}, blueY[] = {0.1, 0.1, 0.5, 0.5};
    const PLFLT triX[] = {0.6, 0.9, 0.75}, triY[] = {0.6, 0.6, 0.95};
    plcol0(1);
    plfill(4, redX, redY);
    plcol0(9);
    plfill(4, blueX, blueY);
    plscol0(4, 0, 0, 175);
    plcol0(4);
    plfill(3, triX, triY);
    plcol0(3);
    // The first point is repeated because plline does not close its path, unlike plfill.
    const PLFLT frameX[] = {0.02, 0.98, 0.98, 0.02, 0.02}, frameY[] = {0.02, 0.02, 0.98, 0.98, 0.02};
    plline(5, frameX, frameY);
    pljoin(0.0, 0.0, 1.0, 1.0);
}
