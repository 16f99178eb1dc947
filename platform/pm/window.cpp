// Windows and classes of the model: creation, destruction, text, position, words, owners.
#include "platform/pm/controls_internal.h"

#include <algorithm>
#include <cstring>

namespace pm {

namespace {

constexpr const char* kFrameClass = WC_FRAME;
constexpr LONG kMenuBarHeight = 22;

// The client fills the frame below its menu bar.
void FitClient(HWND frame)
{
    HWND client = 0;
    LONG cx = 0, cy = 0;
    {
        // The numbers are copied out under the lock and used after it, since WinSetWindowPos locks
        // the model itself and may send WM_SIZE to the client.
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        Window* f = FindWindow(frame);
        if (!f || !f->client)
            return;
        client = f->client;
        cx = f->cx;
        // The menu bar takes its strip only when the frame has a menu: a height of 300 then leaves
        // 278, and a height of 10 leaves 0 rather than a negative size.
        cy = std::max<LONG>(0, f->cy - (f->menu ? kMenuBarHeight : 0));
    }
    // PM counts y upwards from the bottom left corner, so (0, 0) leaves the free strip at the top
    // for the menu bar.
    WinSetWindowPos(client, 0, 0, 0, cx, cy, SWP_MOVE | SWP_SIZE);
}

// A frame passes its messages to its client, so that a program's client procedure sees the
// commands of its menu, the close request and the messages sent to the frame.
MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    HWND client = 0;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        if (Window* w = FindWindow(hwnd))
            client = w->client;
    }
    // The client does not get the frame's WM_SIZE. It hears its own from WinSetWindowPos in
    // FitClient, with the menu bar taken off, if its size has changed.
    if (msg == WM_SIZE) {
        FitClient(hwnd);
        return 0;
    }
    // Kept from the client: default handling there would resize the window it is called for, which
    // is the client and not the frame.
    if (msg == kUserResize)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // The client gets its own WM_CREATE and WM_DESTROY when it is created and destroyed; passing
    // on the frame's would run its set-up and clean-up twice.
    if (client && msg != WM_DESTROY && msg != WM_CREATE)
        return CallWindowProc(client, msg, mp1, mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

std::vector<HWND> ChildrenInOrder(Model& m, HWND parent)
{
    std::vector<HWND> children;
    for (auto& [handle, window] : m.windows)
        if (window->parent == parent)
            children.push_back(handle);
    std::sort(children.begin(), children.end()); // handles grow with creation
    return children;
}

Model& TheModel()
{
    // The initialiser runs once even when several threads arrive together. RegisterControlClasses
    // gets the new model as an argument, because a call to TheModel() before the initialiser ends
    // would enter it again.
    static Model* model = [] {
        auto* made = new Model; // never destroyed: threads may still post during exit
        RegisterControlClasses(*made);
        return made;
    }();
    return *model;
}

Window* FindWindow(HWND hwnd)
{
    // Takes no lock: the caller holds the model mutex, and the pointer is good only until it lets
    // go, as WinDestroyWindow in another thread may then erase the window.
    auto& windows = TheModel().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

MRESULT CallWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // Runs the procedure directly in the calling thread. The pointer is copied first and called
    // without the lock, because procedures call Win functions that take it. A window that has gone
    // answers 0.
    PFNWP proc = nullptr;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        if (Window* w = FindWindow(hwnd))
            proc = w->proc;
    }
    return proc ? proc(hwnd, msg, mp1, mp2) : 0;
}

Presenter* CurrentPresenter()
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    return m.presenter;
}

void NotifyPresenter(HWND hwnd)
{
    // Call this without the model mutex, which CurrentPresenter takes. With no presenter set,
    // changes stay in the model alone.
    if (Presenter* presenter = CurrentPresenter())
        presenter->WindowChanged(hwnd);
}

void SetPresenter(Presenter* presenter)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    m.presenter = presenter;
}

} // namespace pm

