// Parameter files for the user-interface tests, written at explicit offsets with their data.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/engine_objects/binary_fixture.h"

namespace plot_files {

inline constexpr std::size_t kTagBytes = 16;
inline constexpr std::size_t kCoordinateSystemBytes = 520;
inline constexpr std::size_t kGraphBytes = 1728;
inline constexpr std::size_t kFileNameField = 48;    // in the coordinate-system record, 100 bytes
inline constexpr std::size_t kPointCountField = 524; // in a graph record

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
        binary_fixture::Put32(graph, kPointCountField, 5);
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

namespace graph_field {
inline constexpr std::size_t kYColumn = 520;
inline constexpr std::size_t kXFile = 787;
inline constexpr std::size_t kXColumn = 1052;
inline constexpr std::size_t kBlockSize = 1588;
inline constexpr std::size_t kPlotType = 1692;
inline constexpr std::size_t kYType = 1696;
inline constexpr std::size_t kTransform = 1698;
} // namespace graph_field
inline constexpr std::size_t kYMinField = 24; // in the coordinate-system record
inline constexpr std::size_t kYMaxField = 28;

// An x/y plot of one graph from an ASCII table whose x runs 0, 1, ..., 100: with its automatic
// limits the x range is 0 .. 100. `ratio` is the axis ratio. Returns its path.
inline std::string WriteLinePlot(const std::string& folder, float ratio = 0.75F)
{
    std::ofstream table(folder + "/line.asc");
    for (int x = 0; x <= 100; ++x)
        table << x << ' ' << (x % 20) * 0.1 - 1.0 << '\n';
    std::string graph = binary_fixture::Graph("line.asc");
    binary_fixture::PutText(graph, graph_field::kXFile, "line.asc");
    binary_fixture::Put32(graph, graph_field::kXColumn, 1);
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
    binary_fixture::PutFloat(axes, kYMinField, -2.0F);
    binary_fixture::PutFloat(axes, kYMaxField, 2.0F);
    std::string graph = binary_fixture::Graph("c.c64");
    binary_fixture::Put32(graph, graph_field::kYColumn, 1);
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
        binary_fixture::Put32(graph, graph_field::kYColumn, static_cast<std::uint32_t>(i + 1));
        binary_fixture::Put32(graph, kPointCountField, 0);
        bytes += graph;
    }
    const std::string path = folder + "/shared.bpr";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace plot_files
