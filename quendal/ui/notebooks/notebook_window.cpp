// The notebook thread and the shared window procedure: the notebook control, its pages, and
// the page dialogs loaded when the user first turns to them.
#include "quendal/ui/notebooks/notebook.h"

#include "platform/os2/threads.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/notebooks/notebook_messages.h"
#include "quendal/ui/notebooks/notebook_module.h"
#include "quendal/ui/resources/ids.h"

namespace {

// The layer keeps no error numbers; a message carries the failing call's result instead.
ULONG Code(MRESULT result) { return static_cast<ULONG>(result); }

// Going through 32 unsigned bits gives 0xFFFFFFFF without sign extension; casting -1 straight to a
// wider MRESULT could set the upper bits too, and the comparisons with the control's answers would
// then fail.
constexpr MRESULT kInvalidPage = static_cast<MRESULT>(static_cast<std::uint32_t>(-1));
constexpr ULONG kSystemColourDialogBackground = static_cast<ULONG>(-42);

// A page's style dialogs go with it: they run in the page's thread, which may be about to end.
void DestroyPage(HWND page)
{
    CloseStyleDialogsOf(page);
    WinDestroyWindow(page);
}

} // namespace

// The argument is the NoteBook's address, so the object has to outlive the thread that runs on it.
void NoteBook::ThreadProc(std::uintptr_t argument) { reinterpret_cast<NoteBook*>(argument)->RunThread(); }

// Runs the notebook's whole life in its own thread: queue, window class, window, first page,
// message loop, teardown. A failure on the way leaves frame at 0 and skips the loop but still
// reaches the common end, so the owner is notified and shown_ is cleared in that case too.
void NoteBook::RunThread()
{
    const HAB hab = WinInitialize(0);
    const HMQ queue = WinCreateMsgQueue(hab, 0);
    HWND frame = 0;
    // A message box needs a message queue, so without one the failure can only be sounded.
    if (queue == 0) {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
    } else if (!WinRegisterClass(hab, ids::kNotebookClass, WindowProc, CS_CLIPCHILDREN | CS_SIZEREDRAW, 0)) {
        ReportError(notebook_messages::kRegisterClass, 0u);
    } else {
        // WindowProc is shared and gets no object pointer, so WM_CREATE finds its notebook through
        // the module's target. Holding the lock keeps another notebook from replacing that target
        // between here and WM_CREATE.
        notebook_module::WaitForTargetLock(index_);
        ULONG flags = CopyTitle().frame_flags;
        HWND client = 0;
        if (!notebook_module::WindowsRefused())
            frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, ids::kNotebookClass, nullptr, 0, 0, ids::kNotebookFrame,
                                       &client);
        // WM_CREATE gives the flag back; when the client never got that far, it is given back here.
        if (!window_created_)
            notebook_module::LeaveTargetLock();
        // A control that could not be made leaves a notebook window without use.
        if (frame != 0 && (client == 0 || WinWindowFromID(client, ids::kNotebookControl) == 0)) {
            WinDestroyWindow(frame);
            frame = 0;
            client_ = 0;
        }
        frame_ = frame;
    }
    if (frame != 0) {
        TurnToFirstPage(client_);
        if (SetFramePos(frame, true))
            WinSetWindowText(frame, CopyTitle().text);
        ready_ = true;
        QMSG message{};
        while (WinGetMsg(hab, &message, 0, 0, 0))
            WinDispatchMsg(hab, &message);
        // The page dialogs go before the frame: destroying the frame would take its client's
        // children with it, leaving page_windows_ with dead handles and the pages' style dialogs
        // still open.
        DestroyPageWindows();
        WinDestroyWindow(frame);
    }
    // Cleared before the owner is told, so an owner that asks for Frame() while handling the
    // message gets 0 and not a destroyed window. The message is sent, so this thread waits for the
    // owner's answer, and it has to go out before the queue is destroyed.
    frame_ = 0;
    if (const HWND owner = owner_; owner != 0 && notify_owner_ == 1)
        WinSendMsg(owner, ids::kMsgNotebookEnded, MPFROMLONG(index_), 0);
    // Suppressing the notice counts for one run only; the next one notifies again unless the value
    // is changed anew.
    notify_owner_ = 1;
    if (queue != 0)
        WinDestroyMsgQueue(queue);
    WinTerminate(hab);
    client_ = 0;
    ready_ = false;
    // Cleared last, so whoever sees shown_ at 0 also finds frame_, client_ and ready_ already
    // reset.
    shown_ = 0;
}

