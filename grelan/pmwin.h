// Window driver client: bitmaps in named shared memory, commands to the window server, events.
#pragma once

#include "grelan/grelan.h"
#include "platform/os2/os2_types.h"

#include <cstdint>

#define PMWIN_MAX_WINDOWS 20

// Command codes of PmWinCommand (pmwin_command.h).
enum PmWinCommandCode : int32_t {
    PMWIN_CMD_OPEN_WINDOW = 1,
    PMWIN_CMD_CLOSE_WINDOW = 2,
    PMWIN_CMD_QUIT = 3,
    PMWIN_CMD_REFRESH_WINDOW = 4,
    PMWIN_CMD_BEEP = 5,
    PMWIN_CMD_GET_WINDOW_POS = 6,
    PMWIN_CMD_SET_WINDOW_TITLE = 7,
    PMWIN_CMD_GET_WINDOW_HANDLE = 8,
    PMWIN_CMD_SET_POINTER_HANDLE = 9,
    PMWIN_CMD_SAVE_BITMAP = 10,
    PMWIN_CMD_RESTORE_BITMAP = 11,
};

// Event types of the shared block's event slot (button codes and PmWinEvent are in grelan.h).
enum PmWinEventType : int32_t {
    PMWIN_EVENT_NONE = 0,
    PMWIN_EVENT_POINTER = 1,
    PMWIN_EVENT_KEY = 2,
};

// One bitmap, owned by the client that created it. Pixels are RGB565, row 0 first in memory and
// shown at the bottom. The clip rectangle (inclusive) bounds every write of the rasteriser.
struct PmWinBitmap {
    uint8_t id;
    uint16_t width;
    uint16_t height;
    uint64_t size; // bytes of pixel memory: width x height x 2
    uint8_t* pixels;
    int32_t open;
    int32_t bytesPerRow;
    int32_t bytesPerPixel;
    int32_t clipXMin, clipXMax;
    int32_t clipYMin, clipYMax;
};

// The window layer's handles are 32-bit numbers, so they travel in a command argument as is.
static_assert(sizeof(HWND) == sizeof(int32_t) && sizeof(HPOINTER) == sizeof(int32_t));

struct FillBuffer;

extern "C" {

// Server connection.
intptr_t PmWinStartServer(void);
int32_t PmWinKillServer(void);
int32_t PmWinQueryLimits(int32_t* width, int32_t* height);

// Bitmaps and windows.
PmWinBitmap* PmWinCreateBitmap(int32_t id, int32_t width, int32_t height);
int32_t PmWinFillBitmap(PmWinBitmap* bitmap, uint32_t pixel);
int32_t PmWinOpenWindow(PmWinBitmap* bitmap, int32_t x, int32_t y);
int32_t PmWinRefreshWindow(PmWinBitmap* bitmap);
int32_t PmWinCloseWindow(PmWinBitmap* bitmap);
int32_t PmWinDestroyBitmap(PmWinBitmap** bitmap);

// Colours and the speaker.
int32_t PmWinSetLut16(uint16_t* table, uint32_t index, uint32_t r, uint32_t g, uint32_t b);
int32_t PmWinBeep(int32_t frequencyHz, int32_t durationMs);

// Rasteriser: draws into a bitmap in the calling thread, clipped to its clip rectangle.
int32_t PmWinLine(PmWinBitmap* bitmap, uint32_t pixel, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t PmWinFillPolygon(PmWinBitmap* bitmap, uint32_t pixel, const uint16_t* xs, const uint16_t* ys, uint16_t n);
void POINT(PmWinBitmap* bitmap, uint32_t pixel, int32_t x, int32_t y);
void HLINE(PmWinBitmap* bitmap, uint32_t pixel, int32_t x1, int32_t x2, int32_t y);
void SET_POINTS(int32_t x1, int32_t y1, int32_t x2, int32_t y2, FillBuffer* crossings, int32_t startIsExtremum);
int32_t FILLPOLY_ALLOCATE_BUFFER(int32_t rows);
int32_t FILLPOLY_FREE_BUFFER(void);

} // extern "C"
