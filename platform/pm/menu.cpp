// Menus and popup menus built from templates, their MM_ messages, accelerator tables and pointers.
#include "platform/pm/controls_internal.h"
#include "platform/pm/testing.h"

#include <algorithm>
#include <cstring>

namespace pm {

namespace {

// Keeps menu templates, accelerator tables and pointers in a registry by resource id, and builds
// menu windows from the templates, with the entries stored in the model. MenuProc reads and edits
// those entries and has the presenter told of the top-level menu after an edit message. Before a
// menu is shown, its owner gets WM_INITMENU so it can set up the items; a choice then reaches the
// owner as a posted WM_COMMAND. The registry has its own mutex, while menu entries and the current
// pointer belong to the model.
constexpr ULONG kCursorModePointer = 144;
constexpr ULONG kBusyPointerFirst = 303;
constexpr ULONG kBusyPointerSecond = 304;

struct Resources {
    std::mutex mutex;
    std::map<ULONG, std::vector<MenuTemplateItem>> menus;
    std::map<ULONG, std::vector<AccelEntry>> accels;
    std::map<ULONG, PointerImage> pointers;
    std::map<ULONG, PointerShape> shapes;
};

// Created on first use, so registrations made during static initialisation work in any order. It
// is not deleted, which keeps the images handed out by PointerImageOf alive until the process
// ends.
Resources& TheResources()
{
    static Resources* resources = [] {
        auto* made = new Resources;
        made->shapes = {{kCursorModePointer, PointerShape::Cross},
                        {kBusyPointerFirst, PointerShape::Wait},
                        {kBusyPointerSecond, PointerShape::Busy}};
        return made;
    }();
    return *resources;
}

// Pointer handles: resource id plus this base; system pointers below it.
constexpr HPOINTER kPointerBase = 0x10000;

// Calls itself for each submenu, making the menu above its parent and passing the same owner down.
// Returns 0 if the menu's own window cannot be created.
HWND BuildMenu(HWND parent, HWND owner, const std::vector<MenuTemplateItem>& items, ULONG id)
{
    HWND menu = CreateWindowWithProc(parent, WC_MENU, "", 0, 0, 0, 0, 0, owner, id, nullptr, nullptr);
    if (!menu)
        return 0;
    std::vector<MenuEntry> entries;
    for (const MenuTemplateItem& item : items) {
        MenuEntry entry{item.id, item.style, item.attribute, item.text, 0};
        // A submenu may be empty in the resource and filled at run time.
        if (!item.submenu.empty() || (item.style & MIS_SUBMENU) != 0) {
            // The submenu window takes the id of the item that opens it.
            entry.submenu = BuildMenu(menu, owner, item.submenu, item.id);
            entry.style |= MIS_SUBMENU;
        }
        entries.push_back(std::move(entry));
    }
    WithWindow(menu, 0, [&](Window& w) {
        w.control.menu = std::move(entries);
        return 0;
    });
    return menu;
}

// Finds item `id` in `menu` or, with `deep`, in its submenus; returns the menu that holds it.
// Model mutex held.
HWND FindItem(HWND menu, USHORT id, bool deep, MenuEntry** found)
{
    // What `found` receives points into this window's entry vector, so it must not be used after
    // the mutex is released or after an insert or erase there. It stays untouched when nothing
    // matches.
    Window* w = FindWindow(menu);
    if (!w)
        return 0;
    for (MenuEntry& entry : w->control.menu) {
        if (entry.id == id) {
            *found = &entry;
            return menu;
        }
    }
    // Submenus are searched only after the whole level, so an item directly in `menu` wins over
    // one with the same id further down.
    if (deep)
        for (MenuEntry& entry : w->control.menu)
            if (entry.submenu)
                if (HWND holder = FindItem(entry.submenu, id, true, found))
                    return holder;
    return 0;
}

// Runs `fn` on item (SHORT1 of mp1, submenus when SHORT2 is set) under the model lock.
template <typename F>
MRESULT OnItem(HWND menu, MPARAM mp1, F&& fn)
{
    // A missing item gives 0 without calling `fn`, so callbacks that report success return 1. `fn`
    // must not keep its reference, which is protected only during the call.
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    MenuEntry* entry = nullptr;
    if (!FindItem(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, &entry))
        return 0;
    return fn(*entry);
}

std::vector<HWND> MenuWindows(HWND menu)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    std::vector<HWND> all{menu};
    // Goes by index because the loop appends to the vector it walks, which can invalidate
    // iterators. Each submenu found is visited later in turn, so nesting of any depth is covered.
    for (std::size_t k = 0; k < all.size(); ++k)
        if (Window* w = FindWindow(all[k]))
            for (const MenuEntry& entry : w->control.menu)
                if (entry.submenu)
                    all.push_back(entry.submenu);
    return all;
}

void NotifyMenu(HWND menu)
{
    // The presenter rebuilds a menu from its top; tell it about the top-level menu.
    HWND top = menu;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        // Climbs while the parent is itself a menu, so it stops below the frame or other owner
        // window.
        for (Window* w = FindWindow(top); w && FindWindow(w->parent) && FindWindow(w->parent)->class_name == WC_MENU;
             w = FindWindow(w->parent))
            top = w->parent;
    }
    NotifyPresenter(top);
}

} // namespace

