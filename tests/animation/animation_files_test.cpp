/*
 * Checks the naming rules that hold the frames of an animation together: the list file's path made
 * from the PostScript name, the two-digit number in a frame's name, and the separate scheme of the
 * monitor frames. The functions that set a number change the caller's buffer in place and report
 * by their result, so one buffer runs through several steps of a test. Only the list test writes
 * to disk, in a temporary folder.
 */
#include "quendal/engine/output/animation_files.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "quendal/engine/model/plot_control.h"
#include "tests/common/temporary_folder.h"

TEST(AnimationFiles, FolderJoinAddsOneSeparatorOnly)
{
    const struct {
        const char* folder;
        // An empty folder adds no separator, since "/x" would turn a relative name into one at the
        // root.
        const char* expected;
    } cases[] = {{"/a/b", "/a/b/x"}, {"/a/b/", "/a/b/x"}, {"", "x"}, {"/", "/x"}};
    for (const auto& c : cases)
        EXPECT_EQ(JoinFolder(c.folder, "x"), c.expected) << c.folder;
    // The digits between "out" and ".ps" carry over, whatever their count; with none there, or
    // with another character such as the x of "outx1", the plain "filelist" remains.
    EXPECT_EQ(AnimationListPath("/home/u/.config/quendal/out0042.ps"), "/home/u/.config/quendal/filelist0042");
    EXPECT_EQ(AnimationListPath("out123456.ps"), "filelist123456");
    EXPECT_EQ(AnimationListPath("/out0042.ps"), "/filelist0042");
    EXPECT_EQ(AnimationListPath("/tmp/out.ps"), "/tmp/filelist");
    EXPECT_EQ(AnimationListPath("/tmp/outx1.ps"), "/tmp/filelist");
}

TEST(AnimationFiles, FrameNumbersAndExtensions)
{
    char name[kNameTextSize];
    // The last two digits before the extension are the frame number, here 01; the 0042 before them
    // must survive each change.
    std::snprintf(name, sizeof name, "/s/pi004201.ppm");
    EXPECT_TRUE(IsFirstAnimationFrame(name));
    ASSERT_TRUE(SetAnimationFrameNumber(name, sizeof name, 2, kExportPpm));
    EXPECT_STREQ(name, "/s/pi004202.ppm");
    EXPECT_FALSE(IsFirstAnimationFrame(name));
    // The extension follows the export type, so .ppm becomes .jpg in the same call.
    ASSERT_TRUE(SetAnimationFrameNumber(name, sizeof name, 42, kExportColourJpeg));
    EXPECT_STREQ(name, "/s/pi004242.jpg");
    // Out of range or without two characters before an extension: unchanged.
    EXPECT_FALSE(SetAnimationFrameNumber(name, sizeof name, 100, kExportPpm));
    // Zero is refused here, while monitor frames start at 00.
    EXPECT_FALSE(SetAnimationFrameNumber(name, sizeof name, 0, kExportPpm));
    EXPECT_STREQ(name, "/s/pi004242.jpg");
    // Only one character stands before the extension; the dot in the folder name must not be taken
    // for the extension's.
    std::snprintf(name, sizeof name, "/s.d/x.ppm");
    EXPECT_FALSE(SetAnimationFrameNumber(name, sizeof name, 3, kExportPpm));
    EXPECT_FALSE(IsFirstAnimationFrame("/s.01/frame"));
    EXPECT_STREQ(name, "/s.d/x.ppm");
}

TEST(AnimationFiles, ListRestartsAndAppends)
{
    TemporaryFolder folder;
    const std::string list = folder.File("filelist");
    ASSERT_TRUE(AppendListLine(list, "a01.ppm", true));
    ASSERT_TRUE(AppendListLine(list, "a02.ppm", false));
    EXPECT_EQ(folder.Read("filelist"), "a01.ppm\na02.ppm\n");
    // Passing true drops the two lines of the earlier series instead of adding a third.
    ASSERT_TRUE(AppendListLine(list, "b01.ppm", true));
    EXPECT_EQ(folder.Read("filelist"), "b01.ppm\n");
    // A missing folder is not created; the call reports failure.
    EXPECT_FALSE(AppendListLine(folder.File("missing/filelist"), "x", true));
}

TEST(AnimationFiles, MonitorNames)
{
    EXPECT_TRUE(IsFirstMonitorFrame("dm_exp00.ppm"));
    EXPECT_TRUE(IsFirstMonitorFrame("dm3exp00.ppm"));
    EXPECT_FALSE(IsFirstMonitorFrame("dm_exp01.ppm"));
    EXPECT_FALSE(IsFirstMonitorFrame("dm"));
    // The third character of the frame name, an underscore or a digit, becomes the last one of the
    // list name.
    EXPECT_EQ(MonitorListName("dm_exp00.ppm"), "ppmlist_");
    EXPECT_EQ(MonitorListName("dm7exp04.ppm"), "ppmlist7");
    char name[kNameTextSize] = "dm_exp00.ppm";
    ASSERT_TRUE(SetMonitorFrameNumber(name, sizeof name, 7));
    EXPECT_STREQ(name, "dm_exp07.ppm");
    ASSERT_TRUE(SetMonitorFrameNumber(name, sizeof name, 99));
    EXPECT_STREQ(name, "dm_exp99.ppm");
    char shortName[kNameTextSize] = "dm_e";
    EXPECT_FALSE(SetMonitorFrameNumber(shortName, sizeof shortName, 1));
}
