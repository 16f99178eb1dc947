// The drawing thread: every page of quendal is drawn here, on the screen or into an export file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os2/os2_types.h"

struct PlotControl;

// Key codes of the graph window's accelerator keys in a window event (scan code in the high
// byte): F1 and F2 have codes of their own, so typed characters never act as them.
inline constexpr std::uint16_t kKeyManual = 0x3B00;    // F1
inline constexpr std::uint16_t kKeyPreview = 0x3C00;   // F2
inline constexpr std::uint16_t kKeyExit = 0x6B00;      // Alt+F4
inline constexpr std::uint16_t kKeyPopupMenu = 0x5D00; // Shift+F10

// What a drawing thread asks of the program's windows (the menu frame and the control dialog).
enum class HostMessage {
    DrawingStarts,   // sent to the menu frame: busy pointer on
    DrawingEnds,     // sent to the menu frame: busy pointer off
    OpenDataMonitor, // posted to the control dialog: command 111
    PopupMenu,       // posted to the control dialog: the graph window's popup menu
    Exit,            // posted to the menu frame: command 112
    Manual,          // posted to the menu frame: command 145
    Preview,         // posted to the menu frame: command 191
    BatchEnded,      // posted to the menu frame: WM_CLOSE after a batch run
    ServerGone,      // the window server no longer answers: the program shuts down
};

class DrawingThreadHost {
public:
    virtual ~DrawingThreadHost() = default;
    virtual void Deliver(HostMessage message) = 0;
    virtual void SetMenuTitle(const std::string& title) { (void)title; }
    // The owner of an open modeless dialog (the desktop or the graph window).
    virtual void SetDialogOwner(HWND dialog, HWND owner)
    {
        (void)dialog;
        (void)owner;
    }
    virtual bool IsWindow(HWND window) { return window != 0; }
};

// Installed once by main before the first drawing thread starts; null: messages are dropped.
void SetDrawingThreadHost(DrawingThreadHost* host);

// The thread procedure; the argument is the control block.
void QUENDAL_DRAWING_THREAD(std::uintptr_t control);

// 1 when setting the graph window's title failed (the window server is gone), else 0.
int QUENDAL_UPDATE_WINDOW_TITLES(PlotControl* control);

// 0 while every batch job ended well, 1 after any failure (start-up error, failed load, refused
// device, failed write or conversion).
int BatchExitStatus();
