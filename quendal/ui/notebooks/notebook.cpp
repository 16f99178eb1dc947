// The notebook object: its pages, showing, closing and placing its window, and its messages.
#include "quendal/ui/notebooks/notebook.h"

#include "platform/os2/beep.h"
#include "platform/os2/threads.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/notebooks/notebook_messages.h"
#include "quendal/ui/notebooks/notebook_module.h"
#include "quendal/ui/resources/ids.h"

#include <cstdarg>
#include <new>
#include <cstdio>
#include <vector>

namespace {

constexpr ULONG kCloseWaitMs = 60;
// With kCloseWaitMs this bounds the wait in Close to 30 * 60 = 1800 ms.
constexpr int kCloseWaitTries = 30;
constexpr ULONG kShowWaitMs = 30;
constexpr std::size_t kReportBufferSize = 1024;

// DosWaitThread writes to the id it is given, hence the copy. An id of 0 would stand for whichever
// thread ends next, so it is ruled out first and means that no thread was started.
bool ThreadRuns(TID tid)
{
    TID id = tid;
    return id != 0 && DosWaitThread(&id, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED;
}

} // namespace

// The larger width is divided by the smaller, so the factor is never below 1: 1920 gives 1.875 and
// 800 gives 1.28. A width of 0, as from a failed query, gives 1.
double NoteBook::ScreenFactorOf(LONG width)
{
    constexpr double kPlainWidth = 1024;
    if (width <= 0)
        return 1.0;
    return width >= kPlainWidth ? width / kPlainWidth : kPlainWidth / width;
}

NoteBook::NoteBook()
{
    screen_factor_ = ScreenFactorOf(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN));
    // The index is needed later for the target lock. Without a place the object still exists, but
    // AddPages, DeletePages, Show and SetTitleAndFrame refuse to work.
    index_ = notebook_module::Register(this);
    if (!Registered())
        ReportError(notebook_messages::kTooManyNotebooks);
}

NoteBook::NoteBook(HWND owner, const NoteBookPage* pages, int count) : NoteBook()
{
    owner_ = owner;
    // A refusal has told the user already.
    if (Registered())
        AddPages(pages, count);
}

NoteBook::~NoteBook()
{
    // Close waits for a limited time only, so the loop below goes on until the thread has really
    // ended. The place is given up last, when no thread can use the index any more.
    Close(0, 1);
    // The thread works on this object until it ends: it must not outlive it.
    while (ThreadRuns(thread_))
        DosSleep(kCloseWaitMs);
    notebook_module::Unregister(index_);
}

void NoteBook::ReportError(const char* format, ...) const
{
    std::vector<char> text;
    try {
        text.resize(kReportBufferSize);
    } catch (const std::bad_alloc&) {
        (void)DosBeep(1000, 1000); // all that is left to say; a frequency in range cannot fail
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    // A longer message is cut to 1023 characters and its final zero.
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    // A copy, so that the title's mutex is not held while the message box waits for the user.
    const Title title = CopyTitle();
    WinAlarm(HWND_DESKTOP, WA_WARNING);
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.data(), title.text, 1, MB_OK | MB_MOVEABLE);
}

NoteBook::Title NoteBook::CopyTitle() const
{
    std::lock_guard lock(title_mutex_);
    return title_;
}

// `index` counts from 0, unlike the page number of TurnToPage. The result is also 0 for an
// existing page whose window is not there yet.
HWND NoteBook::PageWindow(int index) const
{
    if (index < 0 || index >= page_count_)
        return 0;
    return page_windows_[static_cast<std::size_t>(index)];
}

// `last` is not included and `step` gives the direction: 3, 5, 1 sends pages 3 and 4. Each message
// is handled before the next one is sent. False means that the lock was not obtained and nothing
// was sent.
bool NoteBook::SendPageChanges(ULONG msg, int first, int last, int step)
{
    if (!notebook_module::EnterTargetLock(index_)) {
        ReportError(notebook_messages::kTargetLockBusy);
        return false;
    }
    for (int page = first; page != last; page += step)
        if (const HWND client = client_)
            WinSendMsg(client, msg, MPFROMLONG(page), 0);
    notebook_module::LeaveTargetLock();
    return true;
}

int NoteBook::AddPages(const NoteBookPage* pages, int count)
{
    if (!Registered()) {
        ReportError(notebook_messages::kTooManyNotebooks);
        return 0;
    }
    const int first = page_count_;
    // Everything is checked before the first slot is touched, so a refused call changes nothing. A
    // null `pages` is allowed when `count` is 0.
    if (count < 0 || (count > 0 && pages == nullptr) || first + count > MAX_NR_OF_PAGES) {
        ReportError(notebook_messages::kTooManyPages);
        return 0;
    }
    for (int k = 0; k < count; ++k) {
        // DeletePages leaves the descriptors allocated, so a slot used before is filled again
        // instead of being created.
        auto& slot = pages_[static_cast<std::size_t>(first + k)];
        if (!slot)
            slot = std::make_unique<PageDescriptor>();
        const NoteBookPage& from = pages[k];
        slot->procedure = from.procedure;
        record_fields::CopyText(slot->tab_text, from.tab_text);
        record_fields::CopyText(slot->status_text, from.status_text);
        slot->dialog_id = from.dialog_id;
        slot->focus_id = from.focus_id;
        slot->skip = from.skip;
        slot->style = from.style;
        slot->creation_parameter = from.creation_parameter;
        page_windows_[static_cast<std::size_t>(first + k)] = 0;
        page_ids_[static_cast<std::size_t>(first + k)] = 0;
    }
    // Raised before the messages go out, so that the notebook's window already finds the new pages
    // inside the count while it inserts them.
    page_count_ = first + count;
    if (shown_ && count > 0 && !SendPageChanges(ids::kMsgInsertPage, first, first + count, 1)) {
        page_count_ = first; // the shown control never got them
        return 0;
    }
    return 1;
}

