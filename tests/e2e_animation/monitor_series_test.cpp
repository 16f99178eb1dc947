// The data monitor's PPM frame series, driven through the engine as the drawing thread drives it
// after each monitored reload; the images are checked with netpbm.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "complex_plot.h"
#include "platform/os2/codepage850.h"
#include "quendal/engine/run/animation_export.h"
#include "quendal/engine/support/keeping_message_sink.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/loading/plot_setup.h"

namespace {

class MonitorSeries : public ::testing::Test {
protected:
    MonitorSeries()
    {
        control->MESSAGE_LOG->SetSink(&sink);
        WriteComplexPlot(data, kShowRealPart);
        std::snprintf(control->DIRECTORY, kNameTextSize, "%s", data.Folder().c_str());
        std::snprintf(control->PARAMETER_FILE, kNameTextSize, "c.bpr");
        control->RELOAD_PARAMETERS = 1;
        // The program works in the parameter file's folder; the data are read there.
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(data.Folder());
        EXPECT_EQ(QUENDAL_LOAD_PARAMETER_FILE(control.get()), 0);
        EXPECT_EQ(QUENDAL_SETUP_COORDINATE_SYSTEM(control.get()), 0) << ::testing::PrintToString(sink.Lines());
        std::filesystem::current_path(previous);
        std::snprintf(control->DEFAULT_PATHS[kPathExportFiles], kPathTextSize, "%s", exports.Folder().c_str());
        std::snprintf(control->EXPORT_FILE, kNameTextSize, "dm_exp00.ppm");
    }
    ~MonitorSeries() override { control->MESSAGE_LOG->SetSink(nullptr); }

    KeepingMessageSink sink;
    TemporaryFolder data, exports;
    std::unique_ptr<PlotControl> control = std::make_unique<PlotControl>();
};

} // namespace

TEST_F(MonitorSeries, ACountOfThreeGivesThreeFramesAndAThreeLineList)
{
    control->MONITOR_EXPORT_COUNT = 3;
    const auto before = std::filesystem::current_path();
    while (control->MONITOR_EXPORT_COUNT > 0)
        QUENDAL_EXPORT_MONITOR_FRAME(control.get());
    EXPECT_EQ(std::filesystem::current_path(), before);
    const std::vector<std::string> list = exports.Lines("ppmlist_");
    ASSERT_EQ(list.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        const std::string frame = exports.File("dm_exp0" + std::to_string(i) + ".ppm");
        EXPECT_EQ(list[i], frame);
        const std::string command = "pnmfile '" + frame + "' > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << frame;
    }
    EXPECT_FALSE(std::filesystem::exists(exports.File("dm_exp03.ppm")));
}

TEST_F(MonitorSeries, ACountAboveAHundredIsCut)
{
    control->MONITOR_EXPORT_COUNT = 150;
    QUENDAL_EXPORT_MONITOR_FRAME(control.get());
    // 100 frames to come make a count of 101; one is written.
    EXPECT_EQ(control->MONITOR_EXPORT_COUNT, 100);
    const auto lines = sink.Lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  cp850::FromUtf8(
                      "Die Anzahl der zu exportierenden PPM-Files wurde auf das Maximum von 100 Files reduziert!")),
        lines.end());
    EXPECT_EQ(exports.Lines("ppmlist_").size(), 1U);
}
