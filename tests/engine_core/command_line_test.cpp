// The command line: every option, each start-up error, the output names and the history entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/os2/environment.h"
#include "quendal/engine/run/command_line.h"
#include "tests/common/temporary_folder.h"
#include "tests/engine_core/kept_current_folder.h"

namespace {

// Feeds lists of words to QUENDAL_READ_COMMAND_LINE and checks the command code it returns
// together with what it leaves in the PlotControl block. RunOn puts the program name in front,
// builds argc and argv and passes on the info texts and the count of words left. The table tests
// take a fresh block for each row, while the other tests mostly go through the fixture's Run,
// where several runs share one block and so also show what a later run keeps or overwrites.
struct Arguments {
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words))
    {
        // The pointers lead into the strings held by words_, so they are taken only after the
        // words have moved into the member. Moving or copying the strings afterwards would leave
        // argv pointing at the wrong text, as short strings may keep their characters inside the
        // string object itself.
        for (std::string& word : words_)
            pointers_.push_back(word.data());
        // The null ends argv as it does for main and is not counted: {"quendal", "-h"} gives argc
        // 2 and three pointers.
        pointers_.push_back(nullptr);
        argc = static_cast<int>(words_.size());
        // Taken after the last push_back, since a growing vector may move its elements.
        argv = pointers_.data();
    }
    int argc;
    char** argv;

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Runs the command line "quendal <words>" on a block whose temporary PostScript file is set.
std::int16_t RunOn(PlotControl& pc, std::vector<std::string> words, std::vector<std::string>* infos = nullptr,
                   int* remaining = nullptr)
{
    // Must be set before the call: JPEG exports are expected to write to this very name, and
    // animation frames to land in the same folder.
    std::snprintf(pc.TEMP_PS_FILE, sizeof pc.TEMP_PS_FILE, "/settings/out0042.ps");
    words.insert(words.begin(), "quendal");
    Arguments args(std::move(words));
    // Both argc and argv go in by address, so the reader can take words out; args.argc then holds
    // the number that is left.
    const std::int16_t result = QUENDAL_READ_COMMAND_LINE(&args.argc, &args.argv, &pc, [infos](const char* text) {
        // The table tests pass no list, and their info texts are dropped here.
        if (infos != nullptr)
            infos->push_back(text);
    });
    if (remaining != nullptr)
        *remaining = args.argc;
    return result;
}

// Each test gets its own fixture, but runs inside one test share pc, and infos grows from run to
// run while remaining is overwritten. Members are destroyed in reverse order, so kept ends while
// folder still exists.
struct CommandLineTest : ::testing::Test {
    TemporaryFolder folder;
    const KeptCurrentFolder kept; // the start-up enters the parameter file's folder
    PlotControl pc;
    std::vector<std::string> infos;
    int remaining = 0;

    std::int16_t Run(std::vector<std::string> words) { return RunOn(pc, std::move(words), &infos, &remaining); }
};

TEST_F(CommandLineTest, ResultsOfEveryKindOfCommandLine)
{
    // No row writes x.bpr, yet {p} is expected to load and draw: at this stage only its folder has
    // to be reachable, as the last row shows with a missing one.
    const std::string p = folder / "x.bpr";
    struct Case {
        std::vector<std::string> words;
        std::int16_t result;
    };
    // Where two things are wrong, the rows fix which one is reported. With 10 frames, no device
    // and no name, the name is missed; with "-dev os2" and no name, the device is refused first.
    // Frame counts 1 and 100 are refused and 10 passes. "-dm+" with a single value gives the
    // usage, as it takes two.
    const std::vector<Case> cases = {
        {{}, kCommandShowUsage},
        {{"-h"}, kCommandShowUsage},
        {{"-port", p}, kCommandShowUsage},
        {{p}, kCommandLoadAndDraw},
        {{p, "-dev", "os2"}, kCommandLoadAndDraw},
        {{p, "-dev", "ppm", "-o", "y.ppm"}, kCommandExportFile},
        {{p, "-dev", "ppm"}, kCommandExportWithoutName},
        {{p, "-dev", "ppm", "-o"}, kCommandExportWithoutName},
        {{p, "-dev", "svg", "-o", "y"}, kCommandShowUsage},
        {{p, "-dev"}, kCommandShowUsage},
        {{p, "-dpi"}, kCommandShowUsage},
        {{p, "-dm"}, kCommandShowUsage},
        {{p, "-dm+", "5"}, kCommandShowUsage},
        {{p, "-geom", "800"}, kCommandShowUsage},
        {{p, "-geom", "99999x10"}, kCommandShowUsage},
        {{p, "-animate", "1", "-dev", "ppm", "-o", "a.fli"}, kCommandBadFrameCount},
        {{p, "-animate", "100", "-dev", "ppm", "-o", "a.fli"}, kCommandBadFrameCount},
        {{p, "-animate", "10", "-dev", "psc", "-o", "a.fli"}, kCommandDeviceUnfit},
        {{p, "-animate", "10", "-dev", "ppm"}, kCommandExportWithoutName},
        {{p, "-animate", "10", "-dev", "ppm", "-o", "a.fli"}, kCommandExportFrame},
        {{p, "-dev", "jpegc", "-animate", "10", "-o", "a.fli"}, kCommandExportFrame},
        {{p, "-dev", "jpeg", "-animate", "10", "-o", "a.fli"}, kCommandDeviceUnfit},
        {{p, "-animate", "10"}, kCommandExportWithoutName},
        {{p, "-animate", "10", "-dev", "os2"}, kCommandDeviceUnfit},
        {{folder / "missing/x.bpr"}, kCommandShowUsage},
    };
    for (const Case& c : cases) {
        // A new block for each row keeps a device or name read in one row from deciding the result
        // of the next.
        PlotControl fresh;
        std::string line;
        for (const std::string& word : c.words)
            line += word + " ";
        EXPECT_EQ(RunOn(fresh, c.words), c.result) << line;
    }
}

