// The mouse clicks of a placement: button 1 places, other buttons beep. Only the screen device
// has a mouse; on any other stream (exports, batch runs) nothing ever waits for a click.
#pragma once

#include <functional>

#include "grelan/grelan.h"

// Fills one graphics-input record (zeroed by the caller); false when the stream has no mouse.
using CursorSource = std::function<bool(PLGraphicsIn& event)>;

// Replaces the mouse (tests script their clicks); an empty source restores plGetCursor on the
// screen device.
void SetCursorSource(CursorSource source);

// Waits for a press of button 1 (with nonZeroPosition, one not at relative position (0, 0));
// every other button press beeps (200 Hz, 100 ms). false when there is no mouse to wait for.
bool WaitForButton1(PLGraphicsIn& click, bool nonZeroPosition);

// One event from the mouse; false when there is none to wait for.
bool NextCursorEvent(PLGraphicsIn& event);
