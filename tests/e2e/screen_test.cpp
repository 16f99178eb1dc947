// quendal on a real display (Xvfb): the graph window shows what the PPM export of the same file
// holds, after the first drawing, after a redraw that a notebook's Apply asks for, and when a
// killed run left its window driver's memory under the same process id; Alt+F4 in it ends the
// program through its shut-down.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_run.h"
#include "tests/common/outside_tools.h"
#include "tests/common/xvfb_session.h"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Binary PPM with maxval 255, as netpbm writes it.
Image ReadPpm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    Image image;
    in >> magic >> image.width >> image.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || image.width <= 0 || image.height <= 0)
        return {};
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    return in ? image : Image{};
}

bool ToolsMissing() { return !outside_tools::FirstMissing({"Xvfb", "timeout", "xdotool", "xwd", "xwdtopnm"}).empty(); }

// Pixels of the window picture that differ from the export in the bits that the window's 16-bit
// pixels keep; -1 when the sizes differ or a picture is missing.
long DifferingPixels(const std::filesystem::path& window, const std::filesystem::path& exported)
{
    const Image shown = ReadPpm(window);
    const Image ppm = ReadPpm(exported);
    if (shown.width == 0 || shown.width != ppm.width || shown.height != ppm.height)
        return -1;
    long differing = 0;
    for (std::size_t i = 0; i < ppm.rgb.size(); i += 3) {
        const bool same = (shown.rgb[i] >> 3) == (ppm.rgb[i] >> 3) &&
                          (shown.rgb[i + 1] >> 2) == (ppm.rgb[i + 1] >> 2) &&
                          (shown.rgb[i + 2] >> 3) == (ppm.rgb[i + 2] >> 3);
        differing += same ? 0 : 1;
    }
    return differing;
}

e2e::RunResult RunUnderXvfb(const TemporaryFolder& work, const std::string& body, const std::string& plot,
                            const std::string& screen = "1024x768")
{
    const std::filesystem::path script = work.File("screen.sh");
    std::ofstream(script) << "#!/bin/sh\nunset QT_QPA_PLATFORM\n" << xvfb_session::kWindowSearch << body;
    return e2e::RunOnX(screen + "x24", {"/bin/sh", script.string(), e2e::Quendal(), plot}, work.path(), 120);
}

// The three curves of cartesian.bpr, scaled by `amplitude`, with so many points that drawing them
// takes much longer than the window needs to paint what was flushed before them.
void WriteDenseWaves(const std::filesystem::path& file, double amplitude)
{
    constexpr int kPoints = 400000;
    std::ofstream out(file);
    char line[128];
    for (int i = 0; i < kPoints; ++i) {
        const double t = 20.0 * i / (kPoints - 1);
        const int n = std::snprintf(line, sizeof line, "%g %g %g %g\n", t, amplitude * std::sin(t),
                                    amplitude * 0.6 * std::cos(t), amplitude * std::exp(-0.2 * t) * std::sin(3 * t));
        out.write(line, n);
    }
}

void ExportPpm(const TemporaryFolder& work, const std::string& plot, const std::string& name = "export.ppm")
{
    const e2e::RunResult exported = e2e::Run({e2e::Quendal(), plot, "-dev", "ppm", "-o", work.File(name)}, work.path());
    ASSERT_EQ(exported.status, 0) << exported.err;
}

// Runs `start` (which starts quendal "$1" with the plot "$2" in the background, its process id in
// pid); the graph window is found by its title, captured into window.ppm once its drawing has
// ended, and closed with the accelerator key.
e2e::RunResult ShowAndClose(const TemporaryFolder& work, const std::string& start, const std::string& plot)
{
    return RunUnderXvfb(work,
                        start + "i=0; while [ $i -lt 100 ]; do\n"
                                "  wid=$(find_window 'QUENDAL: ')\n"
                                "  [ -n \"$wid\" ] && break; i=$((i+1)); sleep 0.2; done\n"
                                "[ -n \"$wid\" ] || { kill $pid; exit 3; }\n"
                                // Two captures a second apart agree.
                                "i=0; : > window.ppm; while [ $i -lt 20 ]; do sleep 1\n"
                                "  xwd -id \"$wid\" -silent | xwdtopnm > next.ppm 2>/dev/null\n"
                                "  cmp -s next.ppm window.ppm && break; mv next.ppm window.ppm; i=$((i+1)); done\n"
                                "xdotool key --window \"$wid\" alt+F4\n"
                                "wait $pid\n",
                        plot);
}

// Each run works in a folder of its own with the examples, on the example plot of three curves.
class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (ToolsMissing())
            GTEST_SKIP() << "Xvfb, timeout, xdotool, xwd or xwdtopnm is missing";
        ASSERT_EQ(e2e::Run({e2e::MakeExamples(), work.path().string()}, work.path()).status, 0);
    }

    TemporaryFolder work;
    const std::string plot = (work.path() / "cartesian.bpr").string();
};

} // namespace

