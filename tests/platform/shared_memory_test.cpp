// Named shared memory: creation, opening from another process, the mapped size and bounded reads.
#include "platform/os2/shared_memory.h"

#include <cstring>

#include <unistd.h>

#include "platform/os2/object_names.h"

#include "tests/platform/test_support.h"

namespace {

std::string BlockName(const std::string& stem) { return "\\SHAREMEM\\" + UniqueName(stem); }

} // namespace

TEST(SharedMemory, CreatedBlockIsSeenByAnotherProcessWithItsSize)
{
    const std::string name = BlockName("FEED");
    void* base = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&base, name.c_str(), 12, PAG_READ | PAG_WRITE | PAG_COMMIT), NO_ERROR);
    const float values[3] = {2.0f, 1.5f, -3.25f};
    std::memcpy(base, values, sizeof values);

    void* again = nullptr;
    EXPECT_EQ(DosAllocSharedMem(&again, name.c_str(), 12, PAG_READ | PAG_WRITE), ERROR_ALREADY_EXISTS);

    // Another process maps it read-only.
    const pid_t child = RunInChild([&] {
        void* mapped = nullptr;
        if (DosGetNamedSharedMem(&mapped, name.c_str(), PAG_READ) != NO_ERROR)
            return 1;
        ULONG64 size = 0;
        if (DosQueryMemSize(mapped, &size) != NO_ERROR || size != 12)
            return 2;
        const auto view = SharedBlockView::Of(mapped);
        if (view.Float32At(2) != -3.25f || view.Float32At(3).has_value())
            return 3;
        return DosFreeMem(mapped) == NO_ERROR ? 0 : 4;
    });
    EXPECT_EQ(WaitForChild(child), 0);

    // Opened read-write, its writes reach the creator.
    const pid_t writer = RunInChild([&] {
        void* mapped = nullptr;
        if (DosGetNamedSharedMem(&mapped, name.c_str(), PAG_READ | PAG_WRITE) != NO_ERROR)
            return 1;
        const float changed = 42.0f;
        std::memcpy(mapped, &changed, sizeof changed);
        return DosFreeMem(mapped) == NO_ERROR ? 0 : 2;
    });
    EXPECT_EQ(WaitForChild(writer), 0);
    EXPECT_EQ(SharedBlockView::Of(base).Float32At(0), 42.0f);

    EXPECT_EQ(DosFreeMem(base), NO_ERROR);
    void* gone = nullptr;
    EXPECT_EQ(DosGetNamedSharedMem(&gone, name.c_str(), PAG_READ), ERROR_FILE_NOT_FOUND);
}

// A block whose creator was killed keeps its name; the name can be removed and taken anew, while
// a name of this process's own blocks cannot.
TEST(SharedMemory, ANameLeftByAKilledCreatorCanBeTakenAnew)
{
    const std::string name = BlockName("LEFT");
    const pid_t killed = RunInChild([&] {
        void* base = nullptr;
        if (DosAllocSharedMem(&base, name.c_str(), 8, PAG_READ | PAG_WRITE) != NO_ERROR)
            return 1;
        _exit(0); // no exit handler: the name stays as after a kill
    });
    ASSERT_EQ(WaitForChild(killed), 0);
    void* base = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&base, name.c_str(), 16, PAG_READ | PAG_WRITE), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(DosRemoveSharedMemName(name.c_str()), NO_ERROR);
    ASSERT_EQ(DosAllocSharedMem(&base, name.c_str(), 16, PAG_READ | PAG_WRITE), NO_ERROR);
    EXPECT_EQ(SharedBlockView::Of(base).size(), 16u);

    EXPECT_EQ(DosRemoveSharedMemName(name.c_str()), ERROR_ACCESS_DENIED) << "this process's own block";
    void* mapped = nullptr;
    EXPECT_EQ(DosGetNamedSharedMem(&mapped, name.c_str(), PAG_READ), NO_ERROR);
    EXPECT_EQ(DosFreeMem(mapped), NO_ERROR);
    EXPECT_EQ(DosFreeMem(base), NO_ERROR);
    EXPECT_EQ(DosRemoveSharedMemName(name.c_str()), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosRemoveSharedMemName("\\SEM32\\X"), ERROR_INVALID_NAME);
}