// Queries return straight from their case; edits leave the switch by break and reach NotifyMenu at
// the end, even when no item was found. A new editing message must use break too, or the presenter
// keeps showing the old items.
MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    MRESULT result = 0;
    switch (msg) {
    case MM_QUERYITEM:
        return OnItem(hwnd, mp1, [&](MenuEntry& e) {
            // With a null `mp2` this only tells whether the item exists.
            if (MENUITEM* out = PVOIDFROMMP<MENUITEM>(mp2)) {
                out->afStyle = e.style;
                out->afAttribute = e.attribute;
                out->id = e.id;
                out->hwndSubMenu = e.submenu;
            }
            return MRESULT{1};
        });
    case MM_QUERYITEMATTR:
        return OnItem(hwnd, mp1, [&](MenuEntry& e) { return static_cast<MRESULT>(e.attribute & SHORT1FROMMP(mp2)); });
    case MM_QUERYITEMTEXT:
        return OnItem(hwnd, mp1, [&](MenuEntry& e) {
            char* buffer = PVOIDFROMMP<char>(mp2);
            // SHORT2 of mp1 is both the buffer size and OnItem's submenu flag, so a non-zero size
            // also searches submenus. A size of 5 turns "~Open" into "~Ope" and returns 4.
            const std::size_t size = SHORT2FROMMP(mp1);
            if (!buffer || size == 0)
                return MRESULT{0};
            const std::size_t n = std::min(e.text.size(), size - 1);
            std::memcpy(buffer, e.text.data(), n);
            buffer[n] = '\0';
            return MRESULT{n};
        });
    case MM_QUERYITEMCOUNT:
        return WithWindow(hwnd, MRESULT{0}, [](Window& w) { return MRESULT{w.control.menu.size()}; });
    case MM_SETITEMTEXT:
        // Sets the submenu flag itself, so the text of a nested item changes whatever SHORT2 the
        // caller passed.
        result = OnItem(hwnd, MPFROM2SHORT(SHORT1FROMMP(mp1), TRUE), [&](MenuEntry& e) {
            const char* text = PVOIDFROMMP<const char>(mp2);
            e.text = text ? text : "";
            return MRESULT{1};
        });
        break;
    case MM_SETITEMATTR:
        result = OnItem(hwnd, mp1, [&](MenuEntry& e) {
            const USHORT mask = SHORT1FROMMP(mp2);
            // Only bits in the mask change: attribute 6 with mask 4 and value 0 becomes 2.
            e.attribute = static_cast<USHORT>((e.attribute & ~mask) | (SHORT2FROMMP(mp2) & mask));
            return MRESULT{1};
        });
        break;
    case MM_INSERTITEM: {
        const MENUITEM* item = PVOIDFROMMP<const MENUITEM>(mp1);
        const char* text = PVOIDFROMMP<const char>(mp2);
        if (!item)
            return MRFROMLONG(-1);
        result = WithWindow(hwnd, MRFROMLONG(-1), [&](Window& w) {
            auto& entries = w.control.menu;
            // A negative position or one past the end appends. With three entries, 0 to 3 are
            // taken as they are, while -1 and 7 both become 3; the result is the index used.
            const std::size_t at = (item->iPosition < 0 || static_cast<std::size_t>(item->iPosition) > entries.size())
                                       ? entries.size()
                                       : static_cast<std::size_t>(item->iPosition);
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at),
                           MenuEntry{item->id, item->afStyle, item->afAttribute, text ? text : "", item->hwndSubMenu});
            return MRFROMLONG(static_cast<LONG>(at));
        });
        break;
    }
    case MM_DELETEITEM: {
        Model& m = TheModel();
        // The lock ends with this case's block, before NotifyMenu takes the same mutex.
        std::lock_guard lock(m.mutex);
        MenuEntry* entry = nullptr;
        if (HWND holder = FindItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, &entry)) {
            auto& entries = FindWindow(holder)->control.menu;
            // Entries lie in one contiguous vector, so the pointer difference is the item's index.
            entries.erase(entries.begin() + (entry - entries.data()));
            result = 1;
        }
        break;
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    NotifyMenu(hwnd);
    return result;
}

