// The window references of the screen run.
#include "quendal/ui/common/program_windows.h"

#include <atomic>

namespace {

// Keeps two window handles in atomics, so threads can read them without a lock; each reads 0 until
// its setter has run.
std::atomic<HWND> g_menu_frame{0};
std::atomic<HWND> g_control_dialog{0};

} // namespace

HWND MenuFrame() { return g_menu_frame.load(); }

void SetMenuFrame(HWND frame) { g_menu_frame.store(frame); }

HWND ControlDialog() { return g_control_dialog.load(); }

void SetControlDialog(HWND dialog) { g_control_dialog.store(dialog); }
