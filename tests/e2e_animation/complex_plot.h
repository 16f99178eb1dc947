// A two-dimensional parameter file with one complex64 graph of 64 values 1.5 + 0i, fixed y
// limits -2 .. 2 and no grid, written at explicit offsets.
#pragma once

#include <cstdint>
#include <string>

#include "engine_objects/binary_fixture.h"
#include "tests/common/temporary_folder.h"

inline constexpr std::int16_t kShowRealPart = 1;
inline constexpr std::int16_t kShowMagnitude = 2;

inline std::string WriteComplexPlot(const TemporaryFolder& folder, std::int16_t transform)
{
    using namespace binary_fixture;
    std::string axes = CoordinateSystem();
    PutFloat(axes, 24, -2.0F); // Y_MIN
    PutFloat(axes, 28, 2.0F);  // Y_MAX
    Put16(axes, 40, 0);        // no grid
    std::string graph = Graph("c.c64");
    Put32(graph, 520, 1);    // Y_FIRST_RECORD
    Put32(graph, 1588, 512); // BLOCK_SIZE: one record of 64 values
    Put16(graph, 1696, 2);   // Y_TYPE complex64
    Put16(graph, 1698, transform);
    std::string values(512, '\0');
    for (std::size_t i = 0; i < 64; ++i)
        PutFloat(values, 8 * i, 1.5F);
    folder.Write("c.c64", values);
    return folder.Write("c.bpr", "QUENDAL BIN-FILE" + axes + graph);
}
