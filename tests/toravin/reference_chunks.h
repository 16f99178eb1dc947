// A plain, slow encoder of LC and DELTA chunks that the tests hold the fast one against: each line is
// planned as one packet code per unit, and every merge rule visits every position from the left.
#pragma once

#include <cstdint>
#include <vector>

namespace toravin_test {

// The whole chunk, header included, as make_lc_chunk and make_delta_chunk write it; empty when no
// pixel changed.
std::vector<std::uint8_t> reference_lc_chunk(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                                             int width, int height, bool double_buffer);
std::vector<std::uint8_t> reference_delta_chunk(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                                                int width, int height, bool double_buffer);

} // namespace toravin_test
