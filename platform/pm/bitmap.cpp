// Attaching a caller's RGB565 bitmap to a window and asking the presenter to show it again.
#include "platform/pm/bitmap.h"
#include "platform/pm/model.h"

namespace pm {

bool AttachBitmap(HWND hwnd, const std::uint16_t* pixels, LONG width, LONG height, LONG stride)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width)
        return false;
    const bool found = WithWindow(hwnd, false, [&](Window& w) {
        w.bitmap = AttachedPixels{pixels, width, height, stride};
        return true;
    });
    if (found)
        RequestRepaint(hwnd);
    return found;
}

void DetachBitmap(HWND hwnd)
{
    WithWindow(hwnd, 0, [](Window& w) {
        w.bitmap = AttachedPixels{};
        return 0;
    });
    RequestRepaint(hwnd);
}

void RequestRepaint(HWND hwnd)
{
    if (Presenter* presenter = CurrentPresenter())
        presenter->Repaint(hwnd);
}

} // namespace pm
