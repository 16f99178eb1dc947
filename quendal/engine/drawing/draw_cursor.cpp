// Mouse clicks for placements, as the host delivers them.
#include "quendal/engine/drawing/draw_cursor.h"

#include <cstring>

#include "platform/os2/beep.h"
#include "quendal/engine/support/engine_host.h"

bool NextCursorEvent(PLGraphicsIn& event)
{
    // A key event leaves the last button in the record: start every query from zero.
    std::memset(&event, 0, sizeof event);
    return Host().NextCursorEvent(event);
}

bool WaitForButton1(PLGraphicsIn& click, bool nonZeroPosition)
{
    for (;;) {
        if (!NextCursorEvent(click))
            return false;
        if (click.button == 1 && (!nonZeroPosition || click.dX != 0 || click.dY != 0))
            return true;
        if (click.button != 0)
            (void)DosBeep(200, 100); // the answer to the button; a frequency in range cannot fail
    }
}
