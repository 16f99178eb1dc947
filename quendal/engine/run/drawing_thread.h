// The drawing thread: every page of quendal is drawn here, on the screen or into an export file.
#pragma once

#include <cstdint>

#include "platform/os2/os2_types.h"
#include "quendal/engine/run/batch_status.h"

struct PlotControl;

// Key codes of the graph window's accelerator keys in a window event (scan code in the high
// byte): F1 and F2 have codes of their own, so typed characters never act as them.
inline constexpr std::uint16_t kKeyManual = 0x3B00;    // F1
inline constexpr std::uint16_t kKeyPreview = 0x3C00;   // F2
inline constexpr std::uint16_t kKeyExit = 0x6B00;      // Alt+F4
inline constexpr std::uint16_t kKeyPopupMenu = 0x5D00; // Shift+F10

// The thread procedure; the argument is the control block.
void QUENDAL_DRAWING_THREAD(std::uintptr_t control);

// 1 when setting the graph window's title failed (the window server is gone), else 0.
int QUENDAL_UPDATE_WINDOW_TITLES(PlotControl* control);
