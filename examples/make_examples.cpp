// make-examples: writes the example plots (parameter files and their data) into a folder.
//
//     make-examples FOLDER
//     make-examples --bench FOLDER    the large plots of the export benchmark
//     make-examples --bench-memory FOLDER    its ASCII graphs of 2 x 10^7 and 5 x 10^7 points
//     make-examples --bench-contour FOLDER    contours of 500 x 500 and 2000 x 2000 grids
//
// cartesian.bpr  three graphs from one ASCII table, with legend
// bars.bpr       a bar chart and the same values with error bars
// polar.bpr      a polar plot of two graphs
// complex.bpr    complex data (real and imaginary column), drawn as its real part; for animations
// contour.bpr    a 3-D contour of a table of x, y and z with its Z legend
// contour-lines.bpr  the same table as level lines alone, for monochrome output
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/os2/codepage850.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/model/plot_control.h"

namespace {

bool WriteTable(const std::filesystem::path& file, int rows, double (*row)(int, int), int columns)
{
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out == nullptr)
        return false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c <= columns; ++c)
            std::fprintf(out, c == 1 ? "%.6g" : " %.6g", row(r, c));
        std::fputc('\n', out);
    }
    return std::fclose(out) == 0;
}

void Copy(char* field, std::size_t size, const std::string& text) { std::snprintf(field, size, "%s", text.c_str()); }

// A graph that reads column `column` of `table` as y and column 1 as x.
void TableGraph(PlotControl& pc, int number, const std::string& table, int column, const std::string& legend)
{
    Graph& g = pc.GRAPHS[number];
    g.SetDefaults(true, true, true, number);
    g.NUMBER = number;
    GraphDescriptor& d = g.record;
    Copy(d.Y_FILE, sizeof d.Y_FILE, table);
    Copy(d.X_FILE, sizeof d.X_FILE, table);
    d.Y_TYPE = 3;
    d.X_TYPE = 3;
    d.PLOT_TYPE = 2;
    d.Y_FIRST_RECORD = column;
    d.X_FIRST_RECORD = 1;
    d.Y_FIRST_ELEMENT = 1;
    d.X_FIRST_ELEMENT = 1;
    d.POINT_COUNT = 0;
    Copy(d.LEGEND_TEXT, sizeof d.LEGEND_TEXT, legend);
}

bool Save(PlotControl& pc, const std::filesystem::path& folder, const std::string& name)
{
    Copy(pc.DIRECTORY, sizeof pc.DIRECTORY, folder.string());
    Copy(pc.PARAMETER_FILE, sizeof pc.PARAMETER_FILE, name);
    if (QUENDAL_SAVE_PARAMETER_FILE(&pc) != 0) {
        std::fprintf(stderr, "make-examples: %s could not be written\n", name.c_str());
        return false;
    }
    return true;
}

double Waves(int r, int c)
{
    const double x = r * 0.1;
    switch (c) {
    case 1: return x;
    case 2: return std::sin(x);
    case 3: return 0.6 * std::cos(x);
    case 4: return std::exp(-0.2 * x) * std::sin(2 * x);
    default: return 0;
    }
}

double Bars(int r, int c)
{
    switch (c) {
    case 1: return r + 1;
    case 2: return 3 + 2 * std::sin(r * 0.9);
    case 3: return 0.3 + 0.1 * (r % 3);
    default: return 0;
    }
}

double Rose(int r, int c)
{
    const double phi = r * 2.0; // degrees
    switch (c) {
    case 1: return phi;
    case 2: return 1 + 0.5 * std::cos(3 * phi * M_PI / 180);
    case 3: return 0.5 + 0.3 * std::sin(2 * phi * M_PI / 180);
    default: return 0;
    }
}

// A damped travelling wave as real and imaginary part.
double Complex(int r, int c)
{
    const double x = r * 0.05, amplitude = std::exp(-0.1 * x);
    switch (c) {
    case 1: return x;
    case 2: return amplitude * std::cos(2 * x);
    case 3: return amplitude * std::sin(2 * x);
    default: return 0;
    }
}