// An option given more than once counts by its last occurrence, whatever stands between; a bad
// value is refused wherever it stands.
TEST_F(CommandLineTest, ARepeatedOptionCountsByItsLastOccurrence)
{
    // check may be null for rows where the result alone matters.
    struct Case {
        std::vector<std::string> words;
        std::int16_t result;
        std::function<void(const PlotControl&)> check;
    };
    // A closing "-o" with nothing after it is also a last occurrence, so it cancels the earlier
    // a.eps. Whether a device suits an animation is judged only on the last one: "psc" then "ppm"
    // exports frames, the reverse order is unfit. An unknown device such as "svg" is refused even
    // when a good one follows.
    const std::vector<Case> cases = {
        {{"-dev", "psc", "-dev", "ppm", "-o", "a.eps", "-o", "out.ppm"},
         kCommandExportFile,
         [](const PlotControl& pc) {
             EXPECT_EQ(pc.EXPORT_TYPE, kExportPpm);
             EXPECT_STREQ(pc.EXPORT_FILE, "out.ppm");
         }},
        {{"-o", "a.eps", "-dev", "psc", "-o"}, kCommandExportWithoutName, nullptr},
        {{"-dev", "ppm", "-dev", "os2"}, kCommandLoadAndDraw, nullptr},
        {{"-dev", "os2", "-dev", "jpegc", "-o", "y.jpg"},
         kCommandExportFile,
         [](const PlotControl& pc) { EXPECT_EQ(pc.EXPORT_TYPE, kExportColourJpeg); }},
        {{"-animate", "10", "-dev", "psc", "-dev", "ppm", "-o", "a.fli"}, kCommandExportFrame, nullptr},
        {{"-animate", "10", "-dev", "ppm", "-dev", "psc", "-o", "a.fli"}, kCommandDeviceUnfit, nullptr},
        {{"-animate+", "5", "-animate", "7", "-dev", "ppm", "-o", "a.fli"},
         kCommandExportFrame,
         [](const PlotControl& pc) {
             EXPECT_EQ(pc.ANIMATION_FRAMES, 7);
             // "-animate+" alone turns this on, so the 0 shows that the later plain "-animate"
             // takes back the plus as well as the 5.
             EXPECT_EQ(pc.OPTIMAL_SCALING, 0);
         }},
        {{"-animate", "1", "-animate", "5", "-dev", "ppm", "-o", "a.fli"}, kCommandBadFrameCount, nullptr},
        {{"-dev", "svg", "-dev", "ppm", "-o", "y"}, kCommandShowUsage, nullptr},
        {{"-geom", "800x600", "-dpi", "600", "-geom", "1024x768", "-dpi", "72", "-dm", "5", "-dm", "-2"},
         kCommandLoadAndDraw,
         [](const PlotControl& pc) {
             EXPECT_EQ(pc.WINDOW_CX, 1024);
             EXPECT_EQ(pc.WINDOW_CY, 768);
             EXPECT_EQ(pc.DPI, 72);
             EXPECT_EQ(pc.MONITOR_SETTING, -2);
         }},
        // The name after "-o" is a name, though it looks like an option.
        {{"-o", "-landscape.eps", "-dev", "psc"},
         kCommandExportFile,
         [](const PlotControl& pc) {
             EXPECT_STREQ(pc.EXPORT_FILE, "-landscape.eps");
             // Read as an option, a word beginning with "-landscape" could have set this to 0; the
             // 1 shows that the word was used up as the name.
             EXPECT_EQ(pc.PORTRAIT, 1);
         }},
    };
    for (const Case& c : cases) {
        PlotControl fresh;
        std::string line;
        for (const std::string& word : c.words)
            line += word + " ";
        std::vector<std::string> words = c.words;
        // The rows hold options only; the parameter file goes in front, without a folder part, so
        // no folder has to exist for it.
        words.insert(words.begin(), "x.bpr");
        SCOPED_TRACE(line);
        EXPECT_EQ(RunOn(fresh, words), c.result);
        // Calling an empty std::function would throw.
        if (c.check)
            c.check(fresh);
    }
}

