// Named shared memory (\SHAREMEM\NAME): create, open read-only or read-write, query the mapped size, free.
#include "platform/os2/shared_memory.h"

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os2/object_names.h"
#include "platform/os2/posix_errors.h"
#include "platform/os2/process_leftovers.h"

// Maps POSIX shared memory objects, or anonymous memory for unnamed blocks, and records each
// mapping by its base address in one process-wide table. That record supplies the size for
// queries, bounds checks and unmapping, remembers whether this process created the name, and for
// an opened block holds the identity that DosCheckNamedSharedMem compares later. The mutex guards
// the table and is not held during the calls that map, unmap or unlink. SharedBlockView takes its
// bounds from the same table, so its reads depend on the block staying mapped.
static_assert(std::endian::native == std::endian::little, "shared blocks hold little-endian values");

namespace {

struct Mapping {
    ULONG64 size = 0;
    std::string created_name; // set only in the process that created the name
    os2::Leftover leftover;   // the created name, removed however the process ends
    // Empty for blocks from DosAllocSharedMem, which is how DosCheckNamedSharedMem recognises and
    // refuses them.
    std::optional<os2::ObjectIdentity> named; // the object of a named block another program made
};

struct MappingTable {
    std::mutex mutex;
    // Keyed by the exact start address; a pointer into the middle of a block finds nothing.
    std::map<const void*, Mapping> by_base;
};

MappingTable& Table()
{
    static auto* table = new MappingTable; // never destroyed: mappings outlive the exit handlers
    return *table;
}

// Write access brings read access with it, so PAG_WRITE alone gives PROT_READ | PROT_WRITE. Flags
// that name no access, such as PAG_COMMIT alone, fall back to read-only rather than to an
// inaccessible mapping.
int ProtectionOf(ULONG flags)
{
    int protection = PROT_NONE;
    if (flags & PAG_READ)
        protection |= PROT_READ;
    if (flags & PAG_WRITE)
        protection |= PROT_READ | PROT_WRITE;
    if (flags & PAG_EXECUTE)
        protection |= PROT_READ; // code is never run from a shared block
    return protection == PROT_NONE ? PROT_READ : protection;
}

void Remember(void* base, ULONG64 size, std::string created_name,
              std::optional<os2::ObjectIdentity> named = std::nullopt)
{
    // Built before created_name is moved into the table entry below, since the move would leave
    // the name unusable. Blocks opened from elsewhere pass an empty name and get no removal at
    // exit.
    os2::Leftover leftover;
    if (!created_name.empty())
        leftover = os2::Leftover(created_name, os2::RemoveSharedMemoryObject);
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    table.by_base[base] = Mapping{size, std::move(created_name), std::move(leftover), named};
}

// The object and size the name leads to now.
APIRET StatusOfName(const std::string& shm_name, struct stat& status)
{
    const int fd = shm_open(shm_name.c_str(), O_RDONLY, 0);
    if (fd < 0)
        return ApiretFromErrno(errno);
    const bool known = fstat(fd, &status) == 0;
    // Saved at once, because close may overwrite errno.
    const int stat_error = errno;
    close(fd);
    return known ? NO_ERROR : ApiretFromErrno(stat_error);
}

// Writes *base only on success. The mapping keeps the object alive by itself, so callers close the
// descriptor straight afterwards.
APIRET MapDescriptor(int fd, ULONG64 size, int protection, void** base)
{
    void* mapping = mmap(nullptr, size, protection, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED)
        return ApiretFromErrno(errno);
    *base = mapping;
    return NO_ERROR;
}

} // namespace