using namespace pm;

namespace {

// Changes a window's state under the model lock, then tells the presenter.
template <typename F>
BOOL ChangeWindow(HWND hwnd, F&& change)
{
    if (!WithWindow(hwnd, false, [&](Window& w) {
            change(w);
            return true;
        }))
        return FALSE;
    NotifyPresenter(hwnd);
    return TRUE;
}

} // namespace

BOOL WinRegisterClass(HAB, const char* class_name, PFNWP proc, ULONG class_style, ULONG data_bytes)
{
    if (!class_name || !proc)
        return FALSE;
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    // A second registration of a name replaces the first. Windows that exist keep their procedure,
    // which was copied into them at creation.
    m.classes[class_name] = WindowClass{class_name, proc, class_style, data_bytes};
    return TRUE;
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM)
{
    if (msg == WM_CLOSE)
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
    else if (msg == kUserResize)
        WinSetWindowPos(hwnd, 0, 0, 0, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), SWP_SIZE);
    return 0;
}

HWND WinCreateWindow(HWND parent, const char* class_name, const char* text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND, ULONG id, void* control_data, void*)
{
    return CreateWindowWithProc(parent, class_name, text, style, x, y, cx, cy, owner, id, nullptr, control_data);
}

HWND pm::CreateWindowWithProc(HWND parent, const char* class_name, const char* text, ULONG style, LONG x, LONG y,
                              LONG cx, LONG cy, HWND owner, ULONG id, PFNWP proc_override, void* control_data)
{
    // A window belongs to the thread that creates it, through that thread's queue, so a thread
    // without one gets 0. The shared pointer stored in the window keeps the queue alive as long as
    // the window.
    std::shared_ptr<Queue> q = CurrentQueue();
    if (!q || !class_name)
        return 0;
    HWND hwnd = 0;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        PFNWP proc = nullptr;
        ULONG data_bytes = 4;
        if (std::strcmp(class_name, kFrameClass) == 0) {
            proc = FrameProc;
        } else {
            auto it = m.classes.find(class_name);
            if (it == m.classes.end())
                return 0;
            proc = it->second.proc;
            data_bytes = std::max<ULONG>(it->second.data_bytes, 4);
        }
        auto window = std::make_unique<Window>();
        hwnd = m.next_handle++;
        window->handle = hwnd;
        window->class_name = class_name;
        window->proc = proc_override ? proc_override : proc;
        window->style = style;
        window->parent = parent;
        window->owner = owner;
        window->id = id;
        window->text = text ? text : "";
        window->x = x;
        window->y = y;
        window->cx = cx;
        window->cy = cy;
        window->visible = (style & WS_VISIBLE) != 0;
        window->enabled = (style & WS_DISABLED) == 0;
        // Rounds the bytes up to whole slots: with 8-byte pointers, 4 bytes give one slot and 12
        // give two, all zero. WordSlot adds more when a higher offset is used.
        window->words.assign((data_bytes + sizeof(std::uintptr_t) - 1) / sizeof(std::uintptr_t), 0);
        window->queue = q;
        // Entered before WM_CREATE goes out, so that the procedure can already use its handle; the
        // lock is released first, as that procedure may call back into the model.
        m.windows.emplace(hwnd, std::move(window));
    }
    // A window procedure refuses its creation by answering WM_CREATE with TRUE. A dialog's
    // procedure is not asked: its creation ends in WM_INITDLG.
    const MRESULT refused = CallWindowProc(hwnd, WM_CREATE, MPFROMP(control_data), 0);
    if (refused && !proc_override) {
        // A full destruction and not just an erase: it runs WM_DESTROY and removes children that
        // the procedure may have made before it refused.
        WinDestroyWindow(hwnd);
        return 0;
    }
    NotifyPresenter(hwnd);
    return hwnd;
}