void NoteBook::DestroyPageWindows()
{
    // exchange takes each handle out of its slot before the window is destroyed, so PageWindow
    // stops handing it out and no second pass can destroy it again.
    for (auto& window : page_windows_)
        if (const HWND page = window.exchange(0))
            DestroyPage(page);
}

// Serves the windows of all notebooks. Only WM_CREATE relies on the lock's target; the later
// messages look the notebook up by its client window, which works because WM_CREATE has stored
// that handle.
MRESULT NoteBook::WindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE: {
        NoteBook* notebook = notebook_module::At(notebook_module::Target());
        if (notebook == nullptr) {
            notebook_module::LeaveTargetLock();
            return TRUE;
        }
        // Stored before the control exists, so that a WM_CONTROL arriving while pages are being
        // inserted already finds its notebook through OfClient.
        notebook->client_ = hwnd;
        const bool made = notebook->CreateControl(hwnd);
        notebook->window_created_ = true;
        // The lock covers the window's creation only; turning to the first page and placing the
        // frame happen later without it, so another notebook can start meanwhile. A TRUE answer to
        // WM_CREATE then stops the creation.
        notebook_module::LeaveTargetLock();
        return made ? FALSE : TRUE;
    }
    case WM_SIZE:
        // The control is created with no size at all and gets its extent here, filling the client
        // area.
        WinSetWindowPos(WinWindowFromID(hwnd, ids::kNotebookControl), 0, 0, 0, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2),
                        SWP_SIZE | SWP_SHOW);
        return 0;
    case WM_CONTROL:
        if (NoteBook* notebook = notebook_module::OfClient(hwnd); notebook != nullptr && mp2 != 0)
            notebook->OnPageSelected(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), *PVOIDFROMMP<PAGESELECTNOTIFY>(mp2));
        return 0;
    case WM_ERASEBACKGROUND: return TRUE;
    // A window can be destroyed only by the thread that created it, so page changes come in as
    // messages and are carried out here, in the thread that loaded the page dialogs.
    case ids::kMsgInsertPage:
        if (NoteBook* notebook = notebook_module::OfClient(hwnd))
            notebook->OnInsertPage(hwnd, static_cast<int>(LONGFROMMP(mp1)));
        return 0;
    case ids::kMsgDeletePage:
        if (NoteBook* notebook = notebook_module::OfClient(hwnd))
            notebook->OnDeletePage(hwnd, static_cast<int>(LONGFROMMP(mp1)));
        return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Answers false, which cancels the window, only when the control can't be made or its tabs can't
// be measured. Refused colours or pages are reported and the notebook goes on with what it has.
bool NoteBook::CreateControl(HWND client)
{
    ULONG style = WS_VISIBLE | WS_GROUP | WS_TABSTOP;
    style |= tabbed_style_
                 ? (BKS_TABBEDDIALOG | BKS_MAJORTABTOP)
                 : (BKS_STATUSTEXTCENTER | BKS_SPIRALBIND | BKS_ROUNDEDTABS | BKS_MAJORTABRIGHT | BKS_BACKPAGESBR);
    const HWND control = WinCreateWindow(client, WC_NOTEBOOK, nullptr, style, 0, 0, 0, 0, client, HWND_TOP,
                                         ids::kNotebookControl, nullptr, nullptr);
    if (control == 0) {
        ReportError(notebook_messages::kCreateControl, 0u);
        return false;
    }
    const MRESULT coloured = WinSendMsg(control, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(kSystemColourDialogBackground),
                                        MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX));
    if (coloured == 0)
        ReportError(notebook_messages::kSetColours, Code(coloured));
    if (!SetTabDimensions(control))
        return false;
    // Stops at the first page that fails, so a control that refuses pages brings up one message
    // box and not one for each page.
    for (int page = 0; page < page_count_; ++page)
        if (!InsertPage(control, page))
            break;
    return true;
}

