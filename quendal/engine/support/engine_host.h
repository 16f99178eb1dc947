// EngineHost: everything the engine asks of the program around it (windows, boxes, notebooks,
// the screen and the mouse), in one interface that main installs once for the whole run.
#pragma once

#include <string>

#include "grelan/grelan.h"
#include "platform/os2/os2_types.h"

struct PlotControl;

// The screen sizes that fitting a graph window on the screen needs.
struct ScreenMetrics {
    int width = 1024;
    int height = 768;
    int titleBar = 20;
    int dialogFrameX = 4;
    int dialogFrameY = 4;
};

// Styles and answers of the message boxes the engine asks for (the window layer's numbers).
inline constexpr ULONG kBoxOk = 0x0000;
inline constexpr ULONG kBoxYesNo = 0x0004;
inline constexpr ULONG kBoxButtonsMask = 0x000F;
inline constexpr ULONG kBoxExclamation = 0x0020;
inline constexpr ULONG kBoxInformation = 0x0030;
inline constexpr ULONG kBoxSystemModal = 0x1000;
inline constexpr ULONG kBoxMoveable = 0x4000;
inline constexpr ULONG kAnswerOk = 1;
inline constexpr ULONG kAnswerYes = 6;
inline constexpr ULONG kAnswerNo = 7;

// The notebooks of the plot, by index (PlotControl.NOTEBOOKS, PlotControl.NOTEBOOK_PAGE).
inline constexpr int kCoordinateNotebook = 0;
inline constexpr int kGraphNotebook = 1; // graphs or the contour
inline constexpr int kAnnotationNotebook = 2;

// Every method has the behaviour of a run without windows as its default: boxes go to standard
// error and give their default answer, the screen has the default metrics, the mouse is the
// screen device's, and the window and notebook events go nowhere. The batch run uses exactly
// that; the screen run and tests override what they need.
//
// Threads: the drawing threads call the menu-window, title, window and mouse methods, and call
// them while they hold grelan::PlotLock. The notebook events come from the drawing thread under
// PlotLock (a parameter file loaded there) and from main (a template loaded by the control
// dialog). Boxes are asked for from any thread. An implementation therefore never
// takes PlotLock and never waits for a drawing thread; it may send to main's windows.
class EngineHost {
public:
    virtual ~EngineHost() = default;

    // --- message boxes (any thread) ---
    // Shows a box owned by `owner` (code page 850 texts) and returns the button chosen.
    virtual ULONG ShowMessageBox(HWND owner, const char* text, const char* caption, ULONG style);

    // --- the menu window, from the drawing thread ---
    virtual void DrawingStarts() { } // sent: the busy pointer over the graph window
    virtual void DrawingEnds() { }   // sent: the busy pointer off
    virtual void SetMenuTitle(const std::string& title) { (void)title; }
    virtual void OpenDataMonitor() { } // the monitor that the command line asked for
    virtual void ShowPopupMenu() { }   // right click or Shift+F10 in the graph window
    virtual void RequestExit() { }     // Alt+F4 in the graph window
    virtual void OpenManual() { }      // F1
    virtual void StartPreview() { }    // F2
    // A run with run mode 4 (a batch export, or the shut-down) has ended its last job.
    virtual void RunEnded() { }
    // The graph window's server no longer answers: the program shuts down.
    virtual void WindowServerGone() { }

    // --- windows, from the drawing thread ---
    virtual bool IsWindow(HWND window) { return window != 0; }
    // Makes `owner` (the graph window or the desktop) the owner of a modeless dialog.
    virtual void SetDialogOwner(HWND dialog, HWND owner)
    {
        (void)dialog;
        (void)owner;
    }
    virtual ScreenMetrics QueryScreenMetrics() { return {}; }
    // Fills one graphics-input record (zeroed by the caller) with the next mouse event of a
    // placement; false when the current stream has no mouse to wait for.
    virtual bool NextCursorEvent(PLGraphicsIn& event);

    // --- notebooks, when a load changes the shape of the plot or a placement ends ---
    // Notebook 0 gets the coordinate-system pages of a two- or three-dimensional plot.
    virtual void RebuildCoordinateSystemPages(bool threeDimensional) { (void)threeDimensional; }
    // Notebook 1 keeps the general page and the pages of graph 1 only.
    virtual void ResetGraphPages(bool fromContour) { (void)fromContour; }
    // Notebook 1 gets the pages of graph `graphNumber` (2, 3, ...).
    virtual void AddGraphPages(int graphNumber) { (void)graphNumber; }
    // Notebook 1 shows the four contour pages.
    virtual void ShowContourPages() { }
    // Notebook 2 holds at least `pairCount` text and vector pages.
    virtual void EnsureAnnotationPages(int pairCount) { (void)pairCount; }
    // The file (its full name, as the history lists it) leaves the history list.
    virtual void RemoveHistoryEntry(const std::string& fullName) { (void)fullName; }
    // A placement has ended: the open notebook that was minimised for it comes back.
    virtual void RestoreNotebook(int notebook) { (void)notebook; }

    // --- the pages, from a notebook thread (QUENDAL_APPLY_OPEN_PAGES) ---
    // Page `page` (0-based) of notebook `notebook` stores its values, as another notebook's
    // Apply asks (the Apply command with the second parameter 11, sent).
    virtual void ApplyOpenPage(PlotControl& control, int notebook, int page)
    {
        (void)control;
        (void)notebook;
        (void)page;
    }
    // The open export dialog shows the stored values again (WM_USER, posted).
    virtual void RefreshExportDialog(HWND dialog) { (void)dialog; }
};

// The installed host; a windowless EngineHost until a scope installs another.
EngineHost& Host();

// Installs a host for its lifetime and puts the previous one back when it ends. Main keeps one
// for the whole run; it must end only after every engine thread has ended.
class EngineHostScope {
public:
    explicit EngineHostScope(EngineHost& host);
    ~EngineHostScope();
    EngineHostScope(const EngineHostScope&) = delete;
    EngineHostScope& operator=(const EngineHostScope&) = delete;

private:
    EngineHost* previous_;
};
