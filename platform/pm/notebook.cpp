// The notebook control: pages with tabs, status lines and page windows; turning a page tells the
// owner with WM_CONTROL BKN_PAGESELECTED.
#include "platform/pm/controls_internal.h"

#include <algorithm>

namespace pm {

namespace {

// All 32 low bits set, without sign extension into a wider MRESULT. It differs from 0, which the
// queries use for "no matching page" or "no window set".
constexpr MRESULT kBookError = static_cast<MRESULT>(static_cast<std::uint32_t>(-1));

// The pointer goes straight into c.pages, so inserting or erasing a page makes it stale; use it
// only under the model lock and drop it before the vector changes.
NotebookPage* PageOf(ControlState& c, ULONG id)
{
    auto it = std::find_if(c.pages.begin(), c.pages.end(), [&](const NotebookPage& p) { return p.id == id; });
    return it == c.pages.end() ? nullptr : &*it;
}

// Signed, so that -1 can mean "not found" and callers can step below index 0 without wrapping
// round.
std::ptrdiff_t IndexOf(const ControlState& c, ULONG id)
{
    auto it = std::find_if(c.pages.begin(), c.pages.end(), [&](const NotebookPage& p) { return p.id == id; });
    return it == c.pages.end() ? -1 : it - c.pages.begin();
}

// Returns the new page's id, or 0 when BKA_NEXT or BKA_PREV names an unknown page. An order other
// than those and BKA_FIRST appends. With pages 1, 2, 3, BKA_NEXT relative to 2 gives base 1 and at
// 2, so the new page 4 lands as 1, 2, 4, 3; BKA_PREV would give 1, 4, 2, 3. The first page
// inserted becomes the top page without a BKN_PAGESELECTED.
MRESULT Insert(Window& w, ULONG relative_to, USHORT style, USHORT order)
{
    ControlState& c = w.control;
    std::ptrdiff_t at = static_cast<std::ptrdiff_t>(c.pages.size());
    if (order == BKA_FIRST)
        at = 0;
    else if (order == BKA_NEXT || order == BKA_PREV) {
        const std::ptrdiff_t base = IndexOf(c, relative_to);
        if (base < 0)
            return 0;
        at = order == BKA_NEXT ? base + 1 : base;
    }
    NotebookPage page;
    // Counted up from 1 and not handed back on deletion, so 0 stays free to mean "no page".
    page.id = c.next_page_id++;
    page.style = style;
    c.pages.insert(c.pages.begin() + at, page);
    if (!c.top_page)
        c.top_page = page.id;
    return page.id;
}

// BKM_QUERYPAGEID: first, last, next or previous page, optionally only major or minor ones.
MRESULT QueryPageId(const ControlState& c, ULONG from, USHORT how, USHORT kind)
{
    // One shared style bit is enough; kind 0 accepts every page.
    auto matches = [&](const NotebookPage& p) { return kind == 0 || (p.style & kind) != 0; };
    const auto n = static_cast<std::ptrdiff_t>(c.pages.size());
    if (how == BKA_TOP)
        return c.top_page;
    if (how == BKA_FIRST || how == BKA_LAST) {
        // One loop serves both ends: with three pages BKA_LAST visits indexes 2, 1, 0.
        for (std::ptrdiff_t k = 0; k < n; ++k) {
            const auto& p = c.pages[static_cast<std::size_t>(how == BKA_FIRST ? k : n - 1 - k)];
            if (matches(p))
                return p.id;
        }
        return 0;
    }
    const std::ptrdiff_t base = IndexOf(c, from);
    // An unknown starting page is an error, whereas a known one with no match beyond it ends in 0.
    if (base < 0)
        return kBookError;
    const std::ptrdiff_t step = how == BKA_PREV ? -1 : 1;
    // The starting page itself is not a candidate. BKA_PREV from index 0 starts at k = -1 and the
    // loop does not run.
    for (std::ptrdiff_t k = base + step; k >= 0 && k < n; k += step)
        if (matches(c.pages[static_cast<std::size_t>(k)]))
            return c.pages[static_cast<std::size_t>(k)].id;
    return 0;
}

// Changes the top page under the model lock, then tells presenter and owner after releasing it:
// the owner may belong to another thread that needs that lock to answer, and its procedure may
// call back into the notebook.
MRESULT Turn(HWND hwnd, ULONG page_id)
{
    // Lives on this stack, so the owner may read it only while handling the message; this
    // notification has to be sent, not posted.
    PAGESELECTNOTIFY notify;
    HWND owner = 0;
    ULONG id = 0;
    const bool found = WithWindow(hwnd, false, [&](Window& w) {
        if (!PageOf(w.control, page_id))
            return false;
        // Built before top_page is overwritten, as it carries both ids: turning from 1 to 3
        // reports 1 and 3. Turning to the page already on top still notifies, with equal ids.
        notify = PAGESELECTNOTIFY{hwnd, w.control.top_page, page_id};
        w.control.top_page = page_id;
        owner = w.owner;
        id = w.id;
        return true;
    });
    if (!found)
        return 0;
    NotifyPresenter(hwnd);
    if (owner)
        WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(static_cast<USHORT>(id), BKN_PAGESELECTED), MPFROMP(&notify));
    return 1;
}

} // namespace