double Hill(int r, int c)
{
    const double x = (r % 41) * 0.1 - 2, y = (r / 41) * 0.1 - 2;
    switch (c) {
    case 1: return x;
    case 2: return y;
    case 3:
        return std::exp(-((x - 0.7) * (x - 0.7) + y * y)) +
               0.6 * std::exp(-((x + 0.8) * (x + 0.8) + (y - 0.6) * (y - 0.6)) * 2);
    default: return 0;
    }
}

// Level r + 1 of nine, a tenth of the z range apart, in program colour 1 .. 9.
double HillLevel(int r, int c) { return c == 1 ? (r + 1) * 0.1 : r + 1; }

std::unique_ptr<PlotControl> NewPlot(int kind, const char* title, const char* xLabel, const char* yLabel)
{
    auto pc = std::make_unique<PlotControl>();
    pc->PLOT_KIND = static_cast<std::int16_t>(kind);
    pc->LAYOUT_MODE = 0;
    CoordinateSystemRecord& cs = pc->COORDINATE_SYSTEM.record;
    Copy(cs.TITLE, sizeof cs.TITLE, title);
    Copy(cs.X_LABEL, sizeof cs.X_LABEL, xLabel);
    Copy(cs.Y_LABEL, sizeof cs.Y_LABEL, yLabel);
    cs.LEGEND_POSITION = 6; // legend texts as entered
    return pc;
}

// A contour of the hills' table of x, y and z.
std::unique_ptr<PlotControl> HillContour(const char* title)
{
    auto contour = NewPlot(2, title, "x", "y");
    ContourRecord& c = contour->CONTOUR.record;
    Copy(c.Z_FILE, sizeof c.Z_FILE, "hill.asc");
    Copy(c.XY_FILE, sizeof c.XY_FILE, "hill.asc");
    c.Z_TYPE = 3;
    c.XY_TYPE = 3;
    c.FIRST_RECORD[0] = 1;
    c.FIRST_RECORD[1] = 2;
    c.FIRST_RECORD[2] = 3;
    return contour;
}

// ASCII graphs of the given sizes (ascii-1e4.bpr over points-1e4.asc ...).
bool WriteAsciiBenchPlots(const std::filesystem::path& folder, std::span<const std::pair<int, const char*>> sizes)
{
    bool ok = true;
    for (const auto& [points, suffix] : sizes) {
        const std::string table = std::string("points-") + suffix + ".asc";
        ok = WriteTable(
            folder / table, points,
            [](int r, int c) { return c == 1 ? r * 0.001 : std::sin(r * 0.001) + 0.1 * std::sin(r * 0.37); }, 2);
        auto ascii = NewPlot(0, (std::to_string(points) + " Punkte").c_str(), "x", "y");
        TableGraph(*ascii, 0, table, 2, "ASCII");
        ascii->GRAPH_COUNT = 1;
        ok = ok && Save(*ascii, folder, std::string("ascii-") + suffix + ".bpr");
        if (!ok)
            break;
    }
    return ok;
}

