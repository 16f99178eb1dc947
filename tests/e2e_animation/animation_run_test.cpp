// quendal -animate runs end to end: the frames, the list, the converter and the animation file as
// ffprobe and ffmpeg read it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "complex_plot.h"
#include "quendal/engine/output/animation_converter.h"

extern char** environ;

namespace {

struct ProgramRun {
    int status = -1;
    std::string errors;
};

// Starts a program with the arguments in `folder`, standard input from /dev/null, standard output
// and error into the files `out` and `err` there; the environment is this one with `extra` set.
// Its process id, or -1.
pid_t StartIn(const TemporaryFolder& folder, const std::vector<std::string>& arguments,
              const std::vector<std::string>& extra, const std::string& out, const std::string& err)
{
    std::vector<std::string> environment(extra);
    for (char** e = environ; *e != nullptr; ++e)
        environment.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string outFile = folder.File(out), errFile = folder.File(err);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.Folder().c_str());
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int ExitStatusOf(pid_t pid)
{
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs a program as StartIn does and waits for its end.
ProgramRun RunIn(const TemporaryFolder& folder, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& extra = {})
{
    ProgramRun run;
    run.status = ExitStatusOf(StartIn(folder, arguments, extra, "stdout.txt", "stderr.txt"));
    run.errors = folder.Read("stderr.txt");
    return run;
}

// A binary P6 image as ffmpeg writes it.
struct Image {
    int width = 0, height = 0;
    std::string pixels;
    std::string At(int x, int y) const { return pixels.substr(3 * (static_cast<std::size_t>(y) * width + x), 3); }
};

Image ReadP6(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int most = 0;
    Image image;
    in >> magic >> image.width >> image.height >> most;
    in.get();
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 3, '\0');
    in.read(image.pixels.data(), static_cast<std::streamsize>(image.pixels.size()));
    if (magic != "P6" || most != 255 || !in)
        return {};
    return image;
}

// The mean row of the pixels in the middle column that differ from the background and are not
// the same in every frame: the curve of the frame.
std::vector<double> CurveRows(const std::vector<Image>& frames)
{
    const int x = frames[0].width / 2;
    const std::string background = frames[0].At(0, 0);
    std::vector<double> rows;
    for (const Image& frame : frames) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < frame.height; ++y) {
            const std::string pixel = frame.At(x, y);
            bool everywhere = true;
            for (const Image& other : frames)
                everywhere = everywhere && other.At(x, y) == pixel;
            if (pixel != background && !everywhere) {
                sum += y;
                ++count;
            }
        }
        rows.push_back(count > 0 ? sum / count : -1.0);
    }
    return rows;
}

class AnimationRun : public ::testing::Test {
protected:
    std::vector<std::string> QuendalCall(const std::vector<std::string>& options) const
    {
        std::vector<std::string> arguments{std::string(QUENDAL_BUILD_DIR) + "/bin/quendal", "c.bpr"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }
    std::vector<std::string> Environment(const std::string& plplotLib = {}) const
    {
        std::filesystem::create_directories(folder.File("lib"));
        return {"PLPLOT_LIB=" + (plplotLib.empty() ? folder.File("lib") : plplotLib),
                "XDG_CONFIG_HOME=" + folder.File("config")};
    }
    ProgramRun Quendal(const std::vector<std::string>& options, const std::string& plplotLib = {})
    {
        return RunIn(folder, QuendalCall(options), Environment(plplotLib));
    }
    std::string SettingsFile(const std::string& name) const { return folder.File("config/quendal/" + name); }
    // What a run left in the settings folder, the lock file of the settings aside.
    std::vector<std::string> SettingsFolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.File("config/quendal")))
            if (entry.path().extension() != ".lock")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Probe(const std::string& file)
    {
        const ProgramRun run =
            RunIn(folder, {"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                           "stream=width,height,nb_read_frames", "-of", "csv=p=0", file});
        EXPECT_EQ(run.status, 0) << run.errors;
        std::string line = folder.Read("stdout.txt");
        while (!line.empty() && (line.back() == '\n' || line.back() == ','))
            line.pop_back();
        return line;
    }

    TemporaryFolder folder;
};

} // namespace