HWND WinCreateStdWindow(HWND parent, ULONG frame_style, ULONG* frame_flags, const char* client_class, const char* title,
                        ULONG client_style, ULONG, ULONG id, HWND* client)
{
    // Created hidden, so that it does not show before its menu and client are in place;
    // WinShowWindow below applies the WS_VISIBLE asked for. Frame and client start at 0 by 0, and
    // FrameProc fits the client once the frame is given a size.
    HWND frame = WinCreateWindow(parent, kFrameClass, title, frame_style & ~WS_VISIBLE, 0, 0, 0, 0, 0, HWND_TOP, id,
                                 nullptr, nullptr);
    if (!frame)
        return 0;
    const ULONG flags = frame_flags ? *frame_flags : 0;
    HWND menu = (flags & FCF_MENU) ? WinLoadMenu(frame, 0, id) : 0;
    HWND client_window = 0;
    if (client_class && *client_class) {
        client_window = WinCreateWindow(frame, client_class, "", client_style | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP,
                                        0x8008, nullptr, nullptr);
        if (!client_window) {
            WinDestroyWindow(frame);
            return 0;
        }
    }
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        Window* f = FindWindow(frame);
        f->client = client_window;
        f->frame_flags = flags;
        f->resource_id = id;
        f->menu = menu;
        f->accel_table = (flags & FCF_ACCELTABLE) ? id : 0;
        if (Window* c = FindWindow(client_window))
            c->frame = frame;
    }
    if (client)
        *client = client_window;
    if (frame_style & WS_VISIBLE)
        WinShowWindow(frame, TRUE);
    NotifyPresenter(frame);
    return frame;
}

BOOL WinDestroyWindow(HWND hwnd)
{
    std::vector<HWND> children;
    std::shared_ptr<Queue> home;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        Window* w = FindWindow(hwnd);
        if (!w)
            return FALSE;
        children = ChildrenInOrder(m, hwnd);
        home = w->queue;
    }
    // WM_DESTROY runs in the window's own thread, where its procedure keeps its state; only a
    // window whose thread can no longer serve is destroyed here.
    if (home && home != CurrentQueue() && WinSendMsg(hwnd, kUserDestroy, 0, 0))
        return TRUE;
    // Children go first, so when a procedure gets WM_DESTROY the children listed above are already
    // gone.
    for (HWND child : children)
        WinDestroyWindow(child);
    // The window is still in the model here, so its procedure can read its text and words, for
    // instance to free what a word points to.
    CallWindowProc(hwnd, WM_DESTROY, 0, 0);
    Presenter* presenter = nullptr;
    std::shared_ptr<Queue> q;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        // Looked up again, because the procedure ran without the lock and may have destroyed the
        // window itself.
        Window* w = FindWindow(hwnd);
        if (!w)
            return FALSE;
        q = w->queue;
        // Owned windows are not destroyed, they only lose their owner. A frame that loses its
        // client goes back to handling its messages itself.
        for (auto& [handle, other] : m.windows) {
            if (other->owner == hwnd)
                other->owner = 0;
            if (other->client == hwnd)
                other->client = 0;
        }
        if (m.focus == hwnd)
            m.focus = 0;
        if (m.active == hwnd)
            m.active = 0;
        m.windows.erase(hwnd);
        presenter = m.presenter;
    }
    if (q) {
        // Pending timers and messages of the window go too, or the loop could serve them for a
        // handle that no longer exists. The queue's mutex is taken only after the model's is
        // released.
        std::lock_guard lock(q->mutex);
        std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd; });
        std::erase_if(q->posted, [&](const QMSG& msg) { return msg.hwnd == hwnd; });
    }
    if (presenter)
        presenter->WindowDestroyed(hwnd);
    return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    return FindWindow(hwnd) != nullptr;
}

HAB WinQueryAnchorBlock(HWND hwnd) { return WinIsWindow(0, hwnd) ? 1 : 0; }

