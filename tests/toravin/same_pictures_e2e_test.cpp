// Guards the pictures and bytes that the quantiser and the encoders produce: a fixed set of frames
// is converted with several option sets, and both the file and the frames that ffmpeg decodes from
// it must keep the checksums recorded from an earlier, trusted build.
#include "program_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

using toravin_test::kToravin;
using toravin_test::ProgramRun;
using toravin_test::run_in;

constexpr int kWidth = 150, kHeight = 110, kFrames = 8;

// Integer arithmetic only, so the fixture is the same on every machine: a white page with a grid,
// two moving saw-tooth curves and a moving block, a colour field with far more than 256 colours,
// and a patch of noise. Frame 5 repeats frame 4.
std::vector<std::uint8_t> fixture_frame(int frame)
{
    const int f = frame == 5 ? 4 : frame;
    std::uint32_t noise = 12345u + static_cast<std::uint32_t>(f) * 7919u;
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t r = 255, g = 255, b = 255;
            if (x % 16 == 0 || y % 12 == 0)
                r = g = b = 160;
            if (std::abs(y - (20 + (x * 3 + f * 7) % 60)) <= 1)
                r = 200, g = 0, b = 0;
            if (std::abs(y - (90 - (x * 2 + f * 11) % 50)) <= 1)
                r = 0, g = 0, b = 200;
            if (x >= 10 + f * 9 && x < 30 + f * 9 && y >= 5 && y < 15)
                r = 0, g = 140, b = 0;
            if (x >= 100 && y >= 60) {
                r = static_cast<std::uint8_t>(x * 5 + f * 3);
                g = static_cast<std::uint8_t>(y * 4);
                b = static_cast<std::uint8_t>((x + y) * 3 + f * 17);
            }
            if (x < 24 && y >= 80) {
                noise = noise * 1103515245u + 12345u;
                r = static_cast<std::uint8_t>(noise >> 24);
                g = static_cast<std::uint8_t>(noise >> 16);
                b = static_cast<std::uint8_t>(noise >> 8);
            }
            rgb.insert(rgb.end(), {r, g, b});
        }
    return rgb;
}

struct Case {
    std::vector<std::string> options;
    const char* file_md5;
    const char* frames_md5;
};

std::string first_word(const std::string& text) { return text.substr(0, text.find_first_of(" \n")); }

} // namespace

TEST(SamePictures, EncodedFilesAndDecodedFramesKeepTheirChecksums)
{
    TemporaryFolder folder;
    std::string list;
    for (int f = 0; f < kFrames; ++f) {
        const std::string name = "f" + std::to_string(f) + ".ppm";
        toravin_test::write_bytes(folder.File(name), toravin_test::ppm_bytes(kWidth, kHeight, fixture_frame(f)));
        list += name + "\n";
    }
    toravin_test::write_bytes(folder.File("list"), list);
    // A table of four colours, so that most pixels take the nearest-colour path.
    toravin_test::write_bytes(folder.File("table.ppm"),
                              toravin_test::ppm_bytes(4, 1, {255, 255, 255, 0, 0, 0, 160, 160, 160, 200, 0, 0}));

    const Case cases[] = {
        {{"-g160x120"}, "0fb969d328a960bc5120c4b5831c0f20", "0cf54d8bf1b20dfb5de119545d92442c"},
        {{"-O", "-g160x120"}, "a12afd7d39d4bb373992e602a6dfba3c", "04c02eea778836c608b65d0a60f4f733"},
        {{"-I", "-N", "-g160x120"}, "641a74d27e7e2acc4d2d691516afca53", "8d9c6b416568cb4d83ab0ee7674be926"},
        {{"-D", "-Qc20", "-Qd6", "-b5", "-g160x120"},
         "525e7c9aca8274dbb0f30bb2161511f0",
         "6ed09b672a2cf623c646929a491c38fa"},
        {{"-W", "-g320x240", "+ox3", "-oy2", "-O"},
         "7bfe3840e7c505fcf7ba11c00fc43d85",
         "aeb599bcbf99008dac3e629a59b47ba3"},
        {{"-mtable.ppm", "-g140x100"}, "c30916357dd11b574d562bfeff6bd15e", "5d9139cb873c4da37f18baeffe7f293a"},
        {{"-mf2.ppm", "-Qn64", "-g140x100"}, "6d7c08857dc1d974853f3049e71c5b31", "8d3271d344f25fd6710a6449a14585b5"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {kToravin};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"list", "out.fli"});
        std::filesystem::remove(folder.File("out.fli"));
        const ProgramRun run = run_in(folder.path(), args);
        const std::string shown = args[1] + " " + args[2];
        ASSERT_EQ(run.status, 0) << shown << ": " << run.err;
        const ProgramRun file = run_in(folder.path(), {"md5sum", "out.fli"});
        const ProgramRun frames =
            run_in(folder.path(), {"ffmpeg", "-v", "error", "-i", "out.fli", "-pix_fmt", "rgb24", "-f", "md5", "-"});
        ASSERT_EQ(frames.status, 0) << shown << ": " << frames.err;
        EXPECT_EQ(first_word(file.out), c.file_md5) << shown;
        EXPECT_EQ(frames.out, std::string("MD5=") + c.frames_md5 + "\n") << shown;
    }
}
