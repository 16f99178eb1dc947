// Event semaphores, anonymous and named (\SEM32\NAME, shared between processes).
//
// Both kinds keep their state in an EventBlock guarded by a robust pthread mutex, so a process
// that dies while holding it cannot block the others. Named blocks live in POSIX shared memory.
#include "platform/os2/event_semaphores.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os2/object_names.h"
#include "platform/os2/posix_errors.h"
#include "platform/os2/process_leftovers.h"

namespace {

// Implements event semaphores as a post counter with a mutex and a condition variable, in private
// memory or in a named shared mapping. A process-wide table turns handles into shared_ptrs; calls
// on the counter take such a reference, drop the table lock and only then lock the block, so a
// long wait does not hold up other handles. Opening a name again in the same process returns the
// same handle with a higher open count, so each open needs its own close. Wakers are callbacks
// local to the process and run after a post made through it.
constexpr std::uint32_t kReadyMagic = 0x45564E54; // set last by the creator: the block is usable
// One budget for both waits in OpenNamedBlock: the time spent waiting for the size is no longer
// available for the ready mark.
constexpr auto kOpenSettleTime = std::chrono::milliseconds(1000);

struct EventBlock {
    pthread_mutex_t mutex;
    pthread_cond_t changed;
    std::uint32_t post_count; // 0 = reset
    std::atomic<std::uint32_t> ready;
    // Grows with every post, so a waiter also wakes for a post that a reset undid before it ran.
    std::uint32_t posts_ever;
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
// Every program of the system maps the same layout (glibc's x86-64 pthread types).
static_assert(sizeof(EventBlock) == 104);

// On failure neither the mutex nor the condition variable is left initialised, so the caller must
// not destroy them.
APIRET InitialiseBlock(EventBlock& block, bool shared, bool posted)
{
    const int scope = shared ? PTHREAD_PROCESS_SHARED : PTHREAD_PROCESS_PRIVATE;
    pthread_mutexattr_t mutex_attributes;
    pthread_mutexattr_init(&mutex_attributes);
    pthread_mutexattr_setpshared(&mutex_attributes, scope);
    pthread_mutexattr_setrobust(&mutex_attributes, PTHREAD_MUTEX_ROBUST);
    const int mutex_error = pthread_mutex_init(&block.mutex, &mutex_attributes);
    pthread_mutexattr_destroy(&mutex_attributes);
    if (mutex_error)
        return ApiretFromErrno(mutex_error);

    pthread_condattr_t cond_attributes;
    pthread_condattr_init(&cond_attributes);
    pthread_condattr_setpshared(&cond_attributes, scope);
    // Must be the same clock that DeadlineAfter reads; the default realtime clock would make every
    // timed wait end at the wrong moment.
    pthread_condattr_setclock(&cond_attributes, CLOCK_MONOTONIC);
    const int cond_error = pthread_cond_init(&block.changed, &cond_attributes);
    pthread_condattr_destroy(&cond_attributes);
    if (cond_error) {
        pthread_mutex_destroy(&block.mutex);
        return ApiretFromErrno(cond_error);
    }
    block.post_count = posted ? 1 : 0;
    block.posts_ever = 0;
    // The release store pairs with the acquire load in OpenNamedBlock: a process that sees the
    // mark also sees the finished mutex, condition variable and counters.
    block.ready.store(kReadyMagic, std::memory_order_release);
    return NO_ERROR;
}

// A lock that repairs the mutex when its previous holder died inside it; the guarded state is a
// single counter, which is always consistent.
class BlockLock {
public:
    explicit BlockLock(EventBlock& block) : block_(block) { error_ = Repair(pthread_mutex_lock(&block_.mutex)); }
    ~BlockLock()
    {
        // After an error the mutex is treated as not held, so there is nothing to unlock.
        if (!error_)
            pthread_mutex_unlock(&block_.mutex);
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

    APIRET error() const { return error_ ? ERROR_SEM_OWNER_DIED : NO_ERROR; }

    // Waits until a post or the deadline (nullptr: none); true when posted meanwhile or still.
    bool WaitForPost(const timespec* deadline)
    {
        // Suppose posts_ever is 4 here. A post makes it 5 and a reset then sets post_count back to
        // 0 before this thread runs; 5 differs from 4, so the wait still succeeds. The loop also
        // absorbs spurious wakeups.
        const std::uint32_t posts_before = block_.posts_ever;
        while (block_.post_count == 0 && block_.posts_ever == posts_before && !error_) {
            const int result = deadline ? pthread_cond_timedwait(&block_.changed, &block_.mutex, deadline)
                                        : pthread_cond_wait(&block_.changed, &block_.mutex);
            // No error is recorded for a timeout, because the mutex is held again by then. The
            // return line still looks at the counters, so a post that arrived right at the
            // deadline counts.
            if (result == ETIMEDOUT)
                break;
            error_ = Repair(result);
        }
        return block_.post_count > 0 || block_.posts_ever != posts_before;
    }

private:
    int Repair(int result)
    {
        // EOWNERDEAD means the lock was obtained, but from a dead holder. Unless the mutex is
        // marked consistent before it is unlocked, it becomes permanently unusable for all
        // processes.
        if (result == EOWNERDEAD)
            return pthread_mutex_consistent(&block_.mutex);
        return result;
    }

    EventBlock& block_;
    int error_ = 0;
};

timespec DeadlineAfter(ULONG milliseconds)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds must stay below one second in a timespec, so the surplus is carried over. At
    // 10.7 s plus 1500 ms the sum is 1,200,000,000 ns, which gives 10 + 1 + 1 = 12 s and
    // 200,000,000 ns.
    const long long total_ns = static_cast<long long>(now.tv_nsec) + (milliseconds % 1000) * 1000000LL;
    timespec deadline{};
    deadline.tv_sec = now.tv_sec + milliseconds / 1000 + total_ns / 1000000000LL;
    deadline.tv_nsec = static_cast<long>(total_ns % 1000000000LL);
    return deadline;
}

using os2::IdentityOf;
using os2::ObjectIdentity;

// One open semaphore of this process. Named blocks are unmapped (and, for their creator,
// unlinked) when the last handle is closed and no thread still waits on them.
struct EventSemaphore {
    EventBlock* block = nullptr;
    std::unique_ptr<EventBlock> private_block;
    std::string shm_name;    // empty: anonymous
    ObjectIdentity identity; // of the named block
    bool creator = false;
    os2::Leftover leftover; // the creator's name, removed however the process ends
    ULONG open_count = 1;
    // Held while the wakers run, so that a removed waker is never called afterwards.
    std::mutex wakers_mutex;
    std::map<ULONG, std::function<void()>> wakers;
    ULONG next_waker = 1;

