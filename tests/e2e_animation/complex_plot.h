// A two-dimensional parameter file with one complex64 graph of 64 values 1.5 + 0i, fixed y
// limits -2 .. 2 and no grid, written at explicit offsets.
#pragma once

#include <cstdint>
#include <string>

#include "engine_objects/binary_fixture.h"
#include "tests/common/record_offsets.h"
#include "tests/common/temporary_folder.h"

inline constexpr std::int16_t kShowRealPart = 1;
inline constexpr std::int16_t kShowMagnitude = 2;

inline std::string WriteComplexPlot(const TemporaryFolder& folder, std::int16_t transform)
{
    using namespace binary_fixture;
    std::string axes = CoordinateSystem();
    namespace cs = record_offsets::coordinate_system;
    namespace field = record_offsets::graph;
    PutFloat(axes, cs::kYMin, -2.0F);
    PutFloat(axes, cs::kYMax, 2.0F);
    Put16(axes, cs::kGrid, 0); // no grid
    std::string graph = Graph("c.c64");
    Put32(graph, field::kYFirstRecord, 1);
    Put32(graph, field::kBlockSize, 512); // one record of 64 values
    Put16(graph, field::kYType, 2);       // complex64
    Put16(graph, field::kTransform, transform);
    std::string values(512, '\0');
    for (std::size_t i = 0; i < 64; ++i)
        PutFloat(values, 8 * i, 1.5F);
    folder.Write("c.c64", values);
    return folder.Write("c.bpr", "QUENDAL BIN-FILE" + axes + graph);
}
