// The pixel columns of the raster devices, for drawing lines with many points per column.
//
// The screen and the PPM device draw every line one pixel wide between integer device
// coordinates, and PLplot rounds each world coordinate to those integers before the device sees
// it. Consecutive points that round to one pixel column are joined by upright segments in that
// column, which together cover it from the lowest of them to the highest. Keeping the first point,
// the lowest, the highest and the last of such a run therefore draws exactly the same pixels: the
// segments into and out of the column keep their ends, and the upright ones their span.
#include "grelan/grelan.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <cstring>

namespace {

bool DrawsOnePixelLines(const PLStream& pls)
{
    return std::strcmp(pls.DevName, "os2") == 0 || std::strcmp(pls.DevName, "pbm") == 0;
}

} // namespace

namespace grelan {

std::optional<PixelColumns> CurrentPixelColumns()
{
    PLStream* pls = nullptr;
    plgpls(&pls);
    // A dash pattern runs along the path's length, which fewer points would change.
    if (pls == nullptr || pls->level < 3 || pls->nms != 0 || !DrawsOnePixelLines(*pls))
        return std::nullopt;
    return PixelColumns{pls->wpxscl, pls->wpxoff};
}

} // namespace grelan