HWND WinQueryWindow(HWND hwnd, LONG relation)
{
    return WithWindow(hwnd, HWND{0}, [&](Window& w) -> HWND {
        return relation == QW_PARENT ? w.parent : relation == QW_OWNER ? w.owner : 0;
    });
}

BOOL WinSetOwner(HWND hwnd, HWND owner)
{
    // The desktop counts as no owner and is stored as 0, so that a check such as the one in
    // PostControl finds nobody to tell.
    return ChangeWindow(hwnd, [&](Window& w) { w.owner = owner == HWND_DESKTOP ? 0 : owner; });
}

BOOL WinSetParent(HWND hwnd, HWND parent, BOOL)
{
    return ChangeWindow(hwnd, [&](Window& w) { w.parent = parent; });
}

HWND WinWindowFromID(HWND parent, ULONG id)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    for (auto& [handle, window] : m.windows)
        if (window->parent == parent && window->id == id)
            return handle;
    return 0;
}

ULONG WinQueryWindowId(HWND hwnd)
{
    return WithWindow(hwnd, ULONG{0}, [](Window& w) { return w.id; });
}

// Whatever the offset asked for, the answer is the id, cut to 16 bits.
USHORT WinQueryWindowUShort(HWND hwnd, LONG) { return static_cast<USHORT>(WinQueryWindowId(hwnd)); }

std::string WinQueryClassName(HWND hwnd)
{
    return WithWindow(hwnd, std::string(), [](Window& w) { return w.class_name; });
}

BOOL WinSetWindowText(HWND hwnd, const char* text)
{
    return ChangeWindow(hwnd, [&](Window& w) { w.text = text ? text : ""; });
}

std::string WinQueryWindowString(HWND hwnd)
{
    return WithWindow(hwnd, std::string(), [](Window& w) { return w.text; });
}

LONG WinQueryWindowText(HWND hwnd, LONG buffer_size, char* buffer)
{
    if (buffer_size <= 0 || !buffer)
        return 0;
    const std::string text = WinQueryWindowString(hwnd);
    // One byte is kept for the end mark: a size of 4 gives "Hel" of "Hello" and returns 3.
    const auto n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(buffer_size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

LONG WinQueryWindowTextLength(HWND hwnd) { return static_cast<LONG>(WinQueryWindowString(hwnd).size()); }

BOOL WinSetWindowPos(HWND hwnd, HWND behind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags)
{
    // A frame hears that it is minimised or restored before it changes.
    const bool minimize = (flags & SWP_MINIMIZE) != 0, restore = (flags & SWP_RESTORE) != 0;
    if (minimize || restore) {
        const std::optional<bool> was =
            WithWindow(hwnd, std::optional<bool>{}, [](Window& w) { return std::optional<bool>{w.minimized}; });
        if (!was)
            return FALSE;
        // Only a change is announced: restoring a window that is not minimised sends nothing. The
        // SWP may live on the stack because WinSendMsg returns after the message has been handled.
        if (*was != minimize) {
            SWP next;
            next.hwnd = hwnd;
            next.fl = minimize ? SWP_MINIMIZE : SWP_RESTORE;
            WinSendMsg(hwnd, WM_MINMAXFRAME, MPFROMP(&next), 0);
        }
    }
    bool resized = false;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        Window* w = FindWindow(hwnd);
        if (!w)
            return FALSE;
        if (flags & SWP_MOVE) {
            w->x = x;
            w->y = y;
        }
        // An equal size is no change, so setting 640 by 480 twice in a row sends WM_SIZE once.
        // This also ends the chain when a WM_SIZE handler sets the size the window already has.
        if ((flags & SWP_SIZE) && (w->cx != cx || w->cy != cy)) {
            w->cx = cx;
            w->cy = cy;
            resized = true;
        }
        if (flags & SWP_SHOW)
            w->visible = true;
        if (flags & SWP_HIDE)
            w->visible = false;
        if (flags & SWP_MINIMIZE)
            w->minimized = true;
        if (flags & SWP_RESTORE)
            w->minimized = false;
        if (flags & SWP_ACTIVATE) {
            m.active = hwnd;
            ++w->activate_requests;
        }
        if ((flags & SWP_ZORDER) && behind == HWND_TOP)
            ++w->raise_requests;
    }
    // Sent after the lock is released, as the procedure may call back into the model, and before
    // the presenter is told, so that a client fitted by WM_SIZE is in place by then. mp1 is 0 and
    // does not give the old size.
    if (resized)
        WinSendMsg(hwnd, WM_SIZE, 0, MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
    NotifyPresenter(hwnd);
    return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, SWP* swp)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    Window* w = FindWindow(hwnd);
    if (!w || !swp)
        return FALSE;
    *swp = SWP{};
    swp->x = w->x;
    swp->y = w->y;
    swp->cx = w->cx;
    swp->cy = w->cy;
    swp->hwnd = hwnd;
    swp->fl = (w->visible ? SWP_SHOW : SWP_HIDE) | (w->minimized ? SWP_MINIMIZE : 0);
    return TRUE;
}

// The zeros are not applied, because neither SWP_MOVE nor SWP_SIZE is given.
BOOL WinShowWindow(HWND hwnd, BOOL show) { return WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, show ? SWP_SHOW : SWP_HIDE); }

