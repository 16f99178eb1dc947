/*
 * Checks how the export settings become the converter's argument words, where the finished
 * animation goes and which ends of a run count as success. The tests start no converter
 * themselves: the first two fill a PlotControl and compare strings, the third pairs made-up
 * process ends with files in a temporary folder.
 */
#include "quendal/engine/output/animation_converter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "quendal/engine/model/plot_control.h"
#include "tests/common/temporary_folder.h"

TEST(AnimationConverter, ArgumentsAreSeparateWords)
{
    auto control = std::make_unique<PlotControl>();
    control->EXPORT_TYPE = kExportPpm;
    control->IMAGE_CX = 640;
    control->IMAGE_CY = 480;
    // Both paths contain a space, so the comparison fails if a path is split, quoted or escaped on
    // its way into the list.
    const std::string list = "/my frames/filelist";
    const std::string output = "/out dir/a b.fli";
    EXPECT_EQ(ConverterArguments(*control, list, output), (std::vector<std::string>{"-g640x480", list, output}));
    control->EXPORT_TYPE = kExportColourJpeg;
    control->PORTRAIT = 1;
    // IMAGE_CX and IMAGE_CY still hold 640 and 480, yet the JPEG sizes expected here depend on
    // PORTRAIT.
    EXPECT_EQ(ConverterArguments(*control, list, output),
              (std::vector<std::string>{"-g540x405", "-fdjpeg", list, output}));
    control->PORTRAIT = 0;
    EXPECT_EQ(ConverterArguments(*control, list, output)[0], "-g590x705");
}

TEST(AnimationConverter, OutputGoesToTheDefaultFolderOnlyForABareName)
{
    auto control = std::make_unique<PlotControl>();
    std::snprintf(control->OUTPUT_FILE, kNameTextSize, "a.fli");
    EXPECT_EQ(AnimationOutputFile(*control), "a.fli");
    std::snprintf(control->DEFAULT_PATHS[kPathAnimations], kPathTextSize, "/anim/");
    EXPECT_EQ(AnimationOutputFile(*control), "/anim/a.fli");
    // With or without the closing separator the folder gives the same path.
    std::snprintf(control->DEFAULT_PATHS[kPathAnimations], kPathTextSize, "/anim");
    EXPECT_EQ(AnimationOutputFile(*control), "/anim/a.fli");
    // The folder is still "/anim"; a separator in the file name is enough to leave it out.
    std::snprintf(control->OUTPUT_FILE, kNameTextSize, "/here/a.fli");
    EXPECT_EQ(AnimationOutputFile(*control), "/here/a.fli");
}

TEST(AnimationConverter, OnlyACleanExitWithAFileCounts)
{
    TemporaryFolder folder;
    const std::string made = folder.Write("a.fli", "FLI");
    const std::string empty = folder.Write("e.fli", "");
    // The first row is the success; the others bring an exit code of 1, an end whose first member
    // is false, an output of zero bytes and an output that does not exist.
    const struct {
        SessionEnd end;
        std::string output;
        bool ok;
    } cases[] = {
        {{true, 0, 0}, made, true},
        {{true, 1, 0}, made, false},
        {{false, 0, 9}, made, false},
        {{true, 0, 0}, empty, false},
        {{true, 0, 0}, folder.File("none.fli"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConversionSucceeded(c.end, c.output), c.ok) << c.output << " " << c.end.exit_code;
}