APIRET DosAllocSharedMem(void** base, PCSZ name, ULONG64 size, ULONG flags)
{
    // The upper bound keeps the later cast to off_t for ftruncate from turning a huge size
    // negative.
    if (!base || size == 0 || size > static_cast<ULONG64>(std::numeric_limits<off_t>::max()))
        return ERROR_INVALID_PARAMETER;
    const int protection = ProtectionOf(flags);
    if (!name) {
        void* mapping = mmap(nullptr, size, protection, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            return ApiretFromErrno(errno);
        *base = mapping;
        Remember(mapping, size, {});
        return NO_ERROR;
    }
    const auto shm_name = os2::SharedMemoryShmName(name);
    if (!shm_name)
        return ERROR_INVALID_NAME;
    // O_EXCL makes creation fail if the name exists, so a block that is already in use is never
    // resized or taken over here.
    const int fd = shm_open(shm_name->c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return ApiretFromErrno(errno);
    APIRET result = NO_ERROR;
    // The umask can remove bits from the mode given to shm_open; fchmod sets exactly 0600.
    // ftruncate then grows the empty object to its size, and the new bytes read as zero.
    if (fchmod(fd, 0600) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0)
        result = ApiretFromErrno(errno);
    else
        result = MapDescriptor(fd, size, protection, base);
    close(fd);
    // A failure after creation takes the name away again, otherwise the next attempt would find it
    // already taken.
    if (result != NO_ERROR) {
        shm_unlink(shm_name->c_str());
        return result;
    }
    Remember(*base, size, *shm_name);
    return NO_ERROR;
}

APIRET DosRemoveSharedMemName(PCSZ name)
{
    if (!name)
        return ERROR_INVALID_PARAMETER;
    const auto shm_name = os2::SharedMemoryShmName(name);
    if (!shm_name)
        return ERROR_INVALID_NAME;
    {
        auto& table = Table();
        std::lock_guard lock(table.mutex);
        // The table is ordered by address, so finding a name means looking through the entries.
        for (const auto& [base, mapping] : table.by_base)
            if (mapping.created_name == *shm_name)
                return ERROR_ACCESS_DENIED;
    }
    return shm_unlink(shm_name->c_str()) == 0 ? NO_ERROR : ApiretFromErrno(errno);
}

APIRET DosGetNamedSharedMem(void** base, PCSZ name, ULONG flags)
{
    if (!base || !name)
        return ERROR_INVALID_PARAMETER;
    const auto shm_name = os2::SharedMemoryShmName(name);
    if (!shm_name)
        return ERROR_INVALID_NAME;
    const bool writable = (flags & PAG_WRITE) != 0;
    const int fd = shm_open(shm_name->c_str(), writable ? O_RDWR : O_RDONLY, 0);
    if (fd < 0)
        return ApiretFromErrno(errno);
    struct stat status { };
    APIRET result = NO_ERROR;
    // A creator makes the object first and sizes it afterwards, so size 0 can mean a block still
    // being set up and is reported as not found. An object owned by another user is refused before
    // it is mapped.
    if (fstat(fd, &status) != 0)
        result = ApiretFromErrno(errno);
    else if (status.st_size <= 0)
        result = ERROR_FILE_NOT_FOUND;
    else if (status.st_uid != geteuid())
        result = ERROR_ACCESS_DENIED;
    else
        result = MapDescriptor(fd, static_cast<ULONG64>(status.st_size), writable ? PROT_READ | PROT_WRITE : PROT_READ,
                               base);
    close(fd);
    // Recorded without a created name, even if this process made the block: freeing this mapping
    // leaves the name in place.
    if (result == NO_ERROR)
        Remember(*base, static_cast<ULONG64>(status.st_size), {}, os2::IdentityOf(status));
    return result;
}

APIRET DosCheckNamedSharedMem(const void* base, PCSZ name)
{
    if (!base || !name)
        return ERROR_INVALID_PARAMETER;
    const auto shm_name = os2::SharedMemoryShmName(name);
    if (!shm_name)
        return ERROR_INVALID_NAME;
    ULONG64 size = 0;
    os2::ObjectIdentity identity;
    {
        auto& table = Table();
        std::lock_guard lock(table.mutex);
        const auto found = table.by_base.find(base);
        if (found == table.by_base.end() || !found->second.named)
            return ERROR_INVALID_HANDLE;
        // Copied out so that the name can be opened without holding the table's lock.
        size = found->second.size;
        identity = *found->second.named;
    }
    struct stat status { };
    if (const APIRET rc = StatusOfName(*shm_name, status); rc != NO_ERROR)
        return rc;
    // Both must match: a block made anew has another identity, while a resized one keeps its
    // identity but no longer fits the mapping.
    const bool same = os2::IdentityOf(status) == identity && static_cast<ULONG64>(status.st_size) == size;
    return same ? NO_ERROR : ERROR_DUPLICATE_NAME;
}

APIRET DosQueryMemSize(const void* base, ULONG64* size)
{
    if (!size)
        return ERROR_INVALID_PARAMETER;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.by_base.find(base);
    if (found == table.by_base.end())
        return ERROR_INVALID_HANDLE;
    *size = found->second.size;
    return NO_ERROR;
}

APIRET DosFreeMem(void* base)
{
    Mapping mapping;
    {
        auto& table = Table();
        std::lock_guard lock(table.mutex);
        const auto found = table.by_base.find(base);
        if (found == table.by_base.end())
            return ERROR_INVALID_HANDLE;
        // The entry leaves the table before the memory is unmapped. Once munmap returns, the
        // system may hand the same address to a new mapping, whose record must not be mixed up
        // with this one.
        mapping = std::move(found->second);
        table.by_base.erase(found);
    }
    mapping.leftover.Release();
    if (!mapping.created_name.empty())
        shm_unlink(mapping.created_name.c_str());
    munmap(base, mapping.size);
    return NO_ERROR;
}

SharedBlockView SharedBlockView::Of(const void* base)
{
    ULONG64 size = 0;
    if (!base || DosQueryMemSize(base, &size) != NO_ERROR)
        return SharedBlockView(nullptr, 0);
    return SharedBlockView(base, size);
}

// Dividing the remaining space avoids the overflow that count * element_size could cause. With
// size 16, offset 4 and 4-byte elements, 12 / 4 allows 3 elements and refuses 4. Without a base,
// past the end or with element size 0, only an empty range at an offset within the size passes.
bool SharedBlockView::Holds(ULONG64 offset, ULONG64 count, ULONG64 element_size) const
{
    if (!base_ || offset > size_ || element_size == 0)
        return count == 0 && offset <= size_;
    return count <= (size_ - offset) / element_size;
}

std::optional<float> SharedBlockView::Float32At(ULONG64 index) const
{
    // The index is limited before it is multiplied, as a wrapped product could land back inside
    // the block. In a 10-byte block index 1 is readable, but index 2 starts at byte 8 with only 2
    // bytes left and gives nullopt.
    if (index > std::numeric_limits<ULONG64>::max() / sizeof(float) || !Holds(index * sizeof(float), 1, sizeof(float)))
        return std::nullopt;
    float value = 0;
    // memcpy works for any alignment of the base and avoids reading bytes through a float pointer.
    std::memcpy(&value, base_ + index * sizeof(float), sizeof(float));
    return value;
}