TEST_F(CommandLineTest, ParameterFileFolderBecomesCurrentAndLeavesArgv)
{
    ASSERT_EQ(Run({folder / "x.bpr", "-cursor"}), kCommandLoadAndDraw);
    std::string current;
    ASSERT_EQ(DosQueryCurrentDir(&current), NO_ERROR);
    EXPECT_EQ(current, folder.path().string());
    EXPECT_EQ(std::string(pc.DIRECTORY), folder.path().string());
    EXPECT_STREQ(pc.PARAMETER_FILE, "x.bpr");
    // The history keeps the full path, while PARAMETER_FILE holds the bare name that is valid
    // inside the folder just entered.
    EXPECT_EQ(std::string(pc.HISTORY[0]), folder / "x.bpr");
    EXPECT_STREQ(pc.COORDINATE_SYSTEM.record.FILE_NAME, "x.bpr");
    // Three words went in; the parameter file is taken out, which leaves "quendal" and "-cursor".
    EXPECT_EQ(remaining, 2);
    EXPECT_EQ(pc.CURSOR_MODE, 1);
    EXPECT_EQ(pc.UI_STATE, kUiIdle);
    EXPECT_EQ(pc.RUN_MODE, kRunScreen);
}

TEST_F(CommandLineTest, AFolderThatCannotBeEnteredIsReported)
{
    EXPECT_EQ(Run({folder / "nowhere/x.bpr"}), kCommandShowUsage);
    // Stops the test here if the list is empty, as the next line reads its first element.
    ASSERT_EQ(infos.size(), 1u);
    // The slash binds tighter than the plus, so the folder's path is joined first and then set
    // between the quotes.
    EXPECT_EQ(infos[0], "Fehler beim Wechseln zum Pfad '" + folder / "nowhere" + "'.");
}

TEST_F(CommandLineTest, FlagOptionsAndTheirPrefixes)
{
    ASSERT_EQ(Run({"x.bpr", "-landscape", "-warn", "-bx", "-dpi", "299"}), kCommandLoadAndDraw);
    EXPECT_EQ(pc.PORTRAIT, 0);
    EXPECT_EQ(pc.WARN_OVERWRITE, 1);
    EXPECT_EQ(pc.PAGE_PLACEMENT, kPageBoundingBox);
    // The resolution ends at one of two values here: 299 becomes 72, and 600 in the next run
    // becomes 300.
    EXPECT_EQ(pc.DPI, 72);
    // The block still holds PORTRAIT 0 from the run before, and "-land" asks for it again, so the
    // 1 can only come from "-portrait".
    ASSERT_EQ(Run({"x.bpr", "-land", "-portrait", "-bottom", "-dpi", "600"}), kCommandLoadAndDraw);
    EXPECT_EQ(pc.PORTRAIT, 1);
    EXPECT_EQ(pc.PAGE_PLACEMENT, kPageBottom);
    EXPECT_EQ(pc.DPI, 300);
    ASSERT_EQ(Run({"x.bpr", "-top"}), kCommandLoadAndDraw);
    EXPECT_EQ(pc.PAGE_PLACEMENT, kPageTop);
}

TEST_F(CommandLineTest, DataMonitorOptions)
{
    // A value with a leading minus is read as the number, not as the next option.
    ASSERT_EQ(Run({"x.bpr", "-dm", "-3"}), kCommandLoadAndDraw);
    EXPECT_EQ(pc.MONITOR_SETTING, -3);
    ASSERT_EQ(Run({"x.bpr", "-dm+", "20", "7"}), kCommandLoadAndDraw);
    EXPECT_EQ(pc.MONITOR_SETTING, 20);
    EXPECT_EQ(pc.MONITOR_EXPORT_COUNT, 7);
}