// Appends the page at the end of the control, so the order there matches the slots only as long as
// pages are inserted by ascending index. If a text is refused, the page stays in the control and
// keeps its id.
bool NoteBook::InsertPage(HWND control, int index)
{
    const PageDescriptor& page = *pages_[static_cast<std::size_t>(index)];
    const MRESULT id = WinSendMsg(control, BKM_INSERTPAGE, 0,
                                  MPFROM2SHORT(page.style | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE, BKA_LAST));
    // Stored before the check, so a refused page leaves 0 in its slot, the value IndexOfPageId
    // treats as no page.
    page_ids_[static_cast<std::size_t>(index)] = static_cast<ULONG>(id);
    if (id == 0) {
        ReportError(notebook_messages::kInsertPage, Code(id));
        return false;
    }
    if (const MRESULT done = WinSendMsg(control, BKM_SETSTATUSLINETEXT, id, MPFROMP(page.status_text)); done == 0) {
        ReportError(notebook_messages::kStatusText, Code(done));
        return false;
    }
    if (const MRESULT done = WinSendMsg(control, BKM_SETTABTEXT, id, MPFROMP(page.tab_text)); done == 0) {
        ReportError(notebook_messages::kTabText, Code(done));
        return false;
    }
    return true;
}

// A page inserted into or deleted from the shown control: the classic style sizes its tabs and
// the frame for the pages as they are now, and the control lays itself out again.
template <typename Change>
void NoteBook::ChangeShownPages(HWND client, Change&& change)
{
    const HWND control = WinWindowFromID(client, ids::kNotebookControl);
    if (!tabbed_style_)
        SetTabDimensions(control);
    change(control);
    // Comes after SetTabDimensions has renewed major_tab_width_, which the new width is computed
    // from; false leaves the frame where the user has moved it.
    if (!tabbed_style_)
        if (const HWND frame = frame_)
            SetFramePos(frame, false);
    WinSendMsg(control, WM_SIZE, 0, 0);
}

void NoteBook::OnInsertPage(HWND client, int index)
{
    // The count has to include the new page before the message is sent, or the insertion is
    // silently dropped.
    if (index < 0 || index >= page_count_)
        return;
    ChangeShownPages(client, [&](HWND control) { InsertPage(control, index); });
}

void NoteBook::OnDeletePage(HWND client, int index)
{
    // Checked against the table's size and not the page count, so a count lowered beforehand does
    // no harm: with five pages cut to four, index 4 still passes.
    if (index < 0 || index >= MAX_NR_OF_PAGES)
        return;
    ChangeShownPages(client, [&](HWND control) {
        const auto slot = static_cast<std::size_t>(index);
        if (WinSendMsg(control, BKM_DELETEPAGE, MPFROMLONG(static_cast<LONG>(page_ids_[slot])),
                       MPFROMSHORT(BKA_SINGLE)) == 0)
            ReportError(notebook_messages::kDeletePage, index);
        // The dialog goes even when the control refused the deletion. A page that was never turned
        // to has no dialog, and its slot gives 0.
        if (const HWND page = page_windows_[slot].exchange(0))
            DestroyPage(page);
        page_ids_[slot] = 0;
    });
}

// Turning to the page makes the control report a selection, which comes back through WM_CONTROL to
// SetNBPage and loads the first dialog. RunThread ignores the result, so after a failure the
// notebook still appears.
bool NoteBook::TurnToFirstPage(HWND client)
{
    const HWND control = WinWindowFromID(client, ids::kNotebookControl);
    const MRESULT first = WinSendMsg(control, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, BKA_MAJOR));
    if (first == kInvalidPage) {
        ReportError(notebook_messages::kFirstPageInvalid);
        return false;
    }
    if (first == 0) {
        ReportError(notebook_messages::kFirstPageQuery, Code(first));
        return false;
    }
    if (const MRESULT turned = WinSendMsg(control, BKM_TURNTOPAGE, first, 0); turned == 0) {
        ReportError(notebook_messages::kFirstPageTurn, Code(turned));
        return false;
    }
    return true;
}

int NoteBook::IndexOfPageId(ULONG page_id) const
{
    // Empty slots hold 0, so without this test a search for 0 would find one of them and report a
    // page that isn't there.
    if (page_id == 0)
        return -1;
    const int count = page_count_;
    for (int k = 0; k < count; ++k)
        if (page_ids_[static_cast<std::size_t>(k)] == page_id)
            return k;
    return -1;
}

