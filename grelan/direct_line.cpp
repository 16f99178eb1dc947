// Solid lines as plline draws them, handed straight to grelan's devices: plline cuts a line into
// pieces of PL_MAXPOLY points that share their ends, rounds each point to the device and, for a
// piece whose points all lie in the clip window, gives the device exactly those points (two as one
// segment, more as a polyline). A piece with a point outside goes to plline as it is, which cuts it
// into the same single piece.
#include "grelan/grelan.h"

#include "grelan/own_device.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <algorithm>

namespace {

// A stream on which plline ends in the device's own line calls with the rounded points, and whose
// device writes no formatted numbers, so that PLplot's switch of the locale around them is moot.
bool DrawsDirectly(const PLStream& pls)
{
    return grelan::HandsDrawingToOwnDevice(pls) && pls.nms == 0 && !pls.stream_closed &&
           pls.dispatch_table->pl_line != nullptr && pls.dispatch_table->pl_polyline != nullptr;
}

} // namespace

extern "C" void grelan_line(PLINT n, const PLFLT* x, const PLFLT* y)
{
    PLStream* pls = nullptr;
    plgpls(&pls);
    if (pls == nullptr || !DrawsDirectly(*pls)) {
        plline(n, x, y);
        return;
    }
    const grelan::DeviceMapping mapping{pls->wpxscl, pls->wpxoff, pls->wpyscl, pls->wpyoff};
    const PLINT xlo = std::min(pls->clpxmi, pls->clpxma), xhi = std::max(pls->clpxmi, pls->clpxma);
    const PLINT ylo = std::min(pls->clpymi, pls->clpyma), yhi = std::max(pls->clpymi, pls->clpyma);
    auto* stream = reinterpret_cast<struct PLStream_struct*>(pls);
    short xs[PL_MAXPOLY], ys[PL_MAXPOLY];
    for (PLINT first = 0; first < n; first += PL_MAXPOLY - 1) {
        const PLINT count = std::min<PLINT>(PL_MAXPOLY, n - first);
        bool inside = true;
        for (PLINT i = 0; i < count && inside; ++i) {
            const PLINT dx = mapping.X(x[first + i]), dy = mapping.Y(y[first + i]);
            inside = dx >= xlo && dx <= xhi && dy >= ylo && dy <= yhi;
            xs[i] = static_cast<short>(dx);
            ys[i] = static_cast<short>(dy);
        }
        if (!inside) {
            plline(count, x + first, y + first);
            continue;
        }
        if (count >= 2) {
            pls->page_status = DRAWING;
            if (count == 2)
                pls->dispatch_table->pl_line(stream, xs[0], ys[0], xs[1], ys[1]);
            else
                pls->dispatch_table->pl_polyline(stream, xs, ys, count);
        }
        pls->currx = xs[count - 1];
        pls->curry = ys[count - 1];
    }
}
