// The device table as PLplot sees it: exactly grelan's ten devices in order, exact names only.
#include "plot_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(DeviceTable, PlplotListsExactlyTheTenDevicesInOrder)
{
    // PlotTo takes this lock by itself, but this test calls PLplot directly and so has to hold it
    // here.
    std::lock_guard lock(grelan::PlotLock());
    const char* menus[64];
    const char* names[64];
    // Goes in as the room in both arrays and comes back as the number of devices, which bounds the
    // copy into listed below.
    int count = 64;
    const char** menu_list = menus;
    const char** name_list = names;
    plgDevs(&menu_list, &name_list, &count);
    std::vector<std::string> listed(names, names + count);
    EXPECT_EQ(listed, (std::vector<std::string>{"os2", "psml", "pscl", "psmp", "psmpt", "psmpb", "pscp", "pscpt",
                                                "pscpb", "pbm"}));
    // The menu texts run in step with the names: index 1 belongs to psml and index 9 to pbm.
    EXPECT_STREQ(menus[1], "PostScript File (monochrome, landscape)");
    EXPECT_STREQ(menus[9], "PDB (PPM) Driver");
}

TEST(DeviceTable, NamesOutsideTheTableAreRefusedWithoutReadingInput)
{
    TemporaryFolder folder;
    // Some of these are beginnings of real names ("psm" of psml), and "pscpbx" is a real name with
    // a letter added, so a match by prefix in either direction would show up here.
    for (const char* name : {"ps", "xwin", "psm", "", "pscpbx"}) {
        testing::internal::CaptureStderr();
        // Stays false because PlotTo calls draw only if plinit raised the stream's level above 0.
        bool drew = false;
        grelan_test::PlotTo(name, folder.File("x.ps"), [&] { drew = true; });
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(drew) << name;
        // The quotes are part of the search, so a message about "psm" cannot pass for one about
        // "ps".
        EXPECT_NE(message.find("unknown output device \"" + std::string(name) + "\""), std::string::npos) << message;
    }
}

TEST(DeviceTable, SelectingAPostScriptNameMakesAFileDevice)
{
    TemporaryFolder folder;
    grelan_test::PlotTo("pscpt", folder.File("t.ps"), [] {
        EXPECT_STREQ(plsc->DevName, "pscpt");
        EXPECT_EQ(plsc->termin, 0);
        EXPECT_EQ(plsc->color, 1);
    });
    EXPECT_EQ(grelan_device_available("psml"), 1);
    EXPECT_EQ(grelan_device_available("ps"), 0);
}

} // namespace

namespace {

TEST(DeviceTable, DriverFolderIsSetAndHoldsTheGeneratedList)
{
    const char* folder = std::getenv("PLPLOT_DRV_DIR");
    // Has to stop the test: building a path from a null pointer is undefined.
    ASSERT_NE(folder, nullptr);
    const std::filesystem::path dir(folder);
    EXPECT_EQ(dir.filename(), "grelan-drivers");
    const std::string info = grelan_test::ReadFile(dir / "grelan.driver_info");
    // The + 1 keeps the newline in the comparison. Without any newline, npos + 1 wraps to 0 and
    // the empty string fails the check.
    EXPECT_EQ(info.substr(0, info.find('\n') + 1), "os2:OS/2 PM Screen:1:grelan:1:os2\n");
    EXPECT_NE(info.find("\npscpb:PostScript File (color, portrait, bottom):0:grelan:9:pscpb\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "grelan.so"));
}

TEST(StreamApi, WidthAndClipWindowReachTheStream)
{
    TemporaryFolder folder;
    grelan_test::PlotTo("psmp", folder.File("c.eps"), [] {
        plwid(7);
        EXPECT_EQ(plsc->width, 7.0);
        PLINT xmin, xmax, ymin, ymax, saved[4];
        // The clip window is read first so that it can be put back before PlotTo ends the stream.
        plP_gclp(&saved[0], &saved[1], &saved[2], &saved[3]);
        plP_sclp(10, 20, 30, 40);
        plP_gclp(&xmin, &xmax, &ymin, &ymax);
        EXPECT_EQ((std::vector<PLINT>{xmin, xmax, ymin, ymax}), (std::vector<PLINT>{10, 20, 30, 40}));
        plP_gphy(&xmin, &xmax, &ymin, &ymax);
        // The physical limits stay those of the page: setting the clip window to 10..20 by 30..40
        // has not moved them.
        EXPECT_EQ((std::vector<PLINT>{xmin, xmax, ymin, ymax}), (std::vector<PLINT>{-180, 2519, -180, 1844}));
        plP_sclp(saved[0], saved[1], saved[2], saved[3]);
    });
}

TEST(StreamApi, FontsOneToEightAreAcceptedOthersRefused)
{
    TemporaryFolder folder;
    grelan_test::PlotTo("psmp", folder.File("f.eps"), [] {
        plfont(7);
        // Font 7 is accepted but kept as 3. The refused call below must leave that 3 in place.
        EXPECT_EQ(plsc->cfont, 3);
        testing::internal::CaptureStderr();
        plfont(9);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("plfont: Invalid font"), std::string::npos);
        EXPECT_EQ(plsc->cfont, 3);
    });
}

} // namespace
