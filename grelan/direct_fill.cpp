// Solid polygon fills as plfill draws them, handed straight to grelan's devices: a polygon whose
// device points all lie strictly inside the clip window is neither cut nor moved by PLplot's
// clipping, so its rounded points, closed, are what the device receives either way.
#include "grelan/grelan.h"

#include "grelan/own_device.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <algorithm>
#include <vector>

namespace {

// A stream on which plfill ends in one solid fill of the device with the points it was given.
bool FillsDirectly(const PLStream& pls)
{
    return grelan::HandsDrawingToOwnDevice(pls) && pls.patt == 0 && pls.dev_fill0 != 0 && !pls.stream_closed &&
           pls.dispatch_table->pl_esc != nullptr;
}

} // namespace

extern "C" void grelan_fill(PLINT n, const PLFLT* x, const PLFLT* y)
{
    PLStream* pls = nullptr;
    plgpls(&pls);
    if (pls == nullptr || n < 3 || n >= 0xFFFF || !FillsDirectly(*pls)) {
        plfill(n, x, y);
        return;
    }
    thread_local std::vector<short> xs, ys;
    xs.resize(static_cast<std::size_t>(n) + 1);
    ys.resize(static_cast<std::size_t>(n) + 1);
    const grelan::DeviceMapping mapping{pls->wpxscl, pls->wpxoff, pls->wpyscl, pls->wpyoff};
    const PLINT xlo = std::min(pls->clpxmi, pls->clpxma), xhi = std::max(pls->clpxmi, pls->clpxma);
    const PLINT ylo = std::min(pls->clpymi, pls->clpyma), yhi = std::max(pls->clpymi, pls->clpyma);
    for (PLINT i = 0; i < n; ++i) {
        const PLINT dx = mapping.X(x[i]), dy = mapping.Y(y[i]);
        // On the window's edge or beyond, PLplot's clipping decides.
        if (!(dx > xlo && dx < xhi && dy > ylo && dy < yhi)) {
            plfill(n, x, y);
            return;
        }
        xs[static_cast<std::size_t>(i)] = static_cast<short>(dx);
        ys[static_cast<std::size_t>(i)] = static_cast<short>(dy);
    }
    PLINT count = n;
    if (xs[0] != xs[static_cast<std::size_t>(n - 1)] || ys[0] != ys[static_cast<std::size_t>(n - 1)]) {
        xs[static_cast<std::size_t>(n)] = xs[0];
        ys[static_cast<std::size_t>(n)] = ys[0];
        ++count;
    }
    pls->page_status = DRAWING;
    pls->dev_npts = count;
    pls->dev_x = xs.data();
    pls->dev_y = ys.data();
    pls->dispatch_table->pl_esc(reinterpret_cast<struct PLStream_struct*>(pls), PLESC_FILL, nullptr);
}