TEST_F(AnimationRun, PpmFramesTurnByAQuarterAndCloseTheRing)
{
    WriteComplexPlot(folder, kShowRealPart);
    const ProgramRun run = Quendal({"-animate", "4", "-dev", "ppm", "-o", "a.fli"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(SettingsFolderEntries(), std::vector<std::string>{"quendal.ini"});
    EXPECT_EQ(Probe("a.fli"), "640,480,5");
    ASSERT_EQ(
        RunIn(folder, {"ffmpeg", "-v", "error", "-i", "a.fli", "-f", "image2", "-vcodec", "ppm", "f%d.ppm"}).status, 0);
    std::vector<Image> frames;
    for (int i = 1; i <= 5; ++i) {
        frames.push_back(ReadP6(folder.File("f" + std::to_string(i) + ".ppm")));
        ASSERT_EQ(frames.back().width, 640) << i;
    }
    EXPECT_EQ(frames[4].pixels, frames[0].pixels); // the ring frame leads back to the first
    const std::vector<double> rows = CurveRows({frames[0], frames[1], frames[2], frames[3]});
    ASSERT_GT(rows[0], 0);
    ASSERT_GT(rows[2], 0);
    // Phase 0: real part 1.5, 90 and 270 degrees: 0, 180 degrees: -1.5, the mirror about 0.
    EXPECT_LT(rows[0], rows[1]);
    EXPECT_NEAR(rows[1], rows[3], 1.0);
    EXPECT_NEAR(rows[0] - rows[1], rows[1] - rows[2], 2.0);
}

TEST_F(AnimationRun, JpegFramesGoThroughFlendarAndDjpeg)
{
    WriteComplexPlot(folder, kShowRealPart);
    const ProgramRun run = Quendal({"-animate", "2", "-dev", "jpegc", "-o", "j.fli"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The converter read the JPEG frames through djpeg; they are gone with the list and the
    // intermediate PostScript file.
    EXPECT_EQ(Probe("j.fli"), "540,405,3");
    EXPECT_EQ(SettingsFolderEntries(), std::vector<std::string>{"quendal.ini"});
}

// The flendar command file named in the settings file gets "%s %s color 72" for each frame and
// the page's orientation only for a single export.
TEST_F(AnimationRun, FlendarGetsNoOrientationForAFrame)
{
    WriteComplexPlot(folder, kShowRealPart);
    const std::string calls = folder.File("flendar-calls");
    const std::string recorder = folder.File("recording-flendar");
    {
        std::ofstream script(recorder);
        script << "#!/bin/sh\necho \"$#:$3 $4 $5\" >> '" << calls << "'\nexec '" << QUENDAL_BUILD_DIR
               << "/bin/flendar' \"$@\"\n";
    }
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(folder.File("config/quendal"));
    {
        std::ofstream ini(SettingsFile("quendal.ini"));
        for (int line = 0; line < 6; ++line)
            ini << "<leer>\n";
        ini << "-\n-\n-\n-\n-\n" << recorder << "\n-\n-\n1 0 1 0 0\n";
    }
    ASSERT_EQ(Quendal({"-animate", "2", "-dev", "jpegc", "-o", "j.fli"}).status, 0);
    ASSERT_EQ(Quendal({"-dev", "jpegc", "-land", "-o", "single.jpg"}).status, 0);
    std::ifstream in(calls);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"4:color 72 ", "4:color 72 ", "5:color 300 landscape"}));
}

TEST_F(AnimationRun, MagnitudeDataAbandonTheAnimation)
{
    WriteComplexPlot(folder, kShowMagnitude);
    const ProgramRun run = Quendal({"-animate", "4", "-dev", "ppm", "-o", "a.fli"});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("Zur Animationserstellung muß der Datentyp <complex> oder <double complex>"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("in der Darstellungsart Realteil/Imaginärteil eingestellt werden!"), std::string::npos);
    EXPECT_NE(run.errors.find("Die Erstellung der FLI-Animation wird abgebrochen."), std::string::npos);
    EXPECT_EQ(run.errors.find("wird erstellt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.File("a.fli")));
}

TEST_F(AnimationRun, AFailedConversionIsReportedAndFails)
{
    WriteComplexPlot(folder, kShowRealPart);
    // The converter asks before it overwrites; with no answer on its input it ends with status 1.
    std::filesystem::create_directory(folder.File("a.fli"));
    const ProgramRun run = Quendal({"-animate", "2", "-dev", "ppm", "-o", "a.fli"});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("konnte nicht erstellt werden"), std::string::npos) << run.errors;
}

// A frame size that the converter refuses is refused before the first frame is drawn: the run
// says so and fails, and leaves no frames, no list and no animation. The largest width that the
// converter takes still makes an animation.
TEST_F(AnimationRun, AFrameSizeTheConverterRefusesIsRefusedBeforeTheFirstFrame)
{
    WriteComplexPlot(folder, kShowRealPart);
    for (const char* size : {"1600x1200", "1281x960", "8x6"}) {
        SCOPED_TRACE(size);
        const ProgramRun run = Quendal({"-geom", size, "-animate", "5", "-dev", "ppm", "-o", "a.fli"});
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_NE(run.errors.find("Eine Animation kann keine Bilder von"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("Invalid width"), std::string::npos) << "the converter ran: " << run.errors;
        EXPECT_EQ(run.errors.find("wird erstellt"), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(folder.File("a.fli")));
        EXPECT_EQ(SettingsFolderEntries(), std::vector<std::string>{"quendal.ini"});
    }
    const ProgramRun widest = Quendal({"-geom", "1279x959", "-animate", "2", "-dev", "ppm", "-o", "w.fli"});
    ASSERT_EQ(widest.status, 0) << widest.errors;
    EXPECT_EQ(Probe("w.fli"), "1280,959,3"); // the ring closed by the first frame again
}

// The sizes that quendal lets through are the ones that the converter takes, each size beside a
// limit given to the converter itself (with a list that is not there, so that it ends after its
// size check either way).
TEST_F(AnimationRun, TheFrameSizeCheckAgreesWithTheConverter)
{
    const std::string converter = std::string(QUENDAL_BUILD_DIR) + "/bin/toravin";
    const std::pair<int, int> sizes[] = {{9, 100}, {10, 10},    {11, 100}, {1279, 100}, {1280, 1024}, {1281, 100},
                                         {100, 9}, {100, 1025}, {-1, 100}, {0, 100},    {1600, 1200}};
    for (const auto& [width, height] : sizes) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const ProgramRun run = RunIn(folder, {converter, "-g" + size, "missing.lst", "x.fli"});
        ASSERT_NE(run.status, 0) << size;
        const bool refused = run.errors.find("Invalid width") != std::string::npos ||
                             run.errors.find("Invalid height") != std::string::npos;
        EXPECT_EQ(ConverterTakesFrameSize(width, height), !refused) << size << ": " << run.errors;
    }
}

TEST_F(AnimationRun, AnOutputNameWithABlankStaysOneArgument)
{
    WriteComplexPlot(folder, kShowRealPart);
    const ProgramRun run = Quendal({"-animate", "2", "-dev", "ppm", "-o", "mit Leer.fli"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Probe("mit Leer.fli"), "640,480,3");
}

// Runs that share one settings folder keep their frame lists apart: two animations made at the
// same time are byte for byte the ones each makes alone.
TEST_F(AnimationRun, ParallelRunsWithOneSettingsFolderMakeTheirOwnAnimations)
{
    WriteComplexPlot(folder, kShowRealPart);
    const std::vector<std::string> a = {"-animate", "20", "-dev", "ppm", "-geom", "160x120", "-o"};
    const std::vector<std::string> b = {"-animate", "24", "-dev", "ppm", "-geom", "160x120", "-o"};
    auto with = [](std::vector<std::string> options, const std::string& output) {
        options.push_back(output);
        return options;
    };
    ASSERT_EQ(Quendal(with(a, "a-alone.fli")).status, 0);
    ASSERT_EQ(Quendal(with(b, "b-alone.fli")).status, 0);
    const std::string aloneA = folder.Read("a-alone.fli"), aloneB = folder.Read("b-alone.fli");
    ASSERT_FALSE(aloneA.empty());
    ASSERT_NE(aloneA, aloneB);
    for (int round = 0; round < 2; ++round) {
        const pid_t first = StartIn(folder, QuendalCall(with(a, "a.fli")), Environment(), "a.out", "a.err");
        const pid_t second = StartIn(folder, QuendalCall(with(b, "b.fli")), Environment(), "b.out", "b.err");
        EXPECT_EQ(ExitStatusOf(first), 0) << folder.Read("a.err");
        EXPECT_EQ(ExitStatusOf(second), 0) << folder.Read("b.err");
        EXPECT_TRUE(folder.Read("a.fli") == aloneA) << "round " << round;
        EXPECT_TRUE(folder.Read("b.fli") == aloneB) << "round " << round;
    }
    EXPECT_EQ(SettingsFolderEntries(), std::vector<std::string>{"quendal.ini"});
}

// A settings folder (a relative PLPLOT_LIB) whose name a shell, Ghostscript or the converter
// would read as something else reaches them as that name: the animation is made, and no command
// hidden in the name runs.
TEST_F(AnimationRun, ASettingsFolderNameReachesTheOutsideProgramsAsAName)
{
    WriteComplexPlot(folder, kShowRealPart);
    struct Case {
        std::string settings, device, frames;
    };
    const Case cases[] = {
        {"|touch PWNED #", "jpegc", "540,405,4"},
        {"%pipe%touch PWNED", "jpegc", "540,405,4"},
        {"a%d%s%%", "jpegc", "540,405,4"},
        {"-gxx", "ppm", "640,480,4"},
        {"+fxx", "ppm", "640,480,4"},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(folder.File(c.settings));
        for (const char* font : {"plxtnd5.fnt", "plstnd5.fnt"})
            std::filesystem::copy_file(std::string(QUENDAL_PLPLOT_FONT_DIR) + "/" + font,
                                       folder.File(c.settings + "/" + font),
                                       std::filesystem::copy_options::overwrite_existing);
        const ProgramRun run = Quendal({"-animate", "3", "-dev", c.device, "-o", "anim.flc"}, c.settings);
        EXPECT_EQ(run.status, 0) << c.settings << ": " << run.errors;
        EXPECT_EQ(Probe("anim.flc"), c.frames) << c.settings;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Folder()))
            EXPECT_NE(entry.path().filename(), "PWNED") << c.settings << ": " << entry.path();
        std::filesystem::remove(folder.File("anim.flc"));
    }
}
