// Bitmaps in named shared memory, and the windows that show them.
#include "grelan/pmwin.h"
#include "grelan/pmwin_client_state.h"
#include "grelan/pmwin_driver_memory.h"
#include "grelan/pmwin_names.h"

#include "platform/os2/environment.h"
#include "platform/os2/shared_memory.h"

#include <new>

namespace {

// Checks shared by open, refresh, close and destroy: 0 or the refusal.
int32_t CheckBitmap(const PmWinBitmap* bitmap)
{
    if (bitmap == nullptr || bitmap->pixels == nullptr)
        return PMWIN_ERR_BAD_BITMAP;
    // Valid ids run from 0 to PMWIN_MAX_WINDOWS - 1, that is 0 to 19.
    if (bitmap->id >= PMWIN_MAX_WINDOWS)
        return PMWIN_ERR_BAD_ID;
    return PMWIN_OK;
}

int32_t CheckOpenWindow(const PmWinBitmap* bitmap)
{
    const int32_t result = CheckBitmap(bitmap);
    if (result != PMWIN_OK)
        return result;
    // PmWinOpenWindow sets open to 1 once its command has been sent; the flag does not show that
    // the server has already put the window up.
    return bitmap->open == 1 ? PMWIN_OK : PMWIN_ERR_NOT_OPEN;
}

} // namespace

extern "C" {

// Builds the record first and then its named pixel memory; on any failure nothing is kept and the
// caller gets null. The window stays unopened until PmWinOpenWindow.
PmWinBitmap* PmWinCreateBitmap(int32_t id, int32_t width, int32_t height)
{
    if (width < 1 || width > 0xFFFF || height < 1 || height > 0xFFFF)
        return nullptr;
    auto* bitmap = new (std::nothrow) PmWinBitmap{};
    if (bitmap == nullptr)
        return nullptr;
    bitmap->id = static_cast<uint8_t>(id);
    bitmap->width = static_cast<uint16_t>(width);
    bitmap->height = static_cast<uint16_t>(height);
    // Widened before multiplying, since the largest bitmap, 65535 by 65535, needs 8589672450
    // bytes, more than 32 bits hold. An 800 by 600 bitmap takes 960000 bytes in rows of 1600.
    bitmap->size = uint64_t{bitmap->width} * bitmap->height * sizeof(uint16_t);
    bitmap->open = 0;
    bitmap->bytesPerRow = bitmap->width * static_cast<int32_t>(sizeof(uint16_t));
    bitmap->bytesPerPixel = sizeof(uint16_t);
    bitmap->clipXMin = 0;
    bitmap->clipXMax = bitmap->width - 1;
    bitmap->clipYMin = 0;
    bitmap->clipYMax = bitmap->height - 1;
    void* pixels = nullptr;
    if (PmWinAllocDriverMemory(&pixels, PmWinBitmapName(DosQueryProcessId(), bitmap->id), bitmap->size) != NO_ERROR) {
        delete bitmap;
        return nullptr;
    }
    bitmap->pixels = static_cast<uint8_t*>(pixels);
    return bitmap;
}

int32_t PmWinOpenWindow(PmWinBitmap* bitmap, int32_t x, int32_t y)
{
    const int32_t check = CheckBitmap(bitmap);
    if (check != PMWIN_OK)
        return check;
    if (bitmap->open == 1)
        return PMWIN_ERR_ALREADY_OPEN;
    const int32_t result =
        pmwin::SendCommand(PMWIN_CMD_OPEN_WINDOW, bitmap->id, PmWinCommand::PackSize(bitmap->width, bitmap->height),
                           PmWinCommand::PackPosition(x, y));
    // After a failed send the flag stays 0, so the caller may try to open the window again.
    bitmap->open = result == PMWIN_OK ? 1 : 0;
    return result;
}

int32_t PmWinRefreshWindow(PmWinBitmap* bitmap)
{
    const int32_t check = CheckOpenWindow(bitmap);
    if (check != PMWIN_OK)
        return check;
    // Only the id travels in the command; the pixels stay in the shared memory.
    return pmwin::SendCommand(PMWIN_CMD_REFRESH_WINDOW, bitmap->id, 0, 0);
}

int32_t PmWinCloseWindow(PmWinBitmap* bitmap)
{
    const int32_t check = CheckOpenWindow(bitmap);
    if (check != PMWIN_OK)
        return check;
    const int32_t result = pmwin::SendCommand(PMWIN_CMD_CLOSE_WINDOW, bitmap->id, 0, 0);
    // A failed send leaves the window marked open, so closing can be repeated and
    // PmWinDestroyBitmap keeps the memory.
    if (result == PMWIN_OK)
        bitmap->open = 0;
    return result;
}

int32_t PmWinDestroyBitmap(PmWinBitmap** bitmap)
{
    if (bitmap == nullptr)
        return PMWIN_ERR_BAD_BITMAP;
    const int32_t check = CheckBitmap(*bitmap);
    if (check != PMWIN_OK)
        return check;
    // An open window is closed before its pixels are freed. If that fails, the bitmap and the
    // caller's pointer stay as they were, and the call can be repeated.
    if ((*bitmap)->open == 1) {
        const int32_t closed = PmWinCloseWindow(*bitmap);
        if (closed != PMWIN_OK)
            return closed;
    }
    (void)DosFreeMem((*bitmap)->pixels); // the bitmap's own block: it cannot be refused
    // The record goes last because it holds the address of the pixels. The caller's pointer is
    // then nulled, so a second destroy through it returns PMWIN_ERR_BAD_BITMAP.
    delete *bitmap;
    *bitmap = nullptr;
    return PMWIN_OK;
}

} // extern "C"