TEST_F(Screen, GraphWindowShowsTheExportedPixelsAndAltF4EndsTheProgram)
{
    const e2e::RunResult shown = ShowAndClose(work, "\"$1\" \"$2\" & pid=$!\n", plot);
    ASSERT_FALSE(shown.timedOut) << shown.err;
    EXPECT_EQ(shown.status, 0) << shown.err;
    ExportPpm(work, plot);
    EXPECT_EQ(DifferingPixels(work.File("window.ppm"), work.File("export.ppm")), 0);
}

// A run that was killed leaves its window driver's shared block and bitmap behind. A later run
// that gets the same process id (the shell execs quendal in its own process) draws its window all
// the same, and at its end removes what it replaced. (The tests' objects carry their namespace.)
TEST_F(Screen, AKilledRunsDriverMemoryUnderTheSameIdIsReplaced)
{
    const e2e::RunResult shown =
        ShowAndClose(work,
                     "sh -c 'n=${QUENDAL_OBJECT_NAMESPACE:+$QUENDAL_OBJECT_NAMESPACE.}PMWINDRV$(printf %04d $$);"
                     " echo $n > driver-name; printf stale > /dev/shm/$n;"
                     " printf stale > /dev/shm/$n.01; exec \"$0\" \"$1\"' \"$1\" \"$2\" & pid=$!\n",
                     plot);
    ASSERT_FALSE(shown.timedOut) << shown.err;
    EXPECT_EQ(shown.status, 0) << shown.err;
    ExportPpm(work, plot);
    EXPECT_EQ(DifferingPixels(work.File("window.ppm"), work.File("export.ppm")), 0);
    std::string name;
    std::ifstream(work.File("driver-name")) >> name;
    ASSERT_FALSE(name.empty());
    EXPECT_FALSE(std::filesystem::exists("/dev/shm/" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists("/dev/shm/" + name + ".01"));
}

// The first drawing, a redraw into the open window (the coordinate notebook's Apply asks for it)
// and a reload of changed data from the graph window's popup menu end with the whole page on the
// screen, not with what the window had painted of the page while its graphs were being drawn.
TEST_F(Screen, AfterEveryDrawingTheWindowShowsTheWholePage)
{
    WriteDenseWaves(work.File("waves.asc"), 1.0);
    WriteDenseWaves(work.File("changed.asc"), -0.8);

    // On this screen the menu window, the notebook and the graph window do not overlap, and xwd
    // pictures the graph window as the screen shows it. Without a settings file the menu window
    // shows its message, so the user opens the notebook through its menu.
    const e2e::RunResult shown = RunUnderXvfb(work, R"sh(
# The graph window once its drawing has ended: two captures a second apart agree.
settled() { i=0; : > "$1"; while [ $i -lt 20 ]; do sleep 1; xwd -id $graph -silent | xwdtopnm > next.ppm 2>/dev/null;
  cmp -s next.ppm "$1" && return 0; mv next.ppm "$1"; i=$((i+1)); done; }
"$1" "$2" & pid=$!
trap 'kill $pid 2>/dev/null' EXIT
graph=$(wait_for "QUENDAL: cartesian.bpr") || exit 3
menu=$(wait_for "QUENDAL Menu") || exit 4
settled first-drawing.ppm
xdotool windowfocus $menu; sleep 0.3; xdotool key alt+b; sleep 0.5; xdotool key k
book=$(wait_for "cartesian.bpr: Koordinatensystem") || exit 5
sleep 1
xdotool mousemove --window $book 68 330 click 1
settled applied.ppm
mv changed.asc waves.asc
xdotool mousemove --window $graph 320 240 click 3; sleep 1; xdotool key f; sleep 0.5; xdotool key d
settled reloaded.ppm
xdotool windowfocus $graph; sleep 0.3; xdotool key alt+F4
i=0; while kill -0 $pid 2>/dev/null && [ $i -lt 50 ]; do i=$((i+1)); sleep 0.2; done
kill -0 $pid 2>/dev/null && exit 6
exit 0
)sh",
                                              plot, "1600x1200");
    ASSERT_FALSE(shown.timedOut) << shown.err;
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The exports run afterwards: the first one writes the settings file.
    ExportPpm(work, plot, "changed.ppm");
    WriteDenseWaves(work.File("waves.asc"), 1.0);
    ExportPpm(work, plot, "first.ppm");
    EXPECT_EQ(DifferingPixels(work.File("first-drawing.ppm"), work.File("first.ppm")), 0);
    EXPECT_EQ(DifferingPixels(work.File("applied.ppm"), work.File("first.ppm")), 0);
    EXPECT_EQ(DifferingPixels(work.File("reloaded.ppm"), work.File("changed.ppm")), 0);
}