void RegisterMenu(ULONG id, std::vector<MenuTemplateItem> items)
{
    Resources& r = TheResources();
    std::lock_guard lock(r.mutex);
    // Registering an id again replaces the template for later loads; menus already built keep
    // their own copy of the items.
    r.menus[id] = std::move(items);
}

std::map<ULONG, std::vector<MenuTemplateItem>> RegisteredMenus()
{
    Resources& r = TheResources();
    std::lock_guard lock(r.mutex);
    return r.menus;
}

void RegisterAccelTable(ULONG id, std::vector<AccelEntry> entries)
{
    Resources& r = TheResources();
    std::lock_guard lock(r.mutex);
    r.accels[id] = std::move(entries);
}

void RegisterPointer(ULONG id, PointerImage image)
{
    Resources& r = TheResources();
    std::lock_guard lock(r.mutex);
    // A repeated id assigns into the same map node, so a pointer from PointerImageOf stays valid
    // and then refers to the new image.
    r.pointers[id] = std::move(image);
}

void RegisterPointer(ULONG id, PointerShape shape)
{
    Resources& r = TheResources();
    std::lock_guard lock(r.mutex);
    r.shapes[id] = shape;
}

// System pointers are sorted out before the registry is asked. Handle 0x10090 is base plus 144 and
// gives Cross; an id with no registered shape counts as Picture, even if no image exists for it.
PointerShape PointerShapeOf(HPOINTER pointer)
{
    if (pointer == static_cast<HPOINTER>(SPTR_WAIT))
        return PointerShape::Wait;
    if (pointer < kPointerBase)
        return PointerShape::Arrow;
    Resources& r = TheResources();
    std::lock_guard lock(r.mutex);
    auto it = r.shapes.find(pointer - kPointerBase);
    return it == r.shapes.end() ? PointerShape::Picture : it->second;
}

const PointerImage* PointerImageOf(HPOINTER pointer)
{
    Resources& r = TheResources();
    std::lock_guard lock(r.mutex);
    if (pointer < kPointerBase)
        return nullptr;
    auto it = r.pointers.find(pointer - kPointerBase);
    return it == r.pointers.end() ? nullptr : &it->second; // entries are never removed
}

// Returns the command of the first matching entry, or 0 for none, so a command of 0 cannot be told
// from no match.
USHORT TranslateAccel(ULONG table_id, USHORT key_flags, USHORT character, USHORT virtual_key)
{
    Resources& r = TheResources();
    std::lock_guard lock(r.mutex);
    auto it = r.accels.find(table_id);
    if (it == r.accels.end())
        return 0;
    const USHORT shifts = key_flags & (KC_SHIFT | KC_CTRL | KC_ALT);
    for (const AccelEntry& e : it->second) {
        // Shift states must match exactly: an entry with AF_CONTROL alone does not fire for
        // Ctrl+Shift. The AF_ and KC_ bits are compared as numbers, so their values must agree.
        const USHORT wanted = e.flags & (AF_SHIFT | AF_CONTROL | AF_ALT);
        if (wanted != shifts)
            continue;
        if ((e.flags & AF_VIRTUALKEY) && (key_flags & KC_VIRTUALKEY) && e.key == virtual_key)
            return e.command;
        if ((e.flags & AF_CHAR) && (key_flags & KC_CHAR) && e.key == character)
            return e.command;
    }
    return 0;
}