int NoteBook::DeletePages(int count)
{
    if (!Registered()) {
        ReportError(notebook_messages::kTooManyNotebooks);
        return 0;
    }
    const int last = page_count_;
    if (count < 0 || count > last) {
        ReportError(notebook_messages::kDeleteTooMany);
        return 0;
    }
    // A shown notebook removes each page from its control and destroys a loaded page window in
    // its own thread, where the page's procedure runs.
    if (shown_ && count > 0 && !SendPageChanges(ids::kMsgDeletePage, last - 1, last - 1 - count, -1))
        return 0;
    // Handles and count are changed only after the window has removed its pages, because it still
    // needs them for that. With 5 pages and a count of 2, pages 4 and 3 go, in that order, and 3
    // remain.
    for (int page = last - 1; page >= last - count; --page) {
        page_windows_[static_cast<std::size_t>(page)] = 0;
        page_ids_[static_cast<std::size_t>(page)] = 0;
    }
    page_count_ = last - count;
    return 1;
}

int NoteBook::Show(int start_page)
{
    if (!Registered()) {
        ReportError(notebook_messages::kTooManyNotebooks);
        return 0;
    }
    if (shown_)
        return 0;
    if (page_count_ == 0) {
        ReportError(notebook_messages::kNoPages);
        return 0;
    }
    // Reset before the thread starts. Done later, this could wipe out what the new thread has
    // already set, and the wait below would judge by values of the previous showing.
    window_created_ = false;
    ready_ = false;
    client_ = 0;
    frame_ = 0;
    shown_ = 1;
    TID tid = 0;
    // The thread gets this object as its argument and a stack of 0x8000, that is 32768 bytes. If
    // it cannot be started, shown_ is taken back so that Show can be tried again.
    if (DosCreateThread(&tid, ThreadProc, reinterpret_cast<std::uintptr_t>(this), 0, 0x8000) != NO_ERROR) {
        shown_ = 0;
        return 0;
    }
    thread_ = tid;
    // Page 1 needs no turning, so the call returns at once for it. For a later page the wait also
    // ends when the thread does, so a window that fails to open cannot block the caller for ever.
    if (start_page >= 2 && start_page <= MAX_NR_OF_PAGES && start_page <= page_count_) {
        while (!ready_ && ThreadRuns(tid))
            DosSleep(kShowWaitMs);
        if (ready_ && TurnToPage(start_page) == 0)
            ReportError(notebook_messages::kTurnFailed);
    }
    return 1;
}

// Closing a notebook that is not shown counts as success. With `wait`, 1 is returned even if the
// thread still runs after the last try, so it does not prove that the thread has ended.
int NoteBook::Close(int notify_owner, int wait)
{
    if (!shown_)
        return 1;
    if (!notebook_module::EnterTargetLock(index_)) {
        ReportError(notebook_messages::kTargetLockBusy);
        return 0;
    }
    // Stored before WM_CLOSE is sent, so that it is in place while the window handles the message.
    notify_owner_ = notify_owner;
    if (const HWND client = client_)
        WinSendMsg(client, WM_CLOSE, 0, 0);
    if (wait != 0)
        for (int attempt = 0; attempt < kCloseWaitTries && ThreadRuns(thread_); ++attempt)
            DosSleep(kCloseWaitMs);
    notebook_module::LeaveTargetLock();
    return 1;
}

void NoteBook::Minimise()
{
    if (shown_)
        if (const HWND frame = frame_)
            WinSetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_MINIMIZE);
}

void NoteBook::Restore()
{
    if (!shown_) {
        Show(1);
        return;
    }
    // SWP_ZORDER is what makes HWND_TOP count. The zeros for position and size are not used, as
    // neither SWP_MOVE nor SWP_SIZE is given.
    if (const HWND frame = frame_)
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_SHOW | SWP_ZORDER);
}

ULONG NoteBook::SetTitleAndFrame(const char* title, const NoteBookFrame& frame, ULONG frame_flags)
{
    if (!Registered()) {
        ReportError(notebook_messages::kTooManyNotebooks);
        return 0;
    }
    {
        // The lock covers only the three assignments and is released before the frame is placed.
        // For a notebook that is not shown, the values are just kept.
        std::lock_guard lock(title_mutex_);
        record_fields::CopyText(title_.text, title);
        title_.frame = frame;
        title_.frame_flags = frame_flags;
    }
    if (shown_)
        if (const HWND shown_frame = frame_)
            SetFramePos(shown_frame, false);
    return frame_flags;
}

// `page` counts from 1 and the arrays from 0, so page 1 uses page_ids_[0]. The control wants the
// id it gave the page, not its position. The result is 0 when the page or the window does not
// exist.
MRESULT NoteBook::TurnToPage(int page)
{
    if (page < 1 || page > MAX_NR_OF_PAGES || page > page_count_ || !shown_)
        return 0;
    const HWND client = client_;
    if (client == 0)
        return 0;
    return WinSendDlgItemMsg(client, ids::kNotebookControl, BKM_TURNTOPAGE,
                             MPFROMLONG(static_cast<LONG>(page_ids_[static_cast<std::size_t>(page - 1)])), 0);
}
