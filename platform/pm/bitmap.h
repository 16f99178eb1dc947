// A window's 16-bit RGB565 bitmap, painted by the presenter scaled into the window. How to use:
//
//     pm::AttachBitmap(client, pixels, width, height, width);  // pixels stay the caller's; row 0 at the bottom
//     ... draw into pixels ...
//     pm::RequestRepaint(client);                             // any thread
//     pm::DetachBitmap(client);                               // before the pixels go
#pragma once

#include "platform/pm/pm.h"

#include <cstdint>

namespace pm {

// `stride` counts pixels per row (at least `width`). Returns false for a bad window or size.
bool AttachBitmap(HWND hwnd, const std::uint16_t* pixels, LONG width, LONG height, LONG stride);
void DetachBitmap(HWND hwnd);
void RequestRepaint(HWND hwnd);

} // namespace pm
