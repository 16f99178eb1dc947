// The pixels of a bitmap attached to a window as the screen takes them.
#pragma once

#include <QImage>

#include "platform/pm/model.h"

namespace pm {

// Fills `frame` (made Format_RGB32 of the bitmap's size when it is not) with the RGB565 pixels,
// whose row 0 is the bottom row, top row first: each channel widened by repeating its high bits,
// as Qt converts RGB16. One pass, where mirroring and converting the bitmap with QImage take a
// copy and a conversion spread over Qt's thread pool, at every redraw of a monitored plot.
void FillFrame(const AttachedPixels& pixels, QImage& frame);

} // namespace pm