// The export benchmark's plots: ASCII graphs of 10^4 to 10^7 points and 30 graphs of 100,000
// float32 points in binary files.
bool WriteBenchPlots(const std::filesystem::path& folder)
{
    constexpr int kBinaryGraphs = 30;
    constexpr int kBinaryPoints = 100000;
    constexpr std::pair<int, const char*> kAsciiSizes[] = {
        {10000, "1e4"}, {100000, "1e5"}, {1000000, "1e6"}, {10000000, "1e7"}};
    bool ok = WriteAsciiBenchPlots(folder, kAsciiSizes);

    auto binary = NewPlot(0, "30 x 100000 Punkte", "Index", "Wert");
    std::vector<float> values(kBinaryPoints);
    for (int g = 0; g < kBinaryGraphs && ok; ++g) {
        char name[32];
        std::snprintf(name, sizeof name, "g%02d.f32", g);
        for (int i = 0; i < kBinaryPoints; ++i)
            values[i] = static_cast<float>(g + std::sin(i * 0.0005 * (g + 1)));
        std::FILE* out = std::fopen((folder / name).c_str(), "wb");
        ok = out != nullptr && std::fwrite(values.data(), sizeof(float), values.size(), out) == values.size();
        ok = out != nullptr && std::fclose(out) == 0 && ok;
        Graph& graph = binary->GRAPHS[g];
        graph.SetDefaults(true, true, true, g);
        graph.NUMBER = static_cast<std::int16_t>(g);
        Copy(graph.record.Y_FILE, sizeof graph.record.Y_FILE, name);
        graph.record.Y_TYPE = 1;
        graph.record.POINT_COUNT = kBinaryPoints;
        graph.record.PLOT_TYPE = 0;
        graph.record.X_START = 0;
        graph.record.X_END = kBinaryPoints - 1;
        graph.record.SYMBOL = 0;
        graph.record.BLOCK_SIZE = kBinaryPoints * static_cast<std::int32_t>(sizeof(float));
    }
    binary->GRAPH_COUNT = kBinaryGraphs;
    return ok && Save(*binary, folder, "binary30.bpr");
}