TEST_F(CommandLineTest, GeometrySetsOnlyWhatIsGiven)
{
    ASSERT_EQ(Run({"x.bpr", "-geometry", "800x600+10+20"}), kCommandLoadAndDraw);
    EXPECT_EQ(pc.WINDOW_CX, 800);
    EXPECT_EQ(pc.WINDOW_CY, 600);
    EXPECT_EQ(pc.IMAGE_CX, 800);
    EXPECT_EQ(pc.IMAGE_CY, 600);
    EXPECT_EQ(pc.WINDOW_X, 10);
    EXPECT_EQ(pc.WINDOW_Y, 20);
    // A size of 0x0 counts as not given: the window keeps 800 by 600 from the first run and only
    // the position changes. This needs both runs to use the same block.
    ASSERT_EQ(Run({"x.bpr", "-geom", "0x0+160+120"}), kCommandLoadAndDraw);
    EXPECT_EQ(pc.WINDOW_CX, 800);
    EXPECT_EQ(pc.WINDOW_CY, 600);
    EXPECT_EQ(pc.WINDOW_X, 160);
    EXPECT_EQ(pc.WINDOW_Y, 120);
}

TEST_F(CommandLineTest, DeviceNamesChooseTheExportType)
{
    const std::pair<const char*, std::int16_t> devices[] = {
        {"psc", kExportColourPostScript}, {"ps", kExportMonoPostScript}, {"ppm", kExportPpm},
        {"jpegc", kExportColourJpeg},     {"jpeg", kExportMonoJpeg},
    };
    // The block is reused, so each device has to overwrite the type left by the one before.
    for (const auto& [name, type] : devices) {
        ASSERT_EQ(Run({"x.bpr", "-dev", name, "-o", "y"}), kCommandExportFile) << name;
        EXPECT_EQ(pc.EXPORT_TYPE, type) << name;
        EXPECT_EQ(pc.RUN_MODE, kRunBatchOrShutdown);
    }
}

TEST_F(CommandLineTest, PpmExportWritesTheNameAsGiven)
{
    ASSERT_EQ(Run({folder / "x.bpr", "-dev", "ppm", "-o", "y.ppm", "-geom", "800x600"}), kCommandExportFile);
    // Unlike the JPEG output name, this one gets no folder put in front.
    EXPECT_STREQ(pc.EXPORT_FILE, "y.ppm");
    EXPECT_EQ(pc.IMAGE_CX, 800);
}

TEST_F(CommandLineTest, JpegExportGoesThroughTheTemporaryPostScriptFile)
{
    ASSERT_EQ(Run({folder / "x.bpr", "-dev", "jpegc", "-o", "sub/out.jpg"}), kCommandExportFile);
    EXPECT_STREQ(pc.EXPORT_FILE, "/settings/out0042.ps");
    // A relative output name is completed with the parameter file's folder; the absolute one in
    // the next run stays as it is.
    EXPECT_EQ(std::string(pc.OUTPUT_FILE), folder / "sub/out.jpg");
    ASSERT_EQ(Run({"x.bpr", "-dev", "jpeg", "-o", "/abs/out.jpg"}), kCommandExportFile);
    EXPECT_STREQ(pc.OUTPUT_FILE, "/abs/out.jpg");
}

TEST_F(CommandLineTest, CommandLineAnimationNamesItsFrames)
{
    // The process number is part of the frame names, padded with zeros to at least four digits: 42
    // gives "0042", while 12345 stays whole.
    const std::string pid = [] {
        char text[32];
        std::snprintf(text, sizeof text, "%04ld", static_cast<long>(DosQueryProcessId()));
        return std::string(text);
    }();
    ASSERT_EQ(Run({folder / "x.bpr", "-animate+", "12", "-dev", "ppm", "-o", "a.fli"}), kCommandExportFrame);
    EXPECT_EQ(std::string(pc.EXPORT_FILE), "/settings/pi" + pid + "01.ppm");
    EXPECT_EQ(std::string(pc.OUTPUT_FILE), folder / "a.fli");
    EXPECT_EQ(pc.ANIMATION_FRAMES, 12);
    EXPECT_EQ(pc.OPTIMAL_SCALING, 1);
    EXPECT_EQ(pc.UI_STATE, kUiLocked);
    EXPECT_EQ(pc.RUN_MODE, kRunBatchOrShutdown);
    // No "-dpi" is given here or for the JPEG run below, yet PPM frames end at 300 and JPEG frames
    // at 72.
    EXPECT_EQ(pc.DPI, 300);

    // A separate block, so the 72 and the 0 checked below cannot be left over from the PPM run.
    PlotControl jpeg;
    ASSERT_EQ(RunOn(jpeg, {"x.bpr", "-dev", "jpegc", "-animate", "5", "-o", "b.fli"}), kCommandExportFrame);
    EXPECT_EQ(std::string(jpeg.EXPORT_FILE), "/settings/pi" + pid + "01.jpg");
    EXPECT_EQ(jpeg.DPI, 72);
    EXPECT_EQ(jpeg.OPTIMAL_SCALING, 0);
}

} // namespace
