// The device table as PLplot sees it: exactly grelan's ten devices in order, exact names only.
#include "plot_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DeviceTable, PlplotListsExactlyTheTenDevicesInOrder)
{
    std::lock_guard lock(grelan::PlotLock());
    const char* menus[64];
    const char* names[64];
    int count = 64;
    const char** menu_list = menus;
    const char** name_list = names;
    plgDevs(&menu_list, &name_list, &count);
    std::vector<std::string> listed(names, names + count);
    EXPECT_EQ(listed, (std::vector<std::string>{"os2", "psml", "pscl", "psmp", "psmpt", "psmpb", "pscp",
                                                "pscpt", "pscpb", "pbm"}));
    EXPECT_STREQ(menus[1], "PostScript File (monochrome, landscape)");
    EXPECT_STREQ(menus[9], "PDB (PPM) Driver");
}

TEST(DeviceTable, NamesOutsideTheTableAreRefusedWithoutReadingInput)
{
    grelan_test::TempFolder folder;
    for (const char* name : {"ps", "xwin", "psm", "", "pscpbx"}) {
        testing::internal::CaptureStderr();
        bool drew = false;
        grelan_test::PlotTo(name, folder.File("x.ps"), [&] { drew = true; });
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(drew) << name;
        EXPECT_NE(message.find("unknown output device \"" + std::string(name) + "\""), std::string::npos)
            << message;
    }
}

TEST(DeviceTable, SelectingAPostScriptNameMakesAFileDevice)
{
    grelan_test::TempFolder folder;
    grelan_test::PlotTo("pscpt", folder.File("t.ps"), [] {
        EXPECT_STREQ(plsc->DevName, "pscpt");
        EXPECT_EQ(plsc->termin, 0);
        EXPECT_EQ(plsc->color, 1);
    });
    EXPECT_EQ(grelan_device_available("psml"), 1);
    EXPECT_EQ(grelan_device_available("ps"), 0);
}

}  // namespace