void NoteBook::OnPageSelected(HWND client, USHORT control_id, USHORT code, const PAGESELECTNOTIFY& notify)
{
    // WindowProc makes a reference of mp2 whatever the code is; the fields may be read only after
    // this test, since other notifications need not carry a PAGESELECTNOTIFY.
    if (control_id != ids::kNotebookControl || code != BKN_PAGESELECTED)
        return;
    // The page is loaded before the owner is told, so an owner handling the message can normally
    // get its dialog from PageWindow.
    SetNBPage(client, notify);
    const HWND owner = owner_;
    if (owner == 0 || notify.ulPageIdNew == notify.ulPageIdCur)
        return;
    const int left = IndexOfPageId(notify.ulPageIdCur);
    const int entered = IndexOfPageId(notify.ulPageIdNew);
    // Both pages have to be known, so the first selection, which leaves no page, is not announced.
    // The indexes count from 0: going from the third page to the fifth sends 2 and 4. Posting
    // keeps this thread from waiting for the owner.
    if (left >= 0 && entered >= 0)
        WinPostMsg(owner, ids::kMsgPageChanged, MPFROMLONG(index_),
                   MPFROM2SHORT(static_cast<USHORT>(left), static_cast<USHORT>(entered)));
}

void NoteBook::SetNBPage(HWND client, const PAGESELECTNOTIFY& notify)
{
    const int index = IndexOfPageId(notify.ulPageIdNew);
    if (index < 0)
        return;
    const PageDescriptor& page = *pages_[static_cast<std::size_t>(index)];
    const HWND control = WinWindowFromID(client, ids::kNotebookControl);
    // Moves on in the direction the user was going. Coming from slot 0 to a skipped slot 1, the
    // next page is taken; coming back from slot 2, a next page equal to the one just left means
    // the previous one is asked for instead. The turn raises a selection of its own, which loads
    // that page, so nothing is loaded here. With 0, no further page, the notebook stays where it
    // is.
    if (page.skip != 0) {
        MRESULT next = WinSendMsg(control, BKM_QUERYPAGEID, notify.ulPageIdNew, MPFROM2SHORT(BKA_NEXT, BKA_MINOR));
        if (next == notify.ulPageIdCur)
            next = WinSendMsg(control, BKM_QUERYPAGEID, notify.ulPageIdNew, MPFROM2SHORT(BKA_PREV, BKA_MAJOR));
        if (next == kInvalidPage)
            ReportError(notebook_messages::kSkipInvalid);
        else if (next != 0)
            if (const MRESULT turned = WinSendMsg(control, BKM_TURNTOPAGE, next, 0); turned == 0)
                ReportError(notebook_messages::kSkipTurn, Code(turned));
        return;
    }
    // The control remembers each page's dialog, and 0 means none yet. A dialog is therefore loaded
    // once and keeps its contents when the user leaves the page and returns.
    MRESULT window = WinSendMsg(control, BKM_QUERYPAGEWINDOWHWND, notify.ulPageIdNew, 0);
    if (window == kInvalidPage) {
        ReportError(notebook_messages::kPageWindowInvalid);
        return;
    }
    if (window == 0) {
        window = LoadAndAssociate(client, page, notify.ulPageIdNew);
        // After a failed load this stores 0 and the control has no window either, so the next turn
        // to the page tries again.
        page_windows_[static_cast<std::size_t>(index)] = static_cast<HWND>(window);
    }
    if (window == 0)
        return;
    // A page without the named control (or one that destroyed it) keeps the focus where it is.
    if (const HWND focus = WinWindowFromID(static_cast<HWND>(window), page.focus_id); focus != 0)
        if (const BOOL focused = WinSetFocus(HWND_DESKTOP, focus); !focused)
            ReportError(notebook_messages::kSetFocus, Code(focused));
}

// Loads the page's dialog and hands it to the control. The page's WM_INITDLG runs inside
// WinLoadDlg, before the handle is stored, so PageWindow still answers 0 for this page at that
// point.
HWND NoteBook::LoadAndAssociate(HWND client, const PageDescriptor& page, ULONG page_id)
{
    const HWND dialog = WinLoadDlg(client, client, page.procedure, 0, page.dialog_id, page.creation_parameter);
    if (dialog == 0) {
        ReportError(notebook_messages::kLoadDialog, Code(dialog));
        return 0;
    }
    const HWND control = WinWindowFromID(client, ids::kNotebookControl);
    if (const MRESULT set = WinSendMsg(control, BKM_SETPAGEWINDOWHWND, page_id, dialog); set == 0) {
        // No slot records the dialog yet, so it has to be destroyed here; otherwise it would stay
        // behind as a child of the client, and the next turn would load a second one.
        WinDestroyWindow(dialog);
        ReportError(notebook_messages::kSetPageWindow, Code(set));
        return 0;
    }
    return dialog;
}