void ChooseMenuItem(HWND menu, USHORT id)
{
    // A missing id, a disabled item and an item that opens a submenu all give false, and the
    // choice is ignored.
    const bool enabled = OnItem(menu, MPFROM2SHORT(id, TRUE), [](MenuEntry& e) {
                             return MRESULT{(e.attribute & MIA_DISABLED) == 0 && !(e.style & MIS_SUBMENU)};
                         }) != 0;
    const HWND owner = WithWindow(menu, HWND{0}, [](Window& w) { return w.owner; });
    if (!enabled || !owner)
        return;
    // Choosing closes a popup; a frame's menu bar stays.
    if (WinMenuOfFrame(WinQueryWindow(menu, QW_PARENT)) != menu)
        WithWindow(menu, 0, [](Window& w) {
            w.visible = false;
            return 0;
        });
    // Posted, so the caller does not wait for the command to run.
    WinPostMsg(owner, WM_COMMAND, id, MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

// Travels as a message so that ServeOpenMenu runs on the menu's own thread.
void OpenSubmenu(HWND menu, USHORT id) { WinPostMsg(menu, kUserOpenMenu, id, 0); }

namespace {

struct MenuItemTarget {
    HWND owner = 0;
    HWND submenu = 0;
};

MenuItemTarget TargetOf(HWND menu, USHORT id)
{
    MenuItemTarget target;
    OnItem(menu, MPFROM2SHORT(id, TRUE), [&](MenuEntry& e) {
        target.submenu = e.submenu;
        return MRESULT{1};
    });
    target.owner = WithWindow(menu, HWND{0}, [](Window& w) { return w.owner; });
    return target;
}

} // namespace

void ServeOpenMenu(HWND menu, USHORT id)
{
    const MenuItemTarget target = TargetOf(menu, id);
    // Sent, not posted: the owner must finish changing the items before the presenter opens them.
    if (target.owner)
        WinSendMsg(target.owner, WM_INITMENU, id, MPFROMLONG(static_cast<LONG>(target.submenu)));
    if (Presenter* presenter = CurrentPresenter())
        presenter->OpenMenu(menu, id);
}

// Only tells the owner, without waiting for it and without opening anything, unlike ServeOpenMenu.
void PostInitMenu(HWND menu, USHORT id)
{
    const MenuItemTarget target = TargetOf(menu, id);
    if (target.owner)
        WinPostMsg(target.owner, WM_INITMENU, id, MPFROMLONG(static_cast<LONG>(target.submenu)));
}

} // namespace pm

using namespace pm;

HWND WinLoadMenu(HWND owner, ULONG, ULONG id)
{
    std::vector<MenuTemplateItem> items;
    {
        Resources& r = TheResources();
        std::lock_guard lock(r.mutex);
        auto it = r.menus.find(id);
        if (it == r.menus.end())
            return 0;
        // Copied so that the registry mutex is not held while BuildMenu creates windows.
        items = it->second;
    }
    return BuildMenu(owner, owner, items, id);
}

BOOL WinPopupMenu(HWND, HWND owner, HWND menu, LONG x, LONG y, LONG, ULONG)
{
    if (!WinIsWindow(0, menu))
        return FALSE;
    for (HWND part : MenuWindows(menu)) // the menu and its submenus answer to the owner
        WithWindow(part, 0, [&](Window& w) {
            w.owner = owner;
            return 0;
        });
    // The owner sets the items up before the menu shows.
    const USHORT id = static_cast<USHORT>(WinQueryWindowId(menu));
    // The owner's handler may destroy the menu, so the window is looked up again afterwards and
    // the call can still return FALSE.
    WinSendMsg(owner, WM_INITMENU, id, MPFROMLONG(static_cast<LONG>(menu)));
    // Shown from here on with the items the owner set up: before this, nothing can be chosen.
    if (!WithWindow(menu, false, [](Window& w) { return w.visible = true; }))
        return FALSE;
    if (Presenter* presenter = CurrentPresenter())
        presenter->ShowPopup(menu, x, y);
    return TRUE;
}

HWND WinMenuOfFrame(HWND frame)
{
    return WithWindow(frame, HWND{0}, [](Window& w) { return w.menu; });
}

HPOINTER WinLoadPointer(HWND, ULONG, ULONG id)
{
    Resources& r = TheResources();
    std::lock_guard lock(r.mutex);
    // The handle is computed, not allocated: id 303 gives 0x1012F. WinDestroyPointer therefore has
    // nothing to free.
    return r.pointers.count(id) || r.shapes.count(id) ? kPointerBase + id : 0;
}

BOOL WinDestroyPointer(HPOINTER pointer) { return pointer != 0; }

HPOINTER WinQuerySysPointer(HWND, LONG id, BOOL)
{
    return (id == SPTR_ARROW || id == SPTR_WAIT) ? static_cast<HPOINTER>(id) : 0;
}

BOOL WinSetPointer(HWND, HPOINTER pointer)
{
    Presenter* presenter = nullptr;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        // While a lock runs, the request is dropped and not remembered for later, yet the caller
        // still gets TRUE.
        if (Clock::now() < m.pointer_locked_until)
            return TRUE;
        m.pointer = pointer;
        presenter = m.presenter;
    }
    if (presenter)
        presenter->PointerChanged(pointer);
    return TRUE;
}

BOOL WinLockPointerUpdate(HWND, HPOINTER pointer, ULONG timeout_ms)
{
    Presenter* presenter = nullptr;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        m.pointer = pointer;
        // Replaces any earlier lock. A timeout of 0 sets a deadline already reached, so the next
        // WinSetPointer goes through.
        m.pointer_locked_until = Clock::now() + std::chrono::milliseconds(timeout_ms);
        presenter = m.presenter;
    }
    if (presenter)
        presenter->PointerLocked(pointer, timeout_ms);
    return TRUE;
}

HPOINTER WinQueryPointer(HWND)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    // The last pointer accepted, which is not one that WinSetPointer dropped during a lock.
    return m.pointer;
}
