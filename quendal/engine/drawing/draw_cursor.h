// The mouse clicks of a placement: button 1 places, other buttons beep. The clicks come from the
// host (on the screen device plGetCursor); on any other stream (exports, batch runs) nothing
// ever waits for a click.
#pragma once

#include "grelan/grelan.h"

// Waits for a press of button 1 (with nonZeroPosition, one not at relative position (0, 0));
// every other button press beeps (200 Hz, 100 ms). false when there is no mouse to wait for.
bool WaitForButton1(PLGraphicsIn& click, bool nonZeroPosition);

// One event from the mouse; false when there is none to wait for.
bool NextCursorEvent(PLGraphicsIn& event);
