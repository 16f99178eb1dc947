// Graph windows under Xvfb: the window's size and screenshot, and the events real X input gives,
// for a window program serving itself and for a plain program served by kordave.
#include "program_runner.h"
#include "tests/common/outside_tools.h"
#include "tests/common/temporary_folder.h"
#include "tests/common/xvfb_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// One run under Xvfb, in a folder the test keeps.
struct Session {
    // Only the path is held here; the folder belongs to the test and has to outlive the session
    // for File to find anything.
    std::filesystem::path folder;
    int status = -1;
    std::string File(const char* name) const { return ReadFile(folder / name); }
};

Session RunSession(const TemporaryFolder& folder, const char* client, const char* geometry)
{
    Session s;
    s.folder = folder.path();
    // The outer limit is 30 s longer than the one handed to the script, so that the script's own
    // stop comes first and its kStopped reaches the check below.
    s.status = RunProgram({"/bin/sh", xvfb_session::Script(), std::to_string(xvfb_session::kSeconds), "1024x768x24",
                           "/bin/bash", GUI_SESSION_SCRIPT, client, geometry, s.folder.string()},
                          {"KORDAVE=" KORDAVE_PROGRAM}, s.folder, xvfb_session::kSeconds + 30)
                   .status;
    if (s.status == xvfb_session::kStopped)
        ADD_FAILURE() << ReadFile(s.folder / "stderr.txt");
    return s;
}

// A missing xwininfo.txt gives "0x0" and so fails the comparison, because ReadFile and NumberAfter
// turn absence into an empty text and 0.
std::string Dimensions(const Session& s)
{
    const std::string info = s.File("xwininfo.txt");
    return std::to_string(NumberAfter(info, "Width: ")) + "x" + std::to_string(NumberAfter(info, "Height: "));
}

class GraphWindow : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (const std::string missing = outside_tools::FirstMissing({"Xvfb", "timeout", "xdotool", "xwininfo", "xwd"});
            !missing.empty())
            GTEST_SKIP() << missing << " is missing";
    }
};

TEST_P(GraphWindow, ShowsThePageAndReportsClicksKeysAndResizes)
{
    const TemporaryFolder folder;
    const Session s = RunSession(folder, GetParam(), "200x100");
    // ReadFile gives an empty text for a missing file too, so a session without a "failure" file
    // counts as good.
    ASSERT_EQ(s.File("failure"), "") << s.File("client.err");
    EXPECT_EQ(Dimensions(s), "200x100");
    const std::string screen = s.File("screen.pnm");
    EXPECT_FALSE(screen.empty());
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both images on a mismatch.
    EXPECT_TRUE(screen == s.File("export.pnm")) << "the window shows what the pbm export holds";

    const std::string events = s.File("events.txt");
    const long pid = NumberAfter(events, "open ");
    ASSERT_NE(pid, 0) << events;
    // Only the presence of each line is checked, not the order. Key lines carry -1 for position
    // and button; 0x5D00 is Shift F10 and 0x6B00 is Alt F4.
    for (const char* line :
         {"20 69 1 1 0x0000", "50 49 2 1 0x0000", "-1 -1 -1 1 0x5D00", "50 49 4 1 0x0000", "-1 -1 -1 1 0x6B00"}) {
        EXPECT_NE(events.find(line), std::string::npos) << line << " in\n" << events;
    }
    EXPECT_EQ(s.File("status"), "0\n");
    char tag[32];
    // The process id is padded to four digits: 42 gives PMWINDRV0042, while 12345 stays
    // PMWINDRV12345.
    std::snprintf(tag, sizeof tag, "PMWINDRV%04ld", pid);
    EXPECT_NE(s.File("shm_open.txt").find(tag), std::string::npos) << "shared objects while the window is open";
    EXPECT_EQ(s.File("shm_after.txt").find(tag), std::string::npos) << "none after plend";
}

TEST_P(GraphWindow, SmallPagesGetTheSmallestWindow)
{
    const TemporaryFolder folder;
    const Session s = RunSession(folder, GetParam(), "30x20");
    ASSERT_EQ(s.File("failure"), "") << s.File("client.err");
    // Both sides of the 30x20 request lie below the smallest window, so both are raised.
    EXPECT_EQ(Dimensions(s), "48x50");
    EXPECT_EQ(s.File("status"), "0\n");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, GraphWindow, testing::Values(GRAPH_CLIENT_WINDOW, GRAPH_CLIENT_PLAIN),
                         [](const auto& info) { return info.index == 0 ? "WindowProgram" : "ServedByKordave"; });

} // namespace