MRESULT NotebookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    const auto page_id = static_cast<ULONG>(mp1);
    MRESULT result = 0;
    // Cases that only read clear this, so the presenter is not made to re-read the window for a
    // query.
    bool changed = true;
    switch (msg) {
    case BKM_INSERTPAGE:
        result = WithWindow(hwnd, MRESULT{0},
                            [&](Window& w) { return Insert(w, page_id, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)); });
        break;
    case BKM_DELETEPAGE:
        result = WithWindow(hwnd, MRESULT{0}, [&](Window& w) {
            ControlState& c = w.control;
            if (SHORT1FROMMP(mp2) == BKA_ALL)
                c.pages.clear();
            else if (std::erase_if(c.pages, [&](const NotebookPage& p) { return p.id == page_id; }) == 0)
                return MRESULT{0};
            // When the top page went, the first remaining one takes over, without a
            // BKN_PAGESELECTED. With none left, 0 lets the next Insert choose the top page again.
            if (!PageOf(c, c.top_page))
                c.top_page = c.pages.empty() ? 0 : c.pages.front().id;
            return MRESULT{1};
        });
        break;
    case BKM_QUERYPAGEID:
        changed = false;
        result = WithWindow(hwnd, MRESULT{0}, [&](Window& w) {
            return QueryPageId(w.control, page_id, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        });
        break;
    case BKM_QUERYPAGECOUNT:
        changed = false;
        result = WithWindow(hwnd, MRESULT{0}, [](Window& w) { return MRESULT{w.control.pages.size()}; });
        break;
    case BKM_QUERYTOPPAGEID:
        changed = false;
        result = WithWindow(hwnd, MRESULT{0}, [](Window& w) { return MRESULT{w.control.top_page}; });
        break;
    case BKM_SETPAGEWINDOWHWND:
    case BKM_SETTABTEXT:
    case BKM_SETSTATUSLINETEXT:
        result = WithWindow(hwnd, MRESULT{0}, [&](Window& w) {
            NotebookPage* page = PageOf(w.control, page_id);
            if (!page)
                return MRESULT{0};
            if (msg == BKM_SETPAGEWINDOWHWND)
                page->window = static_cast<HWND>(mp2);
            else {
                // Assigning to the std::string copies the text, so the caller keeps its buffer;
                // null clears the text.
                const char* text = PVOIDFROMMP<const char>(mp2);
                (msg == BKM_SETTABTEXT ? page->tab_text : page->status_text) = text ? text : "";
            }
            return MRESULT{1};
        });
        break;
    case BKM_QUERYPAGEWINDOWHWND:
        changed = false;
        // A page without a window answers 0, so an unknown page or window needs the separate error
        // value.
        result = WithWindow(hwnd, kBookError, [&](Window& w) {
            NotebookPage* page = PageOf(w.control, page_id);
            return page ? MRESULT{page->window} : kBookError;
        });
        break;
    case BKM_QUERYTABTEXT:
        changed = false;
        result = WithWindow(hwnd, MRESULT{0}, [&](Window& w) {
            NotebookPage* page = PageOf(w.control, page_id);
            return page ? MRESULT{page->tab_text.size()} : MRESULT{0};
        });
        break;
    case BKM_SETDIMENSIONS:
        result = WithWindow(hwnd, MRESULT{0}, [&](Window& w) {
            ControlState& c = w.control;
            // Here mp1 holds sizes, not a page id: width in the low half, height in the high half.
            const LONG cx = SHORT1FROMMP(mp1), cy = SHORT2FROMMP(mp1);
            if (SHORT1FROMMP(mp2) == BKA_MAJORTAB)
                c.major_tab_width = cx, c.major_tab_height = cy;
            else if (SHORT1FROMMP(mp2) == BKA_MINORTAB)
                c.minor_tab_width = cx, c.minor_tab_height = cy;
            return MRESULT{1};
        });
        break;
    case BKM_SETNOTEBOOKCOLORS:
        result = 1;
        changed = false;
        break;
    // Returns directly because Turn notifies the presenter itself, ahead of the owner; breaking
    // out would notify it twice.
    case BKM_TURNTOPAGE:
    case kUserTurnPage: return Turn(hwnd, page_id);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    // Each WithWindow call above has already released the model lock by now, as NotifyPresenter
    // requires.
    if (changed)
        NotifyPresenter(hwnd);
    return result;
}

} // namespace pm
