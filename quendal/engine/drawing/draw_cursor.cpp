// Mouse clicks for placements through plGetCursor, or a scripted source in tests.
#include "quendal/engine/drawing/draw_cursor.h"

#include <cstring>

#include "platform/os2/beep.h"
#include "quendal/engine/drawing/draw_hook.h"

namespace {

constexpr const char* kScreenDevice = "os2";

DrawHook<CursorSource>& Source()
{
    static DrawHook<CursorSource> source;
    return source;
}

bool ScreenCursor(PLGraphicsIn& event)
{
    char device[80] = {};
    plgdev(device);
    if (std::strcmp(device, kScreenDevice) != 0)
        return false;
    plGetCursor(&event);
    return true;
}

} // namespace

void SetCursorSource(CursorSource source) { Source().Set(std::move(source)); }

bool NextCursorEvent(PLGraphicsIn& event)
{
    // A key event leaves the last button in the record: start every query from zero.
    std::memset(&event, 0, sizeof event);
    const CursorSource source = Source().Get();
    return source ? source(event) : ScreenCursor(event);
}

bool WaitForButton1(PLGraphicsIn& click, bool nonZeroPosition)
{
    for (;;) {
        if (!NextCursorEvent(click))
            return false;
        if (click.button == 1 && (!nonZeroPosition || click.dX != 0 || click.dY != 0))
            return true;
        if (click.button != 0)
            DosBeep(200, 100);
    }
}
