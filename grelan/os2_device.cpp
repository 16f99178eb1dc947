// Entry points of the "os2" device: rasterise into the stream's bitmap, show it at flushes and
// page ends, read clicks and keys from the window server.
#include "grelan/os2_device.h"

#include "grelan/hershey_text.h"
#include "grelan/raster_devices.h"
#include "platform/os2/beep.h"
#include "platform/os2/environment.h"

#include <atomic>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace {

// Draws a stream into a bitmap and shows it in a window when refreshed. Init starts the window
// server for the first open stream, then creates, clears and shows the bitmap; lines, fills and
// stroked text draw into it with the current pixel colour. Flushes, page ends and cursor reads
// refresh the window. Tidy destroys the bitmap and stops the server once the shared stream count
// reaches zero. The per-stream state hangs on pls->dev, so init must run before the drawing
// entries.
std::atomic<int> gOpenStreams{0};

// Does not check for null: pls->dev must already hold the state that init allocates.
Os2DevState& State(PLStream* pls) { return *static_cast<Os2DevState*>(pls->dev); }

uint16_t Rgb565(const PLColor& c)
{
    // A table of one entry lets the window library do the packing, so the pixels match its own
    // 16-bit format.
    uint16_t entry = 0;
    PmWinSetLut16(&entry, 0, c.r, c.g, c.b);
    return entry;
}

// A key waiting on the console, for clients without a window layer; read and dropped.
bool TakeConsoleKey()
{
    // Redirected input is left unread, since it may be data meant for the program.
    if (isatty(STDIN_FILENO) == 0)
        return false;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // The zero timeout keeps the read below from blocking when no input is waiting.
    if (poll(&p, 1, 0) <= 0)
        return false;
    char discard[64];
    return read(STDIN_FILENO, discard, sizeof discard) > 0;
}

bool ServerRuns()
{
    // The limits are discarded; only the success of the query matters.
    int32_t width = 0, height = 0;
    return PmWinQueryLimits(&width, &height) == PMWIN_OK;
}

// Waits for a right click in any window of the process (or, outside a window program, a key).
void WaitForRightClick()
{
    PmWinEvent event{};
    // The result is ignored, so an event taken by this first wait cannot end the pause.
    PmWinWaitEv(100, &event);
    const bool windowProgram = DosQueryProcessType() == PT_PM;
    // Without this test the loop would go on forever once the server had stopped, as no click
    // could arrive.
    while (ServerRuns()) {
        // The short wait returns regularly, which gives the console check its turn.
        if (PmWinWaitEv(50, &event) == PMWIN_OK && event.button == PMWIN_BUTTON2_CLICK)
            return;
        if (!windowProgram && TakeConsoleKey())
            return;
    }
}

void ReadCursor(PLStream* pls, PLGraphicsIn* gin)
{
    Os2DevState& dev = State(pls);
    // Shows everything drawn so far before the user is asked to point at it.
    PmWinRefreshWindow(dev.bitmap);
    PmWinEvent event{};
    // On a timeout or failure gin keeps the values the caller put there.
    if (PmWinWaitEv(-30000, &event) != PMWIN_OK)
        return;
    if (event.button != -1)
        gin->button = static_cast<PLINT>(event.button);
    if (event.button == PMWIN_BUTTON1_CLICK) {
        gin->pX = event.x;
        gin->pY = event.y;
        // Dividing by width - 1 makes the last pixel 1.0: in a page 800 wide, x = 799 gives 1 and
        // x = 0 gives 0.
        gin->dX = static_cast<PLFLT>(event.x) / (dev.width - 1);
        gin->dY = static_cast<PLFLT>(event.y) / (dev.height - 1);
    } else {
        gin->keysym = event.keyCode;
    }
}

} // namespace

int Os2OpenStreamCount() { return gOpenStreams.load(); }

