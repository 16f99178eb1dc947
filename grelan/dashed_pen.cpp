// Dashed lines as plline draws them, handed straight to the device: the clipping of each segment
// to the clip window and the walk along the dash pattern are PLplot's own rules, in whole device
// units, done here without PLplot's calls around every segment and piece.
#include "grelan/grelan.h"

#include "grelan/own_device.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

PLStream& Stream(void* stream) { return *static_cast<PLStream*>(stream); }

// Where plstyl leaves a pattern: a line that starts anywhere begins with its first mark.
bool AtPatternStart(const PLStream& pls)
{
    return pls.curel == 0 && pls.pendn == 1 && pls.timecnt == 0 && pls.alarm == pls.mark[0];
}

PLINT Rounded(double v) { return static_cast<PLINT>(v < 0. ? v - .5 : v + .5); }

// Cuts the segment to the clip window as PLplot does, in whole units with its rounding; true when
// nothing of it is left (then the points may have moved).
bool ClipRejects(PLINT& x1, PLINT& y1, PLINT& x2, PLINT& y2, PLINT xmin, PLINT xmax, PLINT ymin, PLINT ymax)
{
    if ((x1 <= xmin && x2 <= xmin) || (x1 >= xmax && x2 >= xmax) || (y1 <= ymin && y2 <= ymin) ||
        (y1 >= ymax && y2 >= ymax))
        return true;
    constexpr PLINT kUndefined = grelan::DeviceMapping::kUndefinedDevicePoint;
    if (x1 == kUndefined || y1 == kUndefined || x2 == kUndefined || y2 == kUndefined)
        return true;
    // Mirrored so that the segment rises in both directions, and back at the end.
    const bool flipx = x2 < x1, flipy = y2 < y1;
    if (flipx) {
        x1 = 2 * xmin - x1;
        x2 = 2 * xmin - x2;
        xmax = 2 * xmin - xmax;
        std::swap(xmin, xmax);
    }
    if (flipy) {
        y1 = 2 * ymin - y1;
        y2 = 2 * ymin - y2;
        ymax = 2 * ymin - ymax;
        std::swap(ymin, ymax);
    }
    const PLINT dx = x2 - x1, dy = y2 - y1;
    const bool slanted = dx != 0 && dy != 0;
    const double dydx = slanted ? static_cast<double>(dy) / static_cast<double>(dx) : 0;
    const double dxdy = slanted ? 1. / dydx : 0;
    if (x1 < xmin) {
        if (slanted)
            y1 = y1 + Rounded((xmin - x1) * dydx);
        x1 = xmin;
    }
    if (y1 < ymin) {
        if (slanted)
            x1 = x1 + Rounded((ymin - y1) * dxdy);
        y1 = ymin;
    }
    if (x1 >= xmax || y1 >= ymax)
        return true;
    if (y2 > ymax) {
        if (slanted)
            x2 = x2 - Rounded((y2 - ymax) * dxdy);
        y2 = ymax;
    }
    if (x2 > xmax) {
        if (slanted)
            y2 = y2 - Rounded((x2 - xmax) * dydx);
        x2 = xmax;
    }
    if (flipx) {
        x1 = 2 * xmax - x1;
        x2 = 2 * xmax - x2;
    }
    if (flipy) {
        y1 = 2 * ymax - y1;
        y2 = 2 * ymax - y2;
    }
    return false;
}

// World coordinates that map onto the device point, or false when rounding keeps every candidate
// off it.
bool WorldOf(double scale, double offset, PLINT device, double& world)
{
    if (scale == 0)
        return false;
    world = (device - offset) / scale;
    for (int step = 0; step < 4; ++step) {
        const PLINT at = grelan::DeviceMapping::Rounded(scale, offset, world);
        if (at == device)
            return true;
        world = std::nextafter(world, (at < device) == (scale > 0) ? HUGE_VAL : -HUGE_VAL);
    }
    return false;
}

} // namespace

