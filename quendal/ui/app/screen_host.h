// The EngineHost of the screen run: the engine's events become messages to the menu frame and the
// control dialog, its boxes the window layer's message boxes. It is also the message log's sink:
// the log shows in the control dialog's message field.
#pragma once

#include "quendal/engine/support/engine_host.h"
#include "quendal/engine/support/message_log.h"

struct PlotControl;

class ScreenHost : public EngineHost, public MessageSink {
public:
    explicit ScreenHost(const PlotControl& control) : control_(control) { }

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

    // The notebooks' pages and the history list belong to the main thread: every event is sent
    // to the control dialog, which carries it out there.
    void RebuildCoordinateSystemPages(bool threeDimensional) override;
    void ResetGraphPages(bool fromContour) override;
    void AddGraphPages(int graphNumber) override;
    void ShowContourPages() override;
    void EnsureAnnotationPages(int pairCount) override;
    void RemoveHistoryEntry(const std::string& fullName) override;
    void RestoreNotebook(int notebook) override;
    // Another notebook's Apply reaches the open pages in their own threads.
    void ApplyOpenPage(PlotControl& control, int notebook, int page) override;
    void RefreshExportDialog(HWND dialog) override;

    // MessageSink: the control dialog's message field and the menu window around it.
    void TakeText(const MessageLogText& text) override;
    void ScrollToEnd() override;
    void ShowMenuWindow(bool activate) override;
    void HideMenuWindow() override;

private:
    const PlotControl& control_;
};