extern "C" {

void plD_init_os2(PLStream* pls)
{
    grelan::raster::SetRasterStreamFields(pls, true);
    // Releases the state left by an earlier init of the same stream; free accepts null.
    std::free(pls->dev);
    pls->dev = std::calloc(1, sizeof(Os2DevState));
    if (pls->dev == nullptr)
        plexit("plD_init_vga: Out of memory.");
    Os2DevState& dev = State(pls);

    if (gOpenStreams.load() <= 0) {
        // Here 0 means failure, while the other window calls are compared with PMWIN_OK.
        if (PmWinStartServer() == 0)
            plexit("plD_init_os2: Can't start PmWin Driver");
        gOpenStreams = 1;
    } else {
        ++gOpenStreams;
    }
    int32_t usableWidth = 0, usableHeight = 0;
    PmWinQueryLimits(&usableWidth, &usableHeight);
    const auto size = grelan::raster::RasterPageSize(pls->xlength, pls->ylength, usableWidth, usableHeight);
    dev.width = static_cast<int16_t>(size.width);
    dev.height = static_cast<int16_t>(size.height);

    dev.bitmap = PmWinCreateBitmap(pls->ipls, size.width, size.height);
    if (dev.bitmap == nullptr)
        plexit("plD_init_os2: Can't allocate Bitmap !");

    // The colour tables are loaded before the current colour is chosen and before entry 0 is read
    // as the background.
    plD_state_os2(pls, PLSTATE_CMAP0);
    plD_state_os2(pls, PLSTATE_CMAP1);
    plD_state_os2(pls, pls->curcmap == 1 ? PLSTATE_COLOR1 : PLSTATE_COLOR0);

    dev.backgroundPixel = dev.colourTable[0];
    // Filling before the window opens keeps it from first showing a bitmap with undefined
    // contents.
    if (PmWinFillBitmap(dev.bitmap, static_cast<uint32_t>(dev.backgroundPixel)) != PMWIN_OK) {
        plexit("plD_init_os2: Can't fill Bitmap with background color !");
    }
    if (PmWinOpenWindow(dev.bitmap, static_cast<int16_t>(pls->xoffset), static_cast<int16_t>(pls->yoffset)) !=
        PMWIN_OK) {
        plexit("plD_init_os2: Can't open Window !");
    }
    PmWinRefreshWindow(dev.bitmap);
    plP_setpxl(grelan::raster::kPixelsPerMm, grelan::raster::kPixelsPerMm);
    // The limits are inclusive: 800 pixels give 0 to 799, the range ReadCursor scales by.
    plP_setphy(0, size.width - 1, 0, size.height - 1);
    pls->graphx = 1;
}

void plD_line_os2(PLStream* pls, short x1, short y1, short x2, short y2)
{
    Os2DevState& dev = State(pls);
    PmWinLine(dev.bitmap, static_cast<uint32_t>(dev.currentPixel), x1, y1, x2, y2);
}

void plD_polyline_os2(PLStream* pls, short* xs, short* ys, PLINT n)
{
    // Writing the test as i + 1 < n makes zero or one point draw nothing.
    for (PLINT i = 0; i + 1 < n; ++i)
        plD_line_os2(pls, xs[i], ys[i], xs[i + 1], ys[i + 1]);
}

void plD_eop_os2(PLStream* pls)
{
    // The refresh must precede the wait, or the user would be asked to click on an unfinished
    // page.
    PmWinRefreshWindow(State(pls).bitmap);
    if (!pls->nopause)
        WaitForRightClick();
}

void plD_bop_os2(PLStream* pls)
{
    Os2DevState& dev = State(pls);
    // Clears with the pixel saved at init, so later colour map changes do not alter the page
    // background.
    PmWinFillBitmap(dev.bitmap, static_cast<uint32_t>(dev.backgroundPixel));
    pls->page++;
}

void plD_tidy_os2(PLStream* pls)
{
    // The bitmap goes before the server that may be stopped below. A failure only warns, so the
    // stream is still counted out.
    if (pls->dev != nullptr && PmWinDestroyBitmap(&State(pls).bitmap) != PMWIN_OK) {
        plwarn("WARNING: Problems deallocating bitmap!\n");
        (void)DosBeep(1000, 50); // a frequency in range: it cannot fail
    }
    if (--gOpenStreams <= 0) {
        // Resets a count driven below zero by an unmatched tidy, so the next init starts the
        // server again.
        gOpenStreams = 0;
        if (PmWinKillServer() != PMWIN_OK)
            plwarn("WARNING: Problems killing server !\n");
    }
    grelan::raster::ResetRasterStreamFields(pls);
}

void plD_state_os2(PLStream* pls, PLINT op)
{
    Os2DevState& dev = State(pls);
    grelan::raster::ApplyColourState(pls, op, dev.colourTable, dev.currentPixel, Rgb565);
}

void plD_esc_os2(PLStream* pls, PLINT op, void* ptr)
{
    Os2DevState& dev = State(pls);
    switch (op) {
    case PLESC_FILL:
        // The point count is passed as 16 bits; without the upper bound 65537 points would wrap to
        // 1.
        if (pls->dev_npts > 0 && pls->dev_npts <= 0xFFFF) {
            PmWinFillPolygon(dev.bitmap, static_cast<uint32_t>(dev.currentPixel),
                             reinterpret_cast<const uint16_t*>(pls->dev_x),
                             reinterpret_cast<const uint16_t*>(pls->dev_y), static_cast<uint16_t>(pls->dev_npts));
        }
        break;
    case PLESC_FLUSH: PmWinRefreshWindow(dev.bitmap); break;
    case PLESC_GETC: ReadCursor(pls, static_cast<PLGraphicsIn*>(ptr)); break;
    // Stroked text comes back through this device's line entry, so it uses the current pixel
    // colour; a length query draws nothing.
    case PLESC_HAS_TEXT: grelan_stroke_text(pls, static_cast<EscText*>(ptr)); break;
    default: break;
    }
}

} // extern "C"