BOOL WinIsWindowVisible(HWND hwnd)
{
    return WithWindow(hwnd, BOOL{FALSE}, [](Window& w) -> BOOL { return w.visible; });
}

BOOL WinEnableWindow(HWND hwnd, BOOL enable)
{
    return ChangeWindow(hwnd, [&](Window& w) { w.enabled = enable != FALSE; });
}

BOOL WinIsWindowEnabled(HWND hwnd)
{
    return WithWindow(hwnd, BOOL{FALSE}, [](Window& w) -> BOOL { return w.enabled; });
}

BOOL WinSetFocus(HWND, HWND hwnd)
{
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        if (hwnd != HWND_DESKTOP && !FindWindow(hwnd))
            return FALSE;
        m.focus = hwnd;
    }
    NotifyPresenter(hwnd);
    return TRUE;
}

HWND WinQueryFocus(HWND)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    return m.focus;
}

HWND WinQueryActiveWindow(HWND)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    return m.active;
}

static std::uintptr_t* WordSlot(Window* w, LONG index)
{
    if (!w || index < 0)
        return nullptr;
    // Each 4-byte step has a whole uintptr_t to itself, so a 64-bit pointer at offset 0 does not
    // run into the word at offset 4; offset 8 is slot 2. An offset past the end adds zero slots,
    // even for a query. The caller holds the model mutex for as long as it uses the slot.
    const auto slot = static_cast<std::size_t>(index) / 4; // word offsets count in 4-byte steps
    if (slot >= w->words.size())
        w->words.resize(slot + 1, 0);
    return &w->words[slot];
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, void* pointer)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    std::uintptr_t* slot = WordSlot(FindWindow(hwnd), index);
    if (!slot)
        return FALSE;
    *slot = reinterpret_cast<std::uintptr_t>(pointer);
    return TRUE;
}

void* WinQueryWindowPtr(HWND hwnd, LONG index)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    std::uintptr_t* slot = WordSlot(FindWindow(hwnd), index);
    return slot ? reinterpret_cast<void*>(*slot) : nullptr;
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG value)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    std::uintptr_t* slot = WordSlot(FindWindow(hwnd), index);
    if (!slot)
        return FALSE;
    *slot = value;
    return TRUE;
}

ULONG WinQueryWindowULong(HWND hwnd, LONG index)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    std::uintptr_t* slot = WordSlot(FindWindow(hwnd), index);
    // The slot is the one WinQueryWindowPtr reads, but the cast keeps only the bits a ULONG holds,
    // so a stored pointer should be read back with WinQueryWindowPtr.
    return slot ? static_cast<ULONG>(*slot) : 0;
}