// The contour benchmark's plots: two hills over grids of n x n points (contour-500.bpr over
// grid-500.asc ...), x running fastest. A blank line closes each row of the grid, so that other
// programs read the table as a grid of scans too; the loader skips blank lines.
bool WriteContourBenchPlots(const std::filesystem::path& folder)
{
    bool ok = true;
    for (const int n : {500, 2000}) {
        const std::string table = "grid-" + std::to_string(n) + ".asc";
        std::FILE* out = std::fopen((folder / table).c_str(), "w");
        ok = out != nullptr;
        const double step = 4.0 / (n - 1);
        for (int row = 0; row < n && ok; ++row) {
            const double y = row * step - 2;
            for (int column = 0; column < n; ++column) {
                const double x = column * step - 2;
                const double z = std::exp(-((x - 0.7) * (x - 0.7) + y * y)) +
                                 0.6 * std::exp(-((x + 0.8) * (x + 0.8) + (y - 0.6) * (y - 0.6)) * 2);
                std::fprintf(out, "%.6g %.6g %.6g\n", x, y, z);
            }
            std::fputc('\n', out);
        }
        ok = out != nullptr && std::fclose(out) == 0 && ok;
        auto contour = NewPlot(2, (std::to_string(n) + " x " + std::to_string(n) + " Punkte").c_str(), "x", "y");
        ContourRecord& c = contour->CONTOUR.record;
        Copy(c.Z_FILE, sizeof c.Z_FILE, table);
        Copy(c.XY_FILE, sizeof c.XY_FILE, table);
        c.Z_TYPE = 3;
        c.XY_TYPE = 3;
        c.FIRST_RECORD[0] = 1;
        c.FIRST_RECORD[1] = 2;
        c.FIRST_RECORD[2] = 3;
        ok = ok && Save(*contour, folder, "contour-" + std::to_string(n) + ".bpr");
        if (!ok)
            break;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const bool bench = argc == 3 && std::strcmp(argv[1], "--bench") == 0;
    const bool memory = argc == 3 && std::strcmp(argv[1], "--bench-memory") == 0;
    const bool contours = argc == 3 && std::strcmp(argv[1], "--bench-contour") == 0;
    if (bench || memory || contours) {
        const std::filesystem::path folder = std::filesystem::absolute(argv[2]);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        constexpr std::pair<int, const char*> kLargeSizes[] = {{20000000, "2e7"}, {50000000, "5e7"}};
        if (contours)
            return WriteContourBenchPlots(folder) ? 0 : 1;
        return (bench ? WriteBenchPlots(folder) : WriteAsciiBenchPlots(folder, kLargeSizes)) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-examples [--bench | --bench-memory | --bench-contour] FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = WriteTable(folder / "waves.asc", 200, Waves, 4) && WriteTable(folder / "bars.asc", 12, Bars, 3) &&
              WriteTable(folder / "rose.asc", 181, Rose, 3);

    auto cartesian = NewPlot(0, "Drei Schwingungen", "Zeit [s]", "Amplitude");
    TableGraph(*cartesian, 0, "waves.asc", 2, "Sinus");
    TableGraph(*cartesian, 1, "waves.asc", 3, "Kosinus");
    TableGraph(*cartesian, 2, "waves.asc", 4, CP850("gedämpft").c_str());
    cartesian->GRAPH_COUNT = 3;
    ok = ok && Save(*cartesian, folder, "cartesian.bpr");

    auto bars = NewPlot(0, "Balken mit Fehlern", "Monat", "Wert");
    TableGraph(*bars, 0, "bars.asc", 2, "Messung");
    bars->GRAPHS[0].record.BAR_CHART = 1;
    bars->GRAPHS[0].record.SYMBOL_HEIGHT = 0.6F;
    TableGraph(*bars, 1, "bars.asc", 2, "Fehler");
    GraphDescriptor& b = bars->GRAPHS[1].record;
    b.ERROR_BARS = 1;
    Copy(b.ERROR_FILE, sizeof b.ERROR_FILE, "bars.asc");
    b.ERROR_FIRST_RECORD = 3;
    b.ERROR_FIRST_ELEMENT = 1;
    bars->GRAPH_COUNT = 2;
    ok = ok && Save(*bars, folder, "bars.bpr");

    auto polar = NewPlot(1, "Polare Rosette", "r", "phi");
    TableGraph(*polar, 0, "rose.asc", 2, "Rosette");
    TableGraph(*polar, 1, "rose.asc", 3, "Ellipse");
    polar->GRAPH_COUNT = 2;
    polar->COORDINATE_SYSTEM.record.AXIS_RATIO = 1.0F; // a square plot box keeps the circles round
    // The legend at a kept page position (top left): corner positions measure in the plot's r/phi ranges.
    polar->COORDINATE_SYSTEM.record.LEGEND_POSITION = 15;
    polar->COORDINATE_SYSTEM.record.LEGEND_X = 0.03F;
    polar->COORDINATE_SYSTEM.record.LEGEND_Y = 0.97F;
    ok = ok && Save(*polar, folder, "polar.bpr");

    ok = ok && WriteTable(folder / "wave.asc", 400, Complex, 3);
    auto complex = NewPlot(0, "Komplexe Welle", "x", "Realteil");
    TableGraph(*complex, 0, "wave.asc", 2, "Welle");
    complex->GRAPHS[0].record.Y_TYPE = 7;
    complex->GRAPHS[0].record.TRANSFORM = 1;
    complex->GRAPH_COUNT = 1;
    ok = ok && Save(*complex, folder, "complex.bpr");

    ok = ok && WriteTable(folder / "hill.asc", 41 * 41, Hill, 3);
    auto contour = HillContour(CP850("Zwei Hügel").c_str());
    ok = ok && Save(*contour, folder, "contour.bpr");

    // Level lines print in black on white and stay apart; shaded bands would all turn black.
    ok = ok && WriteTable(folder / "hill-levels.asc", 9, HillLevel, 2);
    auto lines = HillContour(CP850("Zwei Hügel in Höhenlinien").c_str());
    ContourRecord& l = lines->CONTOUR.record;
    l.DISPLAY_MODE = 1;
    Copy(l.LEVEL_FILE, sizeof l.LEVEL_FILE, "hill-levels.asc");
    l.LEVELS_RELATIVE = 1;
    lines->Z_LEGEND.record.POSITION = 0; // the lines need no colour bar
    ok = ok && Save(*lines, folder, "contour-lines.bpr");
    return ok ? 0 : 1;
}
