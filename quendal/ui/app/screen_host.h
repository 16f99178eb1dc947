// The EngineHost of the screen run: the engine's events become messages to the menu frame and the
// control dialog, its boxes the window layer's message boxes.
#pragma once

#include "quendal/engine/support/engine_host.h"

class ScreenHost : public EngineHost {
public:
    ULONG ShowMessageBox(HWND owner, const char* text, const char* caption, ULONG style) override;

    void DrawingStarts() override;
    void DrawingEnds() override;
    void SetMenuTitle(const std::string& title) override;
    void OpenDataMonitor() override;
    void ShowPopupMenu() override;
    void RequestExit() override;
    void OpenManual() override;
    void StartPreview() override;
    void RunEnded() override;
    void WindowServerGone() override;

    bool IsWindow(HWND window) override;
    void SetDialogOwner(HWND dialog, HWND owner) override;
    ScreenMetrics QueryScreenMetrics() override;
};
