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
        std::string graph = binary_fixture::Graph(data.c_str(), static_cast<std::int16_t>(i + 1));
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