namespace grelan {

DashedPen::DashedPen()
{
    PLStream* pls = nullptr;
    plgpls(&pls);
    stream_ = pls;
    if (pls == nullptr)
        return;
    direct_ = grelan::HandsDrawingToOwnDevice(*pls) && pls->nms > 0 && pls->dev_dash == 0 &&
              pls->dispatch_table->pl_line != nullptr && AtPatternStart(*pls);
    mapping_ = {pls->wpxscl, pls->wpxoff, pls->wpyscl, pls->wpyoff};
    clip_x_lo_ = std::min(pls->clpxmi, pls->clpxma);
    clip_x_hi_ = std::max(pls->clpxmi, pls->clpxma);
    clip_y_lo_ = std::min(pls->clpymi, pls->clpyma);
    clip_y_hi_ = std::max(pls->clpymi, pls->clpyma);
}

// PLplot keeps the end of the last dash piece to itself, and goes on with the pattern only from
// there: a zero-length line at the pen's last point puts it there, then the pattern's place is
// given back.
DashedPen::~DashedPen()
{
    if (!direct_ || !drawn_)
        return;
    PLStream& pls = Stream(stream_);
    const PLINT curel = pls.curel, pendn = pls.pendn, timecnt = pls.timecnt, alarm = pls.alarm;
    const PLINT currx = pls.currx, curry = pls.curry;
    PLFLT x = 0, y = 0;
    if (WorldOf(mapping_.xscale, mapping_.xoffset, last_x_, x) &&
        WorldOf(mapping_.yscale, mapping_.yoffset, last_y_, y)) {
        const PLFLT xs[2] = {x, x}, ys[2] = {y, y};
        plline(2, xs, ys);
    }
    pls.curel = curel;
    pls.pendn = pendn;
    pls.timecnt = timecnt;
    pls.alarm = alarm;
    pls.currx = currx;
    pls.curry = curry;
}

void DashedPen::Line(PLINT n, const PLFLT* x, const PLFLT* y)
{
    if (!direct_) {
        plline(n, x, y);
        return;
    }
    // In pieces that share their end points, as one line.
    constexpr PLINT kPiece = 1024;
    PLINT xs[kPiece], ys[kPiece];
    for (PLINT first = 0; first < n; first += kPiece - 1) {
        const PLINT count = std::min(kPiece, n - first);
        for (PLINT i = 0; i < count; ++i) {
            xs[i] = mapping_.X(x[first + i]);
            ys[i] = mapping_.Y(y[first + i]);
        }
        DeviceLine(count, xs, ys);
        if (first + count == n)
            break;
    }
}

void DashedPen::DeviceLine(std::int64_t n, const PLINT* x, const PLINT* y)
{
    if (!direct_ || n <= 0)
        return;
    PLINT px = x[0], py = y[0];
    for (std::int64_t i = 1; i < n;) {
        if (x[i] == px && y[i] == py) {
            // Segments of length zero inside the clip window only start the pattern again where
            // the last piece did not end; after the first of them the others change nothing.
            if ((!drawn_ || px != last_x_ || py != last_y_) && InsideClip(px, py))
                Dash(px, py, px, py);
            for (++i; i < n && x[i] == px && y[i] == py;)
                ++i;
            continue;
        }
        Segment(px, py, x[i], y[i]);
        px = x[i];
        py = y[i];
        ++i;
    }
    Stream(stream_).currx = px;
    Stream(stream_).curry = py;
}

// A segment of the line: what is left of it inside the clip window goes on along the pattern.
void DashedPen::Segment(PLINT x1, PLINT y1, PLINT x2, PLINT y2)
{
    if (!(InsideClip(x1, y1) && InsideClip(x2, y2))) {
        const PLStream& pls = Stream(stream_);
        if (ClipRejects(x1, y1, x2, y2, pls.clpxmi, pls.clpxma, pls.clpymi, pls.clpyma))
            return;
    }
    // The device takes 16-bit points; inside the clip window every point is one.
    Dash(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2), static_cast<short>(y2));
}

// The pattern's walk along one segment, a pixel of its major axis at a time: its timer counts
// micrometres, its marks and spaces alternate, and a mark ends where its length runs out. The
// pattern starts again where a segment does not begin at the end of the one before.
void DashedPen::Dash(PLINT x1, PLINT y1, PLINT x2, PLINT y2)
{
    PLStream& pls = Stream(stream_);
    if (!drawn_ || x1 != last_x_ || y1 != last_y_) {
        pls.curel = 0;
        pls.pendn = 1;
        pls.timecnt = 0;
        pls.alarm = pls.mark[0];
    }
    drawn_ = true;
    last_x_ = x1;
    last_y_ = y1;
    if (x1 == x2 && y1 == y2)
        return;
    PLINT x = x1, y = y1;
    const PLINT nx = x2 - x1, ny = y2 - y1;
    const PLINT dx = nx > 0 ? 1 : -1, dy = ny > 0 ? 1 : -1;
    const PLINT nxp = std::abs(nx), nyp = std::abs(ny);
    const bool loopX = !(nyp > nxp);
    const PLINT modulo = loopX ? nxp : nyp, incr = loopX ? nyp : nxp;
    PLINT temp = modulo / 2;
    const double nxstep = nxp * pls.umx, nystep = nyp * pls.umy;
    PLINT tstep = static_cast<PLINT>(std::sqrt(nxstep * nxstep + nystep * nystep) / modulo);
    if (tstep < 1)
        tstep = 1;
    for (PLINT i = 0; i < modulo;) {
        PLINT distance = (pls.alarm - pls.timecnt + tstep - 1) / tstep;
        i += distance;
        if (i > modulo)
            distance -= i - modulo;
        pls.timecnt += distance * tstep;
        temp += distance * incr;
        const PLINT j = temp / modulo;
        temp = temp % modulo;
        if (loopX) {
            x += distance * dx;
            y += j * dy;
        } else {
            x += j * dx;
            y += distance * dy;
        }
        if (pls.pendn != 0) {
            pls.page_status = DRAWING;
            if (!pls.stream_closed) {
                pls.dispatch_table->pl_line(reinterpret_cast<struct PLStream_struct*>(&pls),
                                            static_cast<short>(last_x_), static_cast<short>(last_y_),
                                            static_cast<short>(x), static_cast<short>(y));
            }
        }
        while (pls.timecnt >= pls.alarm) {
            pls.timecnt -= pls.alarm;
            if (pls.pendn != 0) {
                pls.pendn = 0;
                pls.alarm = pls.space[pls.curel];
            } else {
                pls.pendn = 1;
                if (++pls.curel >= pls.nms)
                    pls.curel = 0;
                pls.alarm = pls.mark[pls.curel];
            }
        }
        last_x_ = x;
        last_y_ = y;
    }
}

} // namespace grelan
