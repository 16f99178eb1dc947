// The notebook table and the target lock.
#include "quendal/ui/notebooks/notebook_module.h"

#include "platform/os2/threads.h"
#include "quendal/ui/notebooks/notebook.h"

#include <array>
#include <atomic>

namespace notebook_module {

namespace {

constexpr int kLockTries = 44;
constexpr ULONG kLockRetryMs = 60;
constexpr ULONG kThreadRetryMs = 30;

// Written only inside the critical section; the window procedure reads the target while the
// busy flag it serves is held, which orders it after the write.
struct State {
    std::array<NoteBook*, MAX_NR_OF_NOTEBOOKS> table{};
    bool busy = false;
    int target = -1;
};

State& TheState()
{
    static State state;
    return state;
}

// Enters the critical section and takes the flag when it is free; leaves it in any case.
bool TryTake(int index)
{
    const CritSecHold held;
    State& s = TheState();
    const bool taken = !s.busy;
    if (taken) {
        s.busy = true;
        s.target = index;
    }
    return taken;
}

} // namespace

int Register(NoteBook* notebook)
{
    const CritSecHold held;
    int index = -1;
    auto& table = TheState().table;
    for (int k = 0; k < MAX_NR_OF_NOTEBOOKS && index < 0; ++k)
        if (table[static_cast<std::size_t>(k)] == nullptr) {
            table[static_cast<std::size_t>(k)] = notebook;
            index = k;
        }
    return index;
}

void Unregister(int index)
{
    if (index < 0 || index >= MAX_NR_OF_NOTEBOOKS)
        return;
    const CritSecHold held;
    TheState().table[static_cast<std::size_t>(index)] = nullptr;
}

NoteBook* At(int index)
{
    if (index < 0 || index >= MAX_NR_OF_NOTEBOOKS)
        return nullptr;
    const CritSecHold held;
    return TheState().table[static_cast<std::size_t>(index)];
}

NoteBook* OfClient(HWND client)
{
    if (client == 0)
        return nullptr;
    const CritSecHold held;
    NoteBook* found = nullptr;
    for (NoteBook* notebook : TheState().table)
        if (notebook != nullptr && notebook->Client() == client)
            found = notebook;
    return found;
}

bool EnterTargetLock(int index)
{
    for (int attempt = 0; attempt < kLockTries; ++attempt) {
        if (TryTake(index))
            return true;
        DosSleep(kLockRetryMs);
    }
    return false;
}

void WaitForTargetLock(int index)
{
    while (!TryTake(index))
        DosSleep(kThreadRetryMs);
}

void LeaveTargetLock()
{
    const CritSecHold held;
    TheState().busy = false;
}

int Target()
{
    const CritSecHold held;
    return TheState().target;
}

namespace {
std::atomic<bool> g_refuse_windows{false};
}

void RefuseWindowsForTesting(bool refuse) { g_refuse_windows = refuse; }

bool WindowsRefused() { return g_refuse_windows; }

} // namespace notebook_module
