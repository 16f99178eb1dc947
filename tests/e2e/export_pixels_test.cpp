// The exports of the example plots keep their pixels: each PPM export and Ghostscript's picture of
// each EPS export have the checksums below. A change to the writers must not move one pixel; a
// change that means to (a new example, other drawing) updates the row, as md5sum prints it.
//
// The same plots over tables of 150,000 rows (every number form and separator the reader takes, a
// header, comment lines, CR LF line ends, markers on one graph) cross every reader buffer and every
// block in which points reach PLplot many times, so a change to the reading or to the drawing in
// blocks that moves one pixel shows in their rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "tests/common/record_offsets.h"

namespace {

struct ExportCase {
    std::string example;
    std::vector<std::string> options;
    std::string md5; // of the PPM file, or of Ghostscript's 72 dpi picture of the EPS file
};

const std::vector<ExportCase> kExampleCases = {
    {"cartesian", {"-dev", "psc", "-land"}, "4c7e7f4495d9e6f3f04949d71f99642f"},
    {"cartesian", {"-dev", "ps", "-port", "-top"}, "531987f6c2fb95e398f7f92a637b48dd"},
    {"cartesian", {"-dev", "ppm"}, "82403a2e3cca5b5cb244425b4e6d34ca"},
    {"polar", {"-dev", "psc", "-land"}, "5efc241e5c85cf0de62792a649d9d570"},
    {"polar", {"-dev", "ps", "-port", "-top"}, "40fd5c28f61aaa61675262e06b33080f"},
    {"polar", {"-dev", "ppm"}, "f1a62ed67127abbe949d179f4dc1bd73"},
    {"contour", {"-dev", "psc", "-land"}, "f59ef0c4ed4ba2db7bbc12b5631ff52c"},
    {"contour", {"-dev", "ps", "-port", "-top"}, "25d11d3e1373fd79ba9218996a438bd8"},
    {"contour", {"-dev", "ppm"}, "978457e109386e1914aacd58d224dd1a"},
    {"bars", {"-dev", "psc", "-land"}, "20644d4013239c1bb5e02b8ee3be6dd2"},
    {"bars", {"-dev", "ps", "-port", "-top"}, "67a55a66f83a2490453f39f948a3e690"},
    {"bars", {"-dev", "ppm"}, "27f215586b79dced0a19dbb0453384ff"},
    {"complex", {"-dev", "psc", "-land"}, "9a94b44df7a6cde3ca81d7ae7d915c04"},
    {"complex", {"-dev", "ps", "-port", "-top"}, "c28f447f27a126390cb0f8378cb7f250"},
    {"complex", {"-dev", "ppm"}, "afcc52c3774621db33625b81890f6529"},
};

constexpr int kRows = 150000;

// The column values of table row r.
using RowValues = std::vector<double> (*)(int r);

std::vector<double> Waves(int r)
{
    const double x = r * 0.0004;
    return {x, std::sin(x), 0.6 * std::cos(3 * x), std::exp(-0.05 * x) * std::sin(7 * x)};
}

std::vector<double> Bars(int r) { return {r + 1.0, 3 + 2 * std::sin(r * 0.0011), 0.3 + 0.1 * (r % 3)}; }

std::vector<double> Rose(int r)
{
    const double phi = r * 0.0024; // degrees, a full turn over the table
    const double radians = phi * M_PI / 180;
    return {phi, 1 + 0.5 * std::cos(3 * radians) + 0.01 * std::sin(r * 0.37), 0.5 + 0.3 * std::sin(2 * radians)};
}

std::vector<double> Wave(int r)
{
    const double x = r * 0.0002, amplitude = std::exp(-0.1 * x);
    return {x, amplitude * std::cos(2 * x), amplitude * std::sin(2 * x)};
}

constexpr int kGrid = 380; // 144,400 rows of x, y, z

std::vector<double> Hill(int r)
{
    const double x = (r % kGrid) * (4.0 / kGrid) - 2, y = (r / kGrid) * (4.0 / kGrid) - 2;
    return {x, y,
            std::exp(-((x - 0.7) * (x - 0.7) + y * y)) +
                0.6 * std::exp(-((x + 0.8) * (x + 0.8) + (y - 0.6) * (y - 0.6)) * 2)};
}

// Row r in one of the forms of a logger's output: blanks, tabs, semicolons, commas, signs,
// exponents, digits beyond float precision.
std::string FormatRow(int r, const std::vector<double>& values)
{
    static const char* const kForms[] = {"%.6g", "%.9e", "%+.5f", "%.17g", "%.3E"};
    static const char* const kSeparators[] = {" ", "\t", ";", ", ", "  \t"};
    std::string row;
    char number[64];
    for (std::size_t c = 0; c < values.size(); ++c) {
        if (c > 0)
            row += kSeparators[(r + c) % 5];
        std::snprintf(number, sizeof number, kForms[(r * 3 + c) % 5], values[c]);
        row += number;
    }
    return row;
}

void WriteTable(const std::filesystem::path& file, int rows, RowValues values)
{
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr) << file;
    std::fputs("Messreihe mit Kopfzeilen\r\nSpalten: x, Werte\r\n", out);
    for (int r = 0; r < rows; ++r) {
        if (r % 9973 == 0)
            std::fprintf(out, "# Block %d\r\n", r / 9973);
        std::fprintf(out, "%s\r\n", FormatRow(r, values(r)).c_str());
    }
    ASSERT_EQ(std::fclose(out), 0);
}

