// Parameter files for the user-interface tests, written at explicit offsets with their data.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/common/record_offsets.h"
#include "tests/engine_objects/binary_fixture.h"

namespace plot_files {

using record_offsets::kCoordinateSystemBytes, record_offsets::kGraphBytes, record_offsets::kTagBytes;
namespace graph_field = record_offsets::graph;
namespace contour_field = record_offsets::contour;
inline constexpr std::size_t kFileNameField = record_offsets::coordinate_system::kFileName;

// A parameter file of `graphs` graphs whose data files exist with five points each, so that
// nothing in it is found from the data: loaded, drawn and saved again under its name (which the
// file holds) it keeps every byte. Returns its path.
inline std::string WriteDrawablePlot(const std::string& folder, const std::string& name, int graphs, int pairs = 1)
{
    std::string coordinateSystem = binary_fixture::CoordinateSystem();
    std::fill_n(coordinateSystem.begin() + kFileNameField, 100, '\0');
    binary_fixture::PutText(coordinateSystem, kFileNameField, name.c_str());
    std::string bytes = "QUENDAL BIN-FILE" + coordinateSystem;
    for (int i = 0; i < graphs; ++i) {
        const std::string data = "g" + std::to_string(i) + ".asc";
        std::string graph = binary_fixture::Graph(data.c_str(), static_cast<std::int16_t>(i % 15 + 1));
        binary_fixture::Put32(graph, graph_field::kPointCount, 5);
        bytes += graph;
        std::ofstream table(folder + "/" + data);
        for (int row = 0; row < 5; ++row)
            table << row << ' ' << row * (i + 1) << '\n';
    }
    bytes += binary_fixture::Annotations(pairs);
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace plot_files

namespace plot_files {

// An x/y plot of one graph from an ASCII table whose x runs 0, 1, ..., 100: with its automatic
// limits the x range is 0 .. 100. `ratio` is the axis ratio. Returns its path.
inline std::string WriteLinePlot(const std::string& folder, float ratio = 0.75F)
{
    std::ofstream table(folder + "/line.asc");
    for (int x = 0; x <= 100; ++x)
        table << x << ' ' << (x % 20) * 0.1 - 1.0 << '\n';
    std::string graph = binary_fixture::Graph("line.asc");
    binary_fixture::PutText(graph, graph_field::kXFile, "line.asc");
    binary_fixture::Put32(graph, graph_field::kXFirstRecord, 1);
    binary_fixture::Put16(graph, graph_field::kPlotType, 2); // x from the file
    const std::string path = folder + "/line.bpr";
    std::ofstream(path, std::ios::binary) << "QUENDAL BIN-FILE" + binary_fixture::CoordinateSystem(ratio) + graph;
    return path;
}

// An x/y plot of one complex64 graph of 64 values 1.5 + 0i shown as its real part, y limits
// -2 .. 2: its phase can turn. Returns its path.
inline std::string WriteComplexPlot(const std::string& folder)
{
    std::string axes = binary_fixture::CoordinateSystem();
    binary_fixture::PutFloat(axes, record_offsets::coordinate_system::kYMin, -2.0F);
    binary_fixture::PutFloat(axes, record_offsets::coordinate_system::kYMax, 2.0F);
    std::string graph = binary_fixture::Graph("c.c64");
    binary_fixture::Put32(graph, graph_field::kYFirstRecord, 1);
    binary_fixture::Put32(graph, graph_field::kBlockSize, 512); // one record of 64 values
    binary_fixture::Put16(graph, graph_field::kYType, 2);       // complex64
    binary_fixture::Put16(graph, graph_field::kTransform, 1);   // real part
    std::string values(512, '\0');
    for (std::size_t i = 0; i < 64; ++i)
        binary_fixture::PutFloat(values, 8 * i, 1.5F);
    std::ofstream(folder + "/c.c64", std::ios::binary) << values;
    const std::string path = folder + "/c.bpr";
    std::ofstream(path, std::ios::binary) << "QUENDAL BIN-FILE" + axes + graph;
    return path;
}

// An x/y plot of `graphs` graphs whose y values are all the points of the shared block's
// columns 1, 2, ..., with equidistant x. Returns its path.
inline std::string WriteSharedPlot(const std::string& folder, int graphs)
{
    std::string bytes = "QUENDAL BIN-FILE" + binary_fixture::CoordinateSystem();
    for (int i = 0; i < graphs; ++i) {
        std::string graph = binary_fixture::Graph("shared", static_cast<std::int16_t>(1 + i % 15));
        binary_fixture::Put16(graph, graph_field::kYType, 8); // the shared block
        binary_fixture::Put32(graph, graph_field::kYFirstRecord, static_cast<std::uint32_t>(i + 1));
        binary_fixture::Put32(graph, graph_field::kPointCount, 0);
        bytes += graph;
    }
    const std::string path = folder + "/shared.bpr";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace plot_files

namespace plot_files {

// A 3-D contour plot with its Z legend at the right: z = x + y over a grid of 21 x 21 points in
// "hill.asc" (columns x, y, z), two colour zones of ten colours each from cyan to red. Returns
// its path.
inline std::string WriteContourPlot(const std::string& folder, const std::string& name)
{
    using binary_fixture::Put16, binary_fixture::Put32, binary_fixture::PutFloat, binary_fixture::PutText;
    std::string coordinateSystem = binary_fixture::CoordinateSystem();
    std::fill_n(coordinateSystem.begin() + kFileNameField, 100, '\0');
    PutText(coordinateSystem, kFileNameField, name.c_str());

    namespace zl = record_offsets::z_legend;
    std::string legend(record_offsets::kZLegendBytes, '\0');
    Put32(legend, zl::kZMinor, 1);
    Put16(legend, zl::kGridInterpolation, 1); // a line grid, interpolated
    Put16(legend, zl::kPosition, 1);          // right
    PutFloat(legend, zl::kBoxScale, 0.7F);
    PutFloat(legend, zl::kBoxOffset, -1.0F);
    Put32(legend, zl::kNumbersFont, 2);
    Put32(legend, zl::kFont, 2);
    PutFloat(legend, zl::kFontSize, 1.0F);
    Put32(legend, zl::kZDecimals, 4);
    PutText(legend, zl::kLabel, "Z-Achse");

    namespace f = contour_field;
    std::string contour(record_offsets::kContourBytes, '\0');
    PutText(contour, f::kZFile, "hill.asc");
    PutText(contour, f::kXYFile, "hill.asc");
    for (std::size_t axis = 0; axis < 3; ++axis) {
        Put32(contour, f::kFirstRecord + 4 * axis, static_cast<std::uint32_t>(axis + 1));
        Put32(contour, f::kFirstElement + 4 * axis, 1);
        PutFloat(contour, f::kFactor + 4 * axis, 1.0F);
        Put16(contour, f::kTransform + 2 * axis, 1);
    }
    Put32(contour, f::kBlockSize, 512);
    Put16(contour, f::kXYType, 3);
    Put16(contour, f::kZType, 3);
    const float zones[2][2] = {{0.0F, 0.5F}, {0.5F, 1.0F}};
    for (std::size_t zone = 0; zone < 2; ++zone) {
        PutFloat(contour, f::kZones + 12 * zone, zones[zone][0]);
        PutFloat(contour, f::kZones + 12 * zone + 4, zones[zone][1]);
        Put32(contour, f::kZones + 12 * zone + 8, 10);
    }
    const float palette[4][5] = {{0, 1, -1, -1, -1}, {0, 1, 1, 1, 1}, {1, 0, 1, 1, 1}, {1, 0, 1, 1, 1}};
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t point = 0; point < 5; ++point)
            PutFloat(contour, f::kPosition + 20 * row + 4 * point, palette[row][point]);
    PutFloat(contour, f::kCentreValue, 0.5F);
    Put32(contour, f::kZonesRelative, 1);
    Put32(contour, f::kClipData, 1);
    Put16(contour, f::kSymbol, 3);
    PutFloat(contour, f::kSymbolHeight, 0.7F);
    Put16(contour, f::kLineStyle, 1);
    Put16(contour, f::kLineWidth, 3);

    std::ofstream table(folder + "/hill.asc");
    for (int x = 0; x <= 20; ++x)
        for (int y = 0; y <= 20; ++y)
            table << x << ' ' << y << ' ' << x + y << '\n';
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary)
        << "QUENDAL 3DP-FILE" + coordinateSystem + legend + contour + binary_fixture::Annotations(1);
    return path;
}

} // namespace plot_files
