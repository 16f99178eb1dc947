// Threads with small numeric ids, the wait for their end, sleeping and the process-wide critical section.
#include "platform/os2/threads.h"

#include <cassert>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Runs each new thread detached and tracks its end through a small record shared by the table and
// the thread, so waiting uses a condition variable instead of a join. The table's mutex guards ids
// and entries, each record's mutex guards its ended flag, and where both are held the table's is
// taken first. Sleeping and the critical section work apart from the table, with per-thread state
// for the sleep hook and the nesting depth.
constexpr TID kMainThreadId = 1;
// Ended threads nobody waited for are dropped from the table once it grows past this.
constexpr std::size_t kPruneThreshold = 64;

struct ThreadRecord {
    std::mutex mutex;
    std::condition_variable ended_signal;
    bool ended = false;
};

struct ThreadTable {
    std::mutex mutex;
    std::map<TID, std::shared_ptr<ThreadRecord>> threads;
    TID next_id = kMainThreadId + 1;
};

ThreadTable& Table()
{
    static auto* table = new ThreadTable; // never destroyed: detached threads may outlive exit
    return *table;
}

// Threads not started by DosCreateThread keep this default, so they too report id 1.
thread_local TID current_thread_id = kMainThreadId;

// Does nothing below 64 entries and keeps running threads however many there are. A dropped id is
// afterwards unknown to DosWaitThread.
void PruneEndedThreads(ThreadTable& table)
{
    if (table.threads.size() < kPruneThreshold)
        return;
    for (auto it = table.threads.begin(); it != table.threads.end();) {
        bool ended = false;
        {
            std::lock_guard record_lock(it->second->mutex);
            ended = it->second->ended;
        }
        // Erased only once its lock is released: the table may hold the last reference.
        it = ended ? table.threads.erase(it) : std::next(it);
    }
}

TID NextFreeId(ThreadTable& table)
{
    // After the counter wraps, this skips 0, the main thread's id and ids still in the table.
    while (table.next_id <= kMainThreadId || table.threads.count(table.next_id))
        ++table.next_id;
    return table.next_id++;
}

} // namespace

APIRET DosCreateThread(TID* tid, PFNTHREAD procedure, std::uintptr_t argument, ULONG, ULONG)
{
    if (!tid || !procedure)
        return ERROR_INVALID_PARAMETER;
    auto& table = Table();
    auto record = std::make_shared<ThreadRecord>();
    std::lock_guard table_lock(table.mutex);
    PruneEndedThreads(table);
    const TID id = NextFreeId(table);
    table.threads.emplace(id, record);
    *tid = id;
    try {
        // The lambda holds its own reference to the record, so signalling the end works even if
        // the table entry has gone. The id is stored in *tid before the thread starts.
        std::thread([record, id, procedure, argument] {
            current_thread_id = id;
            procedure(argument);
            std::lock_guard lock(record->mutex);
            record->ended = true;
            record->ended_signal.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        table.threads.erase(id);
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    return NO_ERROR;
}

APIRET DosWaitThread(TID* tid, ULONG option)
{
    if (!tid || (option != DCWW_WAIT && option != DCWW_NOWAIT))
        return ERROR_INVALID_PARAMETER;
    auto& table = Table();
    std::shared_ptr<ThreadRecord> record;
    {
        std::lock_guard table_lock(table.mutex);
        const auto found = table.threads.find(*tid);
        // A thread waiting for itself would never wake. The main thread has no entry, so waiting
        // for id 1 fails here too.
        if (found == table.threads.end() || *tid == current_thread_id)
            return ERROR_INVALID_THREADID;
        // This reference keeps the record alive if another waiter or a prune erases the entry, and
        // lets the wait run without blocking the whole table.
        record = found->second;
    }
    {
        std::unique_lock lock(record->mutex);
        if (option == DCWW_NOWAIT && !record->ended)
            return ERROR_THREAD_NOT_TERMINATED;
        record->ended_signal.wait(lock, [&] { return record->ended; });
    }
    std::lock_guard table_lock(table.mutex);
    // A completed wait uses up the id: waiting for it again gives ERROR_INVALID_THREADID.
    table.threads.erase(*tid);
    return NO_ERROR;
}

TID DosQueryThreadId() { return current_thread_id; }

namespace {
thread_local SleepHook t_sleep_hook = nullptr;
}

void SetThreadSleepHook(SleepHook hook) { t_sleep_hook = hook; }

// A hook replaces the real sleep on its own thread; a sleep of 0 only yields, hook or not.
APIRET DosSleep(ULONG milliseconds)
{
    if (t_sleep_hook && milliseconds > 0)
        t_sleep_hook(milliseconds);
    else if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return NO_ERROR;
}

namespace {

// Recursive, so one thread may nest entries. It holds back only threads that enter it too; others
// keep running.
std::recursive_mutex& CriticalSection()
{
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

// Counts this thread's open entries, because unlocking a mutex the thread does not own is
// undefined behaviour.
thread_local ULONG critical_section_depth = 0;

} // namespace

APIRET DosEnterCritSec()
{
    CriticalSection().lock();
    ++critical_section_depth;
    return NO_ERROR;
}

APIRET DosExitCritSec()
{
    if (critical_section_depth == 0)
        return ERROR_CRITSEC_UNDERFLOW;
    --critical_section_depth;
    CriticalSection().unlock();
    return NO_ERROR;
}

CritSecHold::CritSecHold() { DosEnterCritSec(); }

CritSecHold::~CritSecHold()
{
    // Without assertions rc would be unused, hence the attribute.
    [[maybe_unused]] const APIRET rc = DosExitCritSec();
    assert(rc == NO_ERROR);
}