// Sets a float of a graph record in a parameter file: its bytes at the record's offset, little endian.
void PatchGraphFloat(const std::filesystem::path& file, int graph, std::size_t field, float value)
{
    std::FILE* io = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(io, nullptr) << file;
    const std::size_t at = record_offsets::kFirstGraphAt + graph * record_offsets::kGraphBytes + field;
    ASSERT_EQ(std::fseek(io, static_cast<long>(at), SEEK_SET), 0);
    unsigned char bytes[4];
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    ASSERT_EQ(std::fwrite(bytes, 1, 4, io), 4U);
    ASSERT_EQ(std::fclose(io), 0);
}

const std::vector<ExportCase> kLargeTableCases = {
    {"cartesian", {"-dev", "ppm", "-geom", "1280x1024"}, "8cddb3a1805a7b9c5fec951e26877aa9"},
    {"cartesian", {"-dev", "psc", "-land"}, "93938be856f52acd55d1f380a9c3ea66"},
    {"bars", {"-dev", "ppm", "-geom", "1280x1024"}, "529477888fd48d349d259334383e18ca"},
    {"bars", {"-dev", "psc", "-land"}, "abe1440ca8945b9f25c8137aa1cf8506"},
    {"polar", {"-dev", "ppm", "-geom", "1280x1024"}, "776bf00c29b7ce4831920547de34135b"},
    {"polar", {"-dev", "ps", "-port", "-top"}, "78385a527bfa70da8f2e2772ab038a26"},
    {"complex", {"-dev", "ppm", "-geom", "1280x1024"}, "55ca9361eba3ab2a7b27807d9571c95d"},
    {"complex", {"-dev", "psc", "-land"}, "78b5d850476106e5fa62d70c37c0e5ae"},
    {"contour", {"-dev", "ppm", "-geom", "1280x1024"}, "2ae142b09c314986270cd3cd214e6d50"},
    {"contour", {"-dev", "psc", "-land"}, "af6a7b036da88212f6f70b1f06f78e6d"},
};

std::string Md5Of(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    const e2e::RunResult sum = e2e::Run({"/usr/bin/md5sum", file.string()}, folder);
    return sum.out.substr(0, sum.out.find(' '));
}

// Exports each case from the plots in `folder` and compares its picture's checksum.
void ExpectPictures(const TemporaryFolder& folder, const std::vector<ExportCase>& cases)
{
    for (const ExportCase& c : cases) {
        const bool ppm = c.options[1] == "ppm";
        const std::filesystem::path exported = folder.File(c.example + (ppm ? ".ppm" : ".eps"));
        std::vector<std::string> arguments{e2e::Quendal(), folder.File(c.example + ".bpr")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.insert(arguments.end(), {"-o", exported.string()});
        const e2e::RunResult run = e2e::Run(arguments, folder.path(), 300);
        ASSERT_EQ(run.status, 0) << c.example << " " << c.options[1] << "\n" << run.err;
        auto picture = exported;
        if (!ppm) {
            picture = folder.File("picture.ppm");
            const e2e::RunResult gs = e2e::Run({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                                "-sDEVICE=ppmraw", "-r72", "-o", picture.string(), exported.string()},
                                               folder.path(), 300);
            ASSERT_EQ(gs.status, 0) << gs.err;
        }
        EXPECT_EQ(Md5Of(picture, folder.path()), c.md5)
            << c.example << " " << c.options[1] << " " << c.options[2 % c.options.size()];
    }
}

TEST(ExportPixels, ExamplePlotsKeepTheirPixels)
{
    TemporaryFolder folder;
    const e2e::RunResult made = e2e::Run({e2e::MakeExamples(), folder.path().string()}, folder.path());
    ASSERT_EQ(made.status, 0) << made.err;
    ExpectPictures(folder, kExampleCases);
}

// The large table that each example reads in place of its own.
struct LargeTable {
    std::string example;
    std::string file;
    int rows;
    RowValues values;
};

const std::vector<LargeTable> kLargeTables = {
    {"cartesian", "waves.asc", kRows, Waves},    {"bars", "bars.asc", kRows, Bars},
    {"polar", "rose.asc", kRows, Rose},          {"complex", "wave.asc", kRows, Wave},
    {"contour", "hill.asc", kGrid* kGrid, Hill},
};

// ctest lists each case by its export.
void PrintTo(const ExportCase& c, std::ostream* out)
{
    *out << c.example;
    for (const std::string& option : c.options)
        *out << " " << option;
}

// One test per case: an export over the large tables takes a while on a busy machine, so each has
// a time limit of its own and runs beside the others.
class ExamplePlotsOverLargeTables : public testing::TestWithParam<ExportCase> { };

TEST_P(ExamplePlotsOverLargeTables, KeepTheirPixels)
{
    TemporaryFolder folder;
    const e2e::RunResult made = e2e::Run({e2e::MakeExamples(), folder.path().string()}, folder.path());
    ASSERT_EQ(made.status, 0) << made.err;
    for (const LargeTable& table : kLargeTables)
        if (table.example == GetParam().example)
            WriteTable(folder.File(table.file), table.rows, table.values);
    // Markers on the second graph.
    PatchGraphFloat(folder.File("cartesian.bpr"), 1, record_offsets::graph::kSymbolHeight, 0.3F);
    ExpectPictures(folder, {GetParam()});
}

INSTANTIATE_TEST_SUITE_P(ExportPixels, ExamplePlotsOverLargeTables, testing::ValuesIn(kLargeTableCases),
                         [](const testing::TestParamInfo<ExportCase>& info) {
                             return info.param.example + "_" + info.param.options[1];
                         });

} // namespace
