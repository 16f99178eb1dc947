// The shared data block as the program meets it: quendal-feed publishes columns and a graph of
// type shared memory reads them through the set-up; a garbage block gives a message. These use
// the block's fixed name, so ctest runs them alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/os2/os2.h"
#include "quendal/engine/loading/plot_setup.h"
#include "quendal/engine/loading/graph_data.h"
#include "tests/data_loading/test_support.h"

namespace {

const std::string kFeed = std::string(QUENDAL_BUILD_DIR) + "/bin/quendal-feed";

template <typename Condition>
bool Eventually(Condition condition)
{
    for (int i = 0; i < 1000; ++i) {
        if (condition())
            return true;
        DosSleep(10);
    }
    return condition();
}

// Graph 0 of the control block: y from shared column 2, x from shared column 1.
void UseSharedColumns(PlotControl& control)
{
    Graph& g = control.GRAPHS[0];
    g.SetDefaults(false, false, false, 0);
    g.HAS_DATA = -1;
    g.record.Y_TYPE = 8;
    g.record.Y_FIRST_RECORD = 2;
    g.record.PLOT_TYPE = 2;
    g.record.X_TYPE = 7;
    g.record.X_FIRST_RECORD = 1;
    control.GRAPH_COUNT = 1;
    control.NEW_FILE_FLAG = 0;
    control.DATA_CHANGED = 1;
}

} // namespace

TEST(SharedFeed, GraphReadsTheColumnsQuendalFeedPublishes)
{
    ULONG session = 0;
    ASSERT_EQ(DosStartSession({kFeed, {"--trigger", "9", "--repeat", "1", "--wait", "10000", "1,2,3,4", "10,20,30,40"}},
                              &session),
              NO_ERROR);
    HEV trigger = 0;
    ASSERT_TRUE(Eventually([&] { return DosOpenEventSem("\\SEM32\\QUENDAL_TRIGGER9", &trigger) == NO_ERROR; }));
    ASSERT_TRUE(Eventually([&] { return DosWaitEventSem(trigger, 0) == ERROR_TIMEOUT; })); // announced

    PlotControl control;
    UseSharedColumns(control);
    CoordinateSystemRecord& r = control.COORDINATE_SYSTEM.record;
    r.X_MIN = r.X_MAX = r.Y_MIN = r.Y_MAX = kAutomaticLimit;
    ASSERT_EQ(QUENDAL_SETUP_COORDINATE_SYSTEM(&control), 0);
    const Graph& g = control.GRAPHS[0];
    EXPECT_EQ(g.record.POINT_COUNT, -4);
    EXPECT_EQ(std::vector<float>(g.Y_VALUES.begin(), g.Y_VALUES.begin() + 4), (std::vector<float>{10, 20, 30, 40}));
    EXPECT_EQ(std::vector<float>(g.X_VALUES.begin(), g.X_VALUES.begin() + 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(std::vector<float>(control.COORDINATE_SYSTEM.PLOT_RANGE, control.COORDINATE_SYSTEM.PLOT_RANGE + 4),
              (std::vector<float>{1, 4, 10, 40}));

    EXPECT_EQ(DosPostEventSem(trigger), NO_ERROR); // the acknowledgement ends the producer
    SessionEnd end;
    ASSERT_EQ(WaitForSession(session, 20000, &end), NO_ERROR);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_EQ(DosCloseEventSem(trigger), NO_ERROR);
}

TEST(SharedFeed, GarbageOrMissingBlockGivesAMessage)
{
    PlotControl control;
    UseSharedColumns(control);
    RecordingLog log;
    EXPECT_EQ(QUENDAL_LOAD_GRAPH_DATA(control.GRAPHS[0], log), 1);
    EXPECT_EQ(log.Lines().back(), "Fehler beim Zugriff auf den Shared Memory-Bereich.");

    const std::vector<std::vector<float>> blocks{
        {3, 1e9F, 1, 2},        // a length past the end of the block
        {2, 2, 1, 2, -7, 1, 2}, // a negative length
        {NAN},
        {1e30F, 4, 1, 2, 3, 4}, // a column count beyond any block
    };
    for (const auto& values : blocks) {
        void* block = nullptr;
        ASSERT_EQ(DosAllocSharedMem(&block, "\\SHAREMEM\\QUENDAL_SHM", values.size() * 4, PAG_READ | PAG_WRITE),
                  NO_ERROR);
        std::memcpy(block, values.data(), values.size() * 4);
        UseSharedColumns(control);
        log.entries.clear();
        EXPECT_EQ(QUENDAL_LOAD_GRAPH_DATA(control.GRAPHS[0], log), 1);
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back().mode.beep, 1);
        EXPECT_EQ(DosFreeMem(block), NO_ERROR);
    }
}
