// Solid lines as plline draws them, handed straight to grelan's devices: plline cuts a line into
// pieces of PL_MAXPOLY points that share their ends, rounds each point to the device and, for a
// piece whose points all lie in the clip window, gives the device exactly those points (two as one
// segment, more as a polyline). A piece with a point outside goes to plline as it is, which cuts it
// into the same single piece.
#include "grelan/grelan.h"

#include "grelan/own_device.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <emmintrin.h>

#include <algorithm>

namespace {

// A stream on which plline ends in the device's own line calls with the rounded points, and whose
// device writes no formatted numbers, so that PLplot's switch of the locale around them is moot.
bool DrawsDirectly(const PLStream& pls)
{
    return grelan::HandsDrawingToOwnDevice(pls) && pls.nms == 0 && !pls.stream_closed &&
           pls.dispatch_table->pl_line != nullptr && pls.dispatch_table->pl_polyline != nullptr;
}

// The device points of a piece, rounded half away from zero as PLplot rounds them, into xs and
// ys; a point that maps to no integer (not finite, or too far off) becomes INT32_MIN, which lies
// outside every clip window, so that its piece goes to plline. Two points at a time: the SSE2
// conversion gives that value for them by definition, where a C++ cast would be undefined.
void MapPiece(const grelan::DeviceMapping& mapping, const PLFLT* x, const PLFLT* y, PLINT count, PLINT* xs, PLINT* ys)
{
    const __m128d x_scale = _mm_set1_pd(mapping.xscale), x_offset = _mm_set1_pd(mapping.xoffset);
    const __m128d y_scale = _mm_set1_pd(mapping.yscale), y_offset = _mm_set1_pd(mapping.yoffset);
    const __m128d sign = _mm_set1_pd(-0.0), half = _mm_set1_pd(0.5);
    const auto rounded = [&](__m128d at) {
        return _mm_cvttpd_epi32(_mm_add_pd(at, _mm_or_pd(_mm_and_pd(at, sign), half)));
    };
    PLINT i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128i dx = rounded(_mm_add_pd(x_offset, _mm_mul_pd(x_scale, _mm_loadu_pd(x + i))));
        const __m128i dy = rounded(_mm_add_pd(y_offset, _mm_mul_pd(y_scale, _mm_loadu_pd(y + i))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(xs + i), dx);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(ys + i), dy);
    }
    for (; i < count; ++i) {
        xs[i] = mapping.X(x[i]);
        ys[i] = mapping.Y(y[i]);
    }
}

bool InsideClip(const PLINT* xs, const PLINT* ys, PLINT count, PLINT xlo, PLINT xhi, PLINT ylo, PLINT yhi)
{
    PLINT x_min = xhi, x_max = xlo, y_min = yhi, y_max = ylo;
    for (PLINT i = 0; i < count; ++i) {
        x_min = std::min(x_min, xs[i]), x_max = std::max(x_max, xs[i]);
        y_min = std::min(y_min, ys[i]), y_max = std::max(y_max, ys[i]);
    }
    return x_min >= xlo && x_max <= xhi && y_min >= ylo && y_max <= yhi;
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
    PLINT mapped_x[PL_MAXPOLY], mapped_y[PL_MAXPOLY];
    short xs[PL_MAXPOLY], ys[PL_MAXPOLY];
    for (PLINT first = 0; first < n; first += PL_MAXPOLY - 1) {
        const PLINT count = std::min<PLINT>(PL_MAXPOLY, n - first);
        MapPiece(mapping, x + first, y + first, count, mapped_x, mapped_y);
        if (!InsideClip(mapped_x, mapped_y, count, xlo, xhi, ylo, yhi)) {
            plline(count, x + first, y + first);
            continue;
        }
        std::copy(mapped_x, mapped_x + count, xs);
        std::copy(mapped_y, mapped_y + count, ys);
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
