// quendal on a real display (Xvfb): the graph window shows what the PPM export of the same file
// holds, and Alt+F4 in it ends the program through its shut-down.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_run.h"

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

std::string FindTool(const std::string& name)
{
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (access((std::string(folder) + name).c_str(), X_OK) == 0)
            return std::string(folder) + name;
    return {};
}

} // namespace

TEST(Screen, GraphWindowShowsTheExportedPixelsAndAltF4EndsTheProgram)
{
    const std::string xvfb = FindTool("xvfb-run");
    if (xvfb.empty() || FindTool("xdotool").empty() || FindTool("xwd").empty() || FindTool("xwdtopnm").empty())
        GTEST_SKIP() << "xvfb-run, xdotool, xwd or xwdtopnm is missing";
    e2e::TempFolder work;
    ASSERT_EQ(e2e::Run({e2e::MakeExamples(), work.Path().string()}, work.Path()).status, 0);
    const std::string plot = (work.Path() / "cartesian.bpr").string();

    // The window is found by its title, captured, and closed with the accelerator key.
    const auto script = work.File("screen.sh");
    std::ofstream(script) << "#!/bin/sh\nunset QT_QPA_PLATFORM\n"
                          << "\"$1\" \"$2\" & pid=$!\n"
                          << "i=0; while [ $i -lt 100 ]; do\n"
                          << "  wid=$(xdotool search --name 'QUENDAL: ' 2>/dev/null | head -n 1)\n"
                          << "  [ -n \"$wid\" ] && break; i=$((i+1)); sleep 0.2; done\n"
                          << "[ -n \"$wid\" ] || { kill $pid; exit 3; }\n"
                          // Captured once the drawing has ended: two captures a second apart agree.
                          << "i=0; : > window.ppm; while [ $i -lt 20 ]; do sleep 1\n"
                          << "  xwd -id \"$wid\" -silent | xwdtopnm > next.ppm 2>/dev/null\n"
                          << "  cmp -s next.ppm window.ppm && break; mv next.ppm window.ppm; i=$((i+1)); done\n"
                          << "xdotool key --window \"$wid\" alt+F4\n"
                          << "wait $pid\n";
    const e2e::RunResult shown =
        e2e::Run({xvfb, "-a", "-s", "-screen 0 1024x768x24", "/bin/sh", script.string(), e2e::Quendal(), plot},
                 work.Path(), 120);
    ASSERT_FALSE(shown.timedOut) << shown.err;
    EXPECT_EQ(shown.status, 0) << shown.err;

    const e2e::RunResult exported =
        e2e::Run({e2e::Quendal(), plot, "-dev", "ppm", "-o", work.File("export.ppm").string()}, work.Path());
    ASSERT_EQ(exported.status, 0) << exported.err;

    const Image window = ReadPpm(work.File("window.ppm"));
    const Image ppm = ReadPpm(work.File("export.ppm"));
    ASSERT_GT(window.width, 0) << "no screenshot";
    ASSERT_EQ(window.width, ppm.width);
    ASSERT_EQ(window.height, ppm.height);
    // The window holds 16-bit pixels: the two agree to the bits the window keeps.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < ppm.rgb.size(); i += 3) {
        const bool same = (window.rgb[i] >> 3) == (ppm.rgb[i] >> 3) &&
                          (window.rgb[i + 1] >> 2) == (ppm.rgb[i + 1] >> 2) &&
                          (window.rgb[i + 2] >> 3) == (ppm.rgb[i + 2] >> 3);
        differing += same ? 0 : 1;
    }
    EXPECT_EQ(differing, 0u);
}