    ~EventSemaphore()
    {
        // Only a private block is torn down here. A named one is merely unmapped, since other
        // processes may still be using its mutex and condition variable.
        if (private_block) {
            pthread_cond_destroy(&private_block->changed);
            pthread_mutex_destroy(&private_block->mutex);
        } else if (block) {
            munmap(block, sizeof(EventBlock));
        }
    }
};

// The mutex guards all the members, including open_count of the semaphores listed. by_name holds
// just the named ones, at most one handle for each name.
struct SemaphoreTable {
    std::mutex mutex;
    std::map<HEV, std::shared_ptr<EventSemaphore>> by_handle;
    std::map<std::string, HEV> by_name;
    HEV next_handle = 1;
};

SemaphoreTable& Table()
{
    static auto* table = new SemaphoreTable; // never destroyed: handles outlive the exit handlers
    return *table;
}

// The caller holds the table's mutex. Handle 0 is never given out, and after a wrap-around numbers
// still in use are skipped.
HEV Register(SemaphoreTable& table, std::shared_ptr<EventSemaphore> semaphore)
{
    while (table.next_handle == 0 || table.by_handle.count(table.next_handle))
        ++table.next_handle;
    const HEV handle = table.next_handle++;
    if (!semaphore->shm_name.empty())
        table.by_name[semaphore->shm_name] = handle;
    table.by_handle.emplace(handle, std::move(semaphore));
    return handle;
}

// Returns a reference of its own, so the semaphore outlives a close by another thread. An unknown
// handle gives nullptr.
std::shared_ptr<EventSemaphore> Find(HEV hev)
{
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.by_handle.find(hev);
    return found == table.by_handle.end() ? nullptr : found->second;
}

APIRET CreateNamedBlock(const std::string& shm_name, bool posted, EventBlock** block, ObjectIdentity* identity)
{
    // O_EXCL makes the creation atomic: of several processes trying the same name, one succeeds
    // and the others get ERROR_DUPLICATE_NAME.
    const int fd = shm_open(shm_name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return errno == EEXIST ? ERROR_DUPLICATE_NAME : ApiretFromErrno(errno);
    APIRET result = NO_ERROR;
    void* mapping = MAP_FAILED;
    struct stat status { };
    // fchmod sets the mode again because the umask may have taken bits away from the one given to
    // shm_open.
    if (fchmod(fd, 0600) != 0 || ftruncate(fd, sizeof(EventBlock)) != 0 || fstat(fd, &status) != 0)
        result = ApiretFromErrno(errno);
    else if ((mapping = mmap(nullptr, sizeof(EventBlock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)) == MAP_FAILED)
        result = ApiretFromErrno(errno);
    // The mapping stays valid without the descriptor. errno was turned into a result before this
    // call, which could change it.
    close(fd);
    if (result == NO_ERROR) {
        // The fresh object is zero-filled, so `ready` reads 0 until initialisation is complete.
        *block = static_cast<EventBlock*>(mapping);
        *identity = IdentityOf(status);
        result = InitialiseBlock(**block, true, posted);
        if (result != NO_ERROR)
            munmap(mapping, sizeof(EventBlock));
    }
    if (result != NO_ERROR)
        shm_unlink(shm_name.c_str());
    return result;
}

// Maps a block another process created; waits a little for a creator still setting it up.
APIRET OpenNamedBlock(const std::string& shm_name, EventBlock** block, ObjectIdentity* identity)
{
    const int fd = shm_open(shm_name.c_str(), O_RDWR, 0);
    if (fd < 0)
        return errno == ENOENT ? ERROR_SEM_NOT_FOUND : ApiretFromErrno(errno);
    const auto give_up = std::chrono::steady_clock::now() + kOpenSettleTime;
    struct stat status { };
    // A creator makes the object first and sizes it afterwards, so it can be seen with size 0.
    // Touching a mapping beyond the object's end would raise SIGBUS, hence the wait before mmap.
    while (fstat(fd, &status) == 0 && static_cast<std::uint64_t>(status.st_size) < sizeof(EventBlock) &&
           std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Objects owned by another user are refused even when their permissions would let them be
    // opened.
    if (static_cast<std::uint64_t>(status.st_size) < sizeof(EventBlock) || status.st_uid != geteuid()) {
        close(fd);
        return status.st_uid != geteuid() ? ERROR_ACCESS_DENIED : ERROR_SEM_NOT_FOUND;
    }
    void* mapping = mmap(nullptr, sizeof(EventBlock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const int map_error = errno;
    close(fd);
    if (mapping == MAP_FAILED)
        return ApiretFromErrno(map_error);
    auto* opened = static_cast<EventBlock*>(mapping);
    while (opened->ready.load(std::memory_order_acquire) != kReadyMagic) {
        if (std::chrono::steady_clock::now() >= give_up) {
            munmap(mapping, sizeof(EventBlock));
            return ERROR_SEM_NOT_FOUND;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    *block = opened;
    *identity = IdentityOf(status);
    return NO_ERROR;
}

} // namespace

APIRET DosCreateEventSem(PCSZ name, HEV* hev, ULONG, BOOL32 posted)
{
    if (!hev)
        return ERROR_INVALID_PARAMETER;
    auto semaphore = std::make_shared<EventSemaphore>();
    if (!name) {
        semaphore->private_block = std::make_unique<EventBlock>();
        const APIRET result = InitialiseBlock(*semaphore->private_block, false, posted != 0);
        if (result != NO_ERROR) {
            // The destructor would otherwise destroy a mutex and a condition variable that were
            // never set up.
            semaphore->private_block.reset();
            return result;
        }
        semaphore->block = semaphore->private_block.get();
    } else {
        const auto shm_name = os2::SemaphoreShmName(name);
        if (!shm_name)
            return ERROR_INVALID_NAME;
        const APIRET result = CreateNamedBlock(*shm_name, posted != 0, &semaphore->block, &semaphore->identity);
        if (result != NO_ERROR)
            return result;
        semaphore->shm_name = *shm_name;
        semaphore->creator = true;
        semaphore->leftover = os2::Leftover(*shm_name, os2::RemoveSharedMemoryObject);
    }
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    *hev = Register(table, std::move(semaphore));
    return NO_ERROR;
}

APIRET DosOpenEventSem(PCSZ name, HEV* hev)
{
    if (!hev || !name)
        return ERROR_INVALID_PARAMETER;
    const auto shm_name = os2::SemaphoreShmName(name);
    if (!shm_name)
        return ERROR_INVALID_NAME;
    auto& table = Table();
    {
        // The lock is given up before OpenNamedBlock, which can sleep for up to a second; holding
        // it would stall every other semaphore call that needs the table. This is why the name is
        // looked up a second time below.
        std::lock_guard lock(table.mutex);
        const auto held = table.by_name.find(*shm_name);
        if (held != table.by_name.end()) {
            ++table.by_handle.at(held->second)->open_count;
            *hev = held->second;
            return NO_ERROR;
        }
    }
    auto semaphore = std::make_shared<EventSemaphore>();
    const APIRET result = OpenNamedBlock(*shm_name, &semaphore->block, &semaphore->identity);
    if (result != NO_ERROR)
        return result;
    semaphore->shm_name = *shm_name;
    std::lock_guard lock(table.mutex);
    const auto raced = table.by_name.find(*shm_name); // another thread opened it meanwhile
    if (raced != table.by_name.end()) {
        // The handle already registered wins. The block mapped just now is unmapped when the local
        // semaphore goes out of scope, after the table lock is released.
        ++table.by_handle.at(raced->second)->open_count;
        *hev = raced->second;
        return NO_ERROR;
    }
    *hev = Register(table, std::move(semaphore));
    return NO_ERROR;
}

APIRET DosCloseEventSem(HEV hev)
{
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.by_handle.find(hev);
    if (found == table.by_handle.end())
        return ERROR_INVALID_HANDLE;
    auto& semaphore = *found->second;
    if (--semaphore.open_count > 0)
        return NO_ERROR;
    if (!semaphore.shm_name.empty()) {
        // From here on, opening the name maps whatever object bears it then, even if threads are
        // still waiting on this one.
        table.by_name.erase(semaphore.shm_name);
        semaphore.leftover.Release();
        // Unlinking removes only the name. Processes that have the block mapped keep using it, but
        // no new one can find it.
        if (semaphore.creator)
            shm_unlink(semaphore.shm_name.c_str());
    }
    // Drops the table's reference; a thread still inside a wait holds another, and the block goes
    // away with the last of them. The local reference must not be used after this.
    table.by_handle.erase(found);
    return NO_ERROR;
}

// Tells whether the name still leads to the block this handle uses. It may have been unlinked
// (ERROR_SEM_NOT_FOUND) or created anew as a different object (ERROR_DUPLICATE_NAME); the handle
// itself goes on working with the old block in both cases.
APIRET DosCheckEventSemName(HEV hev)
{
    const auto semaphore = Find(hev);
    if (!semaphore)
        return ERROR_INVALID_HANDLE;
    if (semaphore->shm_name.empty())
        return ERROR_INVALID_NAME;
    const int fd = shm_open(semaphore->shm_name.c_str(), O_RDONLY, 0);
    if (fd < 0)
        return errno == ENOENT ? ERROR_SEM_NOT_FOUND : ApiretFromErrno(errno);
    struct stat status { };
    const bool known = fstat(fd, &status) == 0;
    const int stat_error = errno;
    close(fd);
    if (!known)
        return ApiretFromErrno(stat_error);
    return IdentityOf(status) == semaphore->identity ? NO_ERROR : ERROR_DUPLICATE_NAME;
}

namespace {

// Runs `action(block, lock)` with the semaphore's block locked; the semaphore stays alive (and
// mapped) until it returns, even when another thread closes the handle meanwhile.
template <typename Action>
APIRET WithLockedBlock(HEV hev, Action action)
{
    // Declared before the lock, so it is destroyed after it: the mutex is unlocked while its
    // memory is still mapped.
    const auto semaphore = Find(hev);
    if (!semaphore)
        return ERROR_INVALID_HANDLE;
    EventBlock& block = *semaphore->block;
    BlockLock lock(block);
    if (lock.error())
        return lock.error();
    return action(block, lock);
}

} // namespace

APIRET DosPostEventSem(HEV hev)
{
    const APIRET result = WithLockedBlock(hev, [](EventBlock& block, BlockLock&) {
        // At the limit the call changes nothing, wakes nobody and runs no wakers; the semaphore is
        // posted anyway.
        if (block.post_count == UINT32_MAX)
            return ERROR_TOO_MANY_POSTS;
        const bool was_posted = block.post_count > 0;
        ++block.post_count;
        ++block.posts_ever;
        // Broadcast, because a post releases all waiters, not just one.
        pthread_cond_broadcast(&block.changed);
        return was_posted ? ERROR_ALREADY_POSTED : NO_ERROR;
    });
    if (result == NO_ERROR || result == ERROR_ALREADY_POSTED) {
        // The block is unlocked by now, so a waker may query or reset the semaphore. It must not
        // add or remove wakers on it, since wakers_mutex is held and not recursive. If the handle
        // was closed in between, no waker runs.
        if (const auto semaphore = Find(hev)) {
            std::lock_guard lock(semaphore->wakers_mutex);
            for (const auto& [id, wake] : semaphore->wakers)
                wake();
        }
    }
    return result;
}

APIRET DosResetEventSem(HEV hev, ULONG* post_count)
{
    return WithLockedBlock(hev, [post_count](EventBlock& block, BlockLock&) {
        // Stored even when the answer is ERROR_ALREADY_RESET; the count is then 0.
        if (post_count)
            *post_count = block.post_count;
        if (block.post_count == 0)
            return ERROR_ALREADY_RESET;
        block.post_count = 0;
        return NO_ERROR;
    });
}

void SetEventSemPosted(HEV hev)
{
    [[maybe_unused]] const APIRET rc = DosPostEventSem(hev);
    // Too many posts is accepted as well, because a full counter still means posted.
    assert(rc == NO_ERROR || rc == ERROR_ALREADY_POSTED || rc == ERROR_TOO_MANY_POSTS);
}

void SetEventSemReset(HEV hev)
{
    ULONG posts = 0;
    [[maybe_unused]] const APIRET rc = DosResetEventSem(hev, &posts);
    assert(rc == NO_ERROR || rc == ERROR_ALREADY_RESET);
}

// A successful wait does not use up the post: the semaphore stays posted, and later waits return
// at once, until someone resets it. With 0 milliseconds the call only polls and answers
// ERROR_TIMEOUT when there is no post.
APIRET DosWaitEventSem(HEV hev, ULONG milliseconds)
{
    return WithLockedBlock(hev, [milliseconds](EventBlock& block, BlockLock& lock) {
        bool posted = block.post_count > 0;
        // Tested before the timed case, so the special value is never turned into a deadline.
        if (!posted && milliseconds == SEM_INDEFINITE_WAIT) {
            posted = lock.WaitForPost(nullptr);
        } else if (!posted && milliseconds > 0) {
            const timespec deadline = DeadlineAfter(milliseconds);
            posted = lock.WaitForPost(&deadline);
        }
        if (lock.error())
            return lock.error();
        return posted ? NO_ERROR : ERROR_TIMEOUT;
    });
}

APIRET DosQueryEventSem(HEV hev, ULONG* post_count)
{
    if (!post_count)
        return ERROR_INVALID_PARAMETER;
    return WithLockedBlock(hev, [post_count](EventBlock& block, BlockLock&) {
        *post_count = block.post_count;
        return NO_ERROR;
    });
}

// Existing posts are not looked at: a waker added to a posted semaphore first runs at the next
// post, so the caller has to check the state after adding it. Posts made by other processes do not
// run it either.
APIRET DosAddEventSemWaker(HEV hev, std::function<void()> wake, ULONG* waker)
{
    if (!waker || !wake)
        return ERROR_INVALID_PARAMETER;
    const auto semaphore = Find(hev);
    if (!semaphore)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(semaphore->wakers_mutex);
    *waker = semaphore->next_waker++;
    semaphore->wakers.emplace(*waker, std::move(wake));
    return NO_ERROR;
}

APIRET DosRemoveEventSemWaker(HEV hev, ULONG waker)
{
    const auto semaphore = Find(hev);
    if (!semaphore)
        return ERROR_INVALID_HANDLE;
    // Waits for a round of wakers in progress to finish, so once this returns the caller may free
    // what the waker refers to.
    std::lock_guard lock(semaphore->wakers_mutex);
    return semaphore->wakers.erase(waker) == 1 ? NO_ERROR : ERROR_INVALID_PARAMETER;
}

namespace {
// Set for each thread separately; threads without a hook block in the ordinary wait.
thread_local EventSemWaitHook t_wait_hook = nullptr;
}

void SetThreadEventSemWaitHook(EventSemWaitHook hook) { t_wait_hook = hook; }

APIRET DosWaitEventSemServing(HEV hev, ULONG milliseconds)
{
    return t_wait_hook ? t_wait_hook(hev, milliseconds) : DosWaitEventSem(hev, milliseconds);
}
