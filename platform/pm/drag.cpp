// Drag and drop of files: a DRAGINFO with "Plain Text" items whose names are held as string handles.
#include "platform/pm/controls_internal.h"
#include "platform/pm/file_dialog.h"
#include "platform/pm/testing.h"

#include <cstring>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Brings a file to a target window as a question first and a drop second. PostDrag parks the path
// under a drag id and posts kUserDragOver; ServeDragOver, run for that message, collects the path,
// calls the target with DM_DRAGOVER and records its answer. It posts DM_DROP only if a drop was
// asked for and the answer was DOR_DROP. The target reads the DRAGINFO through the Drg calls and
// must free the dropped one.
constexpr const char* kPlainText = "Plain Text";

// A DRAGINFO followed by its items and the strings the handles name; freed by DrgFreeDraginfo.
struct DragBlock {
    // Its address is the key in g_drags. The block lives on the heap behind a unique_ptr, so
    // moving that pointer into the map leaves the address unchanged.
    DRAGINFO info;
    std::vector<DRAGITEM> items;
    std::vector<HSTR> strings; // the string handles this drag made
    bool accessed = false;
};

// Guards all the maps and counters below. It is not recursive, so it must be released before a
// window procedure runs, because the Drg calls made there lock it.
std::mutex g_drag_mutex;
std::map<const DRAGINFO*, std::unique_ptr<DragBlock>> g_drags;
std::map<HSTR, std::string> g_strings;
// Starts at 1, so the 0 that a DRAGITEM field holds by default names no string.
HSTR g_next_string = 1;
// Files on their way to a target's DM_DRAGOVER, by drag id; and each target's last answer.
std::map<ULONG, std::string> g_pending;
ULONG g_next_drag = 1;
std::map<HWND, USHORT> g_answers;

HSTR MakeString(DragBlock& block, const std::string& text) // g_drag_mutex held
{
    const HSTR handle = g_next_string++;
    g_strings[handle] = text;
    block.strings.push_back(handle);
    return handle;
}

// Compares addresses without reading through `info`, so null or an already freed DRAGINFO simply
// yields nullptr. g_drag_mutex must be held.
DragBlock* BlockOf(const DRAGINFO* info)
{
    auto it = g_drags.find(info);
    return it == g_drags.end() ? nullptr : it->second.get();
}

const std::string* StringOf(HSTR handle)
{
    auto it = g_strings.find(handle);
    return it == g_strings.end() ? nullptr : &it->second;
}

// A DRAGINFO of one "Plain Text" item naming the file; freed by DrgFreeDraginfo.
DRAGINFO* MakeDragInfo(const std::string& cp850_path)
{
    auto block = std::make_unique<DragBlock>();
    const auto slash = cp850_path.find_last_of('/');
    // The folder keeps its slash: "/data/a.bpr" splits into "/data/" and "a.bpr", while a bare
    // "a.bpr" gets the folder "./".
    const std::string folder = slash == std::string::npos ? std::string("./") : cp850_path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? cp850_path : cp850_path.substr(slash + 1);
    DRAGINFO* info = &block->info;
    std::lock_guard lock(g_drag_mutex);
    DRAGITEM item;
    item.hstrType = MakeString(*block, kPlainText);
    item.hstrContainerName = MakeString(*block, folder);
    item.hstrSourceName = MakeString(*block, name);
    item.hstrTargetName = item.hstrSourceName;
    block->items.push_back(item);
    block->info.cditem = 1;
    block->info.usOperation = DO_COPY;
    g_drags[info] = std::move(block);
    return info;
}

void PostDrag(HWND hwnd, const std::string& cp850_path, bool drop)
{
    ULONG id = 0;
    {
        std::lock_guard lock(g_drag_mutex);
        id = g_next_drag++;
        g_pending[id] = cp850_path;
        // Forgets the previous answer, so LastDragAnswer gives nullopt until the target has
        // answered this drag.
        g_answers.erase(hwnd);
    }
    if (!WinPostMsg(hwnd, pm::kUserDragOver, id, drop ? 1 : 0)) {
        std::lock_guard lock(g_drag_mutex);
        g_pending.erase(id);
    }
}

} // namespace

namespace pm {

void DragOver(HWND hwnd, const std::string& cp850_path) { PostDrag(hwnd, cp850_path, false); }

void DropFile(HWND hwnd, const std::string& cp850_path) { PostDrag(hwnd, cp850_path, true); }

std::optional<USHORT> LastDragAnswer(HWND target)
{
    std::lock_guard lock(g_drag_mutex);
    auto it = g_answers.find(target);
    return it == g_answers.end() ? std::nullopt : std::optional<USHORT>(it->second);
}

void ServeDragOver(HWND target, ULONG drag_id, bool drop)
{
    std::string path;
    {
        std::lock_guard lock(g_drag_mutex);
        auto it = g_pending.find(drag_id);
        if (it == g_pending.end())
            return;
        path = std::move(it->second);
        g_pending.erase(it);
    }
    DRAGINFO* over = MakeDragInfo(path);
    // Called without the lock, since the target's handler needs it to read the items.
    const USHORT answer = SHORT1FROMMP(CallWindowProc(target, DM_DRAGOVER, MPFROMP(over), 0));
    DrgFreeDraginfo(over); // unless the target freed it already
    {
        std::lock_guard lock(g_drag_mutex);
        g_answers[target] = answer;
    }
    if (!drop || answer != DOR_DROP)
        return;
    // The first DRAGINFO is gone by now, so the drop gets its own. A successful post hands it to
    // the target; a failed one leaves it to be freed here.
    DRAGINFO* dropped = MakeDragInfo(path);
    if (!WinPostMsg(target, DM_DROP, MPFROMP(dropped), 0))
        DrgFreeDraginfo(dropped);
}

} // namespace pm

BOOL DrgAccessDraginfo(DRAGINFO* info)
{
    std::lock_guard lock(g_drag_mutex);
    DragBlock* block = BlockOf(info);
    if (!block)
        return FALSE;
    block->accessed = true;
    return TRUE;
}

DRAGITEM* DrgQueryDragitemPtr(DRAGINFO* info, ULONG index)
{
    std::lock_guard lock(g_drag_mutex);
    DragBlock* block = BlockOf(info);
    if (!block || index >= block->items.size())
        return nullptr;
    // Points into the block, so it is valid only until DrgFreeDraginfo.
    return &block->items[index];
}

ULONG DrgQueryStrName(HSTR name, ULONG buffer_size, char* buffer)
{
    std::lock_guard lock(g_drag_mutex);
    const std::string* text = StringOf(name);
    if (!text || !buffer || buffer_size == 0)
        return 0;
    // Cuts to fit and leaves room for the terminator: "song.bpr" with a buffer of 5 becomes "song"
    // and returns 4.
    const std::size_t n = std::min<std::size_t>(text->size(), buffer_size - 1);
    std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return static_cast<ULONG>(n);
}

BOOL DrgVerifyTrueType(const DRAGITEM* item, const char* type)
{
    if (!item || !type)
        return FALSE;
    std::lock_guard lock(g_drag_mutex);
    const std::string* text = StringOf(item->hstrType);
    return text && *text == type;
}

BOOL DrgFreeDraginfo(DRAGINFO* info)
{
    std::lock_guard lock(g_drag_mutex);
    DragBlock* block = BlockOf(info);
    if (!block)
        return FALSE;
    // Strings go first, because erasing the g_drags entry destroys the list of their handles.
    for (HSTR handle : block->strings)
        g_strings.erase(handle);
    g_drags.erase(info);
    return TRUE;
}
