// NoteBook: a notebook window in a thread of its own, whose pages are dialogs loaded when they are
// first turned to. How to use:
//
//     NoteBookPage pages[] = {{AxesPageProc, CP850("~Achsen"), "Achsen", 800, 801, 0, BKA_MAJOR, &control}};
//     NoteBook book(control_dialog, pages, 1);           // registers itself (at most 10 notebooks)
//     book.SetTitleAndFrame("QUENDAL: Koordinatensystem", {2, 2, 200, 160}, kNotebookFrameFlags);
//     book.Show(1);                                      // starts the thread, shows page 1
//     ... the owner gets WM_USER+101 on page changes and WM_USER+100 when the thread ends ...
//     book.Close(1, 1);                                  // WM_CLOSE, waits a while for the thread
//
// Every operation answers 1 when done and 0 when refused; a refusal or a failed platform call is
// reported in an English message box titled with the notebook's title. The owner thread talks to
// a shown notebook with sent messages under the module's target lock (one notebook window is
// created or sent a page change at a time); pages run in the notebook's thread.
#pragma once

#include "platform/pm/dialog.h"
#include "platform/pm/gpi.h"
#include "platform/pm/pm.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

inline constexpr int MAX_NR_OF_NOTEBOOKS = 10;
inline constexpr int MAX_NR_OF_PAGES = 150;

// The caller's description of a page.
struct NoteBookPage {
    PFNWP procedure = nullptr;
    const char* tab_text = "";    // code page 850; at most 99 characters are kept
    const char* status_text = ""; // at most 99 characters are kept
    ULONG dialog_id = 0;
    ULONG focus_id = 0;                 // control that gets the focus when the page is shown
    LONG skip = 0;                      // passed over when turned to
    USHORT style = BKA_MAJOR;           // BKA_MAJOR or BKA_MINOR tab
    void* creation_parameter = nullptr; // the page's WM_INITDLG mp2
};

// Frame position in pixels and page area in dialog units.
struct NoteBookFrame {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
};

class NoteBook {
public:
    NoteBook();
    NoteBook(HWND owner, const NoteBookPage* pages, int count);
    ~NoteBook();
    NoteBook(const NoteBook&) = delete;
    NoteBook& operator=(const NoteBook&) = delete;

    int AddPages(const NoteBookPage* pages, int count);
    int DeletePages(int count);
    // start_page 1..150; a page beyond the count shows the first page.
    int Show(int start_page);
    int Close(int notify_owner, int wait);
    void Minimise();
    void Restore();
    ULONG SetTitleAndFrame(const char* title, const NoteBookFrame& frame, ULONG frame_flags);
    // page 1..150: the result of BKM_TURNTOPAGE; 0 when out of range or not shown.
    MRESULT TurnToPage(int page);

    // The owner sets the style before the notebook is shown: tabbed dialog (1) or classic (0).
    void SetTabbedStyle(bool tabbed) { tabbed_style_ = tabbed; }
    void SetOwner(HWND owner) { owner_ = owner; }

    HWND Owner() const { return owner_; }
    int PageCount() const { return page_count_; }
    // The dialog window of page `index` (0-based) once loaded, else 0 (also out of range).
    HWND PageWindow(int index) const;
    bool IsShown() const { return shown_ != 0; }
    HWND Frame() const { return frame_; }
    HWND Client() const { return client_; }
    int Index() const { return index_; }
    int MajorTabWidth() const { return major_tab_width_; }
    double ScreenFactor() const { return screen_factor_; }
    // The margin factor of a screen `width` pixels wide: 1 at 1024, growing on both sides.
    static double ScreenFactorOf(LONG width);

    // The shared window procedure of class "NoteBookClass" and the notebook thread.
    static MRESULT WindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    static void ThreadProc(std::uintptr_t argument);

private:
    struct PageDescriptor {
        PFNWP procedure = nullptr;
        char tab_text[100] = {};
        char status_text[100] = {};
        ULONG dialog_id = 0;
        ULONG focus_id = 0;
        LONG skip = 0;
        USHORT style = BKA_MAJOR;
        void* creation_parameter = nullptr;
    };

    struct Title {
        char text[100] = {};
        NoteBookFrame frame;
        ULONG frame_flags = 0;
    };

    // notebook_window.cpp: the thread and the window.
    void RunThread();
    bool CreateControl(HWND client);
    bool InsertPage(HWND control, int index);
    bool TurnToFirstPage(HWND client);
    void OnPageSelected(HWND client, USHORT control_id, USHORT code, const PAGESELECTNOTIFY& notify);
    void SetNBPage(HWND client, const PAGESELECTNOTIFY& notify);
    HWND LoadAndAssociate(HWND client, const PageDescriptor& page, ULONG page_id);
    template <typename Change>
    void ChangeShownPages(HWND client, Change&& change);
    void OnInsertPage(HWND client, int index);
    void OnDeletePage(HWND client, int index);
    void DestroyPageWindows();
    int IndexOfPageId(ULONG page_id) const;

    // notebook_tabs.cpp: tab sizes and the frame's size.
    bool SetTabDimensions(HWND control);
    LONG GetStringSize(HPS ps, const char* text);
    bool SetFramePos(HWND frame, bool move);

    // notebook.cpp
    void ReportError(const char* format, ...) const;
    bool Registered() const { return index_ >= 0; }
    Title CopyTitle() const;
    // Sends `msg` for every page in [first, last) to the shown notebook under the target lock.
    bool SendPageChanges(ULONG msg, int first, int last, int step);

    std::array<std::unique_ptr<PageDescriptor>, MAX_NR_OF_PAGES> pages_;
    std::array<std::atomic<HWND>, MAX_NR_OF_PAGES> page_windows_{};
    std::array<std::atomic<ULONG>, MAX_NR_OF_PAGES> page_ids_{};
    std::atomic<int> page_count_{0};
    std::atomic<TID> thread_{0};
    std::atomic<HWND> owner_{0};
    std::atomic<HWND> frame_{0};
    std::atomic<HWND> client_{0};
    std::atomic<int> shown_{0};
    std::atomic<bool> tabbed_style_{true};
    std::atomic<int> notify_owner_{1};
    std::atomic<int> major_tab_width_{0};
    std::atomic<bool> window_created_{false}; // the client's WM_CREATE ran (and released the busy flag)
    std::atomic<bool> ready_{false};          // pages inserted, first page shown, frame placed
    int index_ = -1;
    double screen_factor_ = 1.0;
    mutable std::mutex title_mutex_;
    Title title_;
};
