// The exports of the example plots keep their pixels: each PPM export and Ghostscript's picture of
// each EPS export have the checksums below. A change to the writers must not move one pixel; a
// change that means to (a new example, other drawing) updates the row, as md5sum prints it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

struct ExportCase {
    std::string example;
    std::vector<std::string> options;
    std::string md5; // of the PPM file, or of Ghostscript's 72 dpi picture of the EPS file
};

const std::vector<ExportCase> kCases = {
    {"cartesian", {"-dev", "psc", "-land"}, "4c7e7f4495d9e6f3f04949d71f99642f"},
    {"cartesian", {"-dev", "ps", "-port", "-top"}, "531987f6c2fb95e398f7f92a637b48dd"},
    {"cartesian", {"-dev", "ppm"}, "82403a2e3cca5b5cb244425b4e6d34ca"},
    {"polar", {"-dev", "psc", "-land"}, "8a5ed5832ce5f6dddccae184ae3197f2"},
    {"polar", {"-dev", "ps", "-port", "-top"}, "46406a360ff1eef8d4b9e61ae6e7a1fe"},
    {"polar", {"-dev", "ppm"}, "fb9744c638c9c328d3794371f75867ad"},
    {"contour", {"-dev", "psc", "-land"}, "4ee5b4e4291092b25b48ce46c5ee5e56"},
    {"contour", {"-dev", "ps", "-port", "-top"}, "4037bd614150d60efbeaa121671ac51f"},
    {"contour", {"-dev", "ppm"}, "978457e109386e1914aacd58d224dd1a"},
    {"bars", {"-dev", "psc", "-land"}, "20644d4013239c1bb5e02b8ee3be6dd2"},
    {"bars", {"-dev", "ps", "-port", "-top"}, "67a55a66f83a2490453f39f948a3e690"},
    {"bars", {"-dev", "ppm"}, "27f215586b79dced0a19dbb0453384ff"},
    {"complex", {"-dev", "psc", "-land"}, "9a94b44df7a6cde3ca81d7ae7d915c04"},
    {"complex", {"-dev", "ps", "-port", "-top"}, "c28f447f27a126390cb0f8378cb7f250"},
    {"complex", {"-dev", "ppm"}, "afcc52c3774621db33625b81890f6529"},
};

std::string Md5Of(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    const e2e::RunResult sum = e2e::Run({"/usr/bin/md5sum", file.string()}, folder);
    return sum.out.substr(0, sum.out.find(' '));
}

TEST(ExportPixels, ExamplePlotsKeepTheirPixels)
{
    e2e::TempFolder folder;
    const e2e::RunResult made = e2e::Run({e2e::MakeExamples(), folder.Path().string()}, folder.Path());
    ASSERT_EQ(made.status, 0) << made.err;
    for (const ExportCase& c : kCases) {
        const bool ppm = c.options[1] == "ppm";
        const auto exported = folder.File(c.example + (ppm ? ".ppm" : ".eps"));
        std::vector<std::string> arguments{e2e::Quendal(), folder.File(c.example + ".bpr").string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.insert(arguments.end(), {"-o", exported.string()});
        const e2e::RunResult run = e2e::Run(arguments, folder.Path());
        ASSERT_EQ(run.status, 0) << c.example << " " << c.options[1] << "\n" << run.err;
        auto picture = exported;
        if (!ppm) {
            picture = folder.File("picture.ppm");
            const e2e::RunResult gs = e2e::Run({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                                "-sDEVICE=ppmraw", "-r72", "-o", picture.string(), exported.string()},
                                               folder.Path());
            ASSERT_EQ(gs.status, 0) << gs.err;
        }
        EXPECT_EQ(Md5Of(picture, folder.Path()), c.md5)
            << c.example << " " << c.options[1] << " " << c.options[2 % c.options.size()];
    }
}

} // namespace