// A mapping of a block another program made tells whether its name still leads to that block:
// a reader keeps a mapping only while it does.
TEST(SharedMemory, AMappingKnowsWhetherItsNameStillLeadsToItsBlock)
{
    const std::string name = BlockName("KEPT");
    void* creator = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&creator, name.c_str(), 64, PAG_READ | PAG_WRITE), NO_ERROR);
    void* mapped = nullptr;
    ASSERT_EQ(DosGetNamedSharedMem(&mapped, name.c_str(), PAG_READ), NO_ERROR);
    EXPECT_EQ(DosCheckNamedSharedMem(mapped, name.c_str()), NO_ERROR) << "the same block";
    std::memset(creator, 1, 64);
    EXPECT_EQ(DosCheckNamedSharedMem(mapped, name.c_str()), NO_ERROR) << "new values in the same block";
    EXPECT_EQ(DosCheckNamedSharedMem(creator, name.c_str()), ERROR_INVALID_HANDLE) << "the creator's own mapping";
    EXPECT_EQ(DosCheckNamedSharedMem(&name, name.c_str()), ERROR_INVALID_HANDLE) << "not a mapping";
    EXPECT_EQ(DosCheckNamedSharedMem(mapped, "\\SEM32\\X"), ERROR_INVALID_NAME);

    // The creator goes: the name with it. A new block under the name, of the same size, is another one.
    ASSERT_EQ(DosFreeMem(creator), NO_ERROR);
    EXPECT_EQ(DosCheckNamedSharedMem(mapped, name.c_str()), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(DosAllocSharedMem(&creator, name.c_str(), 64, PAG_READ | PAG_WRITE), NO_ERROR);
    EXPECT_EQ(DosCheckNamedSharedMem(mapped, name.c_str()), ERROR_DUPLICATE_NAME);
    EXPECT_EQ(SharedBlockView::Of(mapped).Float32At(0).has_value(), true) << "the old mapping stays valid";
    EXPECT_EQ(DosFreeMem(mapped), NO_ERROR);

    // The same block grown by its creator is not the block that was mapped either.
    ASSERT_EQ(DosGetNamedSharedMem(&mapped, name.c_str(), PAG_READ), NO_ERROR);
    ASSERT_EQ(truncate(("/dev/shm" + *os2::SharedMemoryShmName(name)).c_str(), 128), 0);
    EXPECT_EQ(DosCheckNamedSharedMem(mapped, name.c_str()), ERROR_DUPLICATE_NAME);
    EXPECT_EQ(DosFreeMem(mapped), NO_ERROR);
    EXPECT_EQ(DosFreeMem(creator), NO_ERROR);
}

TEST(SharedMemory, ReadsAreBoundedByTheMappedSize)
{
    const float values[2] = {7.0f, 8.0f};
    const SharedBlockView view(values, sizeof values);
    EXPECT_EQ(view.Float32At(0), 7.0f);
    EXPECT_EQ(view.Float32At(1), 8.0f);
    EXPECT_FALSE(view.Float32At(2).has_value());
    EXPECT_FALSE(view.Float32At(~0ull).has_value());
    EXPECT_FALSE(view.Float32At(~0ull / 4 + 1).has_value());
    EXPECT_TRUE(view.Holds(4, 1, 4));
    EXPECT_FALSE(view.Holds(4, 2, 4));
    EXPECT_FALSE(view.Holds(9, 0, 4));
    EXPECT_FALSE(view.Holds(0, ~0ull, 4));
    EXPECT_EQ(SharedBlockView::Of(values).size(), 0u) << "not a mapped block";
}

TEST(SharedMemory, BadRequests)
{
    void* base = nullptr;
    ULONG64 size = 0;
    EXPECT_EQ(DosGetNamedSharedMem(&base, BlockName("MISSING").c_str(), PAG_READ), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosAllocSharedMem(&base, "\\SHAREMEM\\", 8, PAG_WRITE), ERROR_INVALID_NAME);
    EXPECT_EQ(DosAllocSharedMem(&base, "\\SEM32\\X", 8, PAG_WRITE), ERROR_INVALID_NAME);
    EXPECT_EQ(DosAllocSharedMem(&base, BlockName("EMPTY").c_str(), 0, PAG_WRITE), ERROR_INVALID_PARAMETER);
    int local = 0;
    EXPECT_EQ(DosFreeMem(&local), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosQueryMemSize(&local, &size), ERROR_INVALID_HANDLE);
}
