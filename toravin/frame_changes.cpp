// The change rule of LC and DELTA chunks and the writing of planned lines.
#include "toravin/line_planner.h"

#include <cstdio>
#include <cstring>

namespace toravin {

std::vector<std::uint8_t> find_changed_lines(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                                             const FrameGeometry& geometry)
{
    std::vector<std::uint8_t> changed(static_cast<std::size_t>(geometry.height));
    const std::size_t width = static_cast<std::size_t>(geometry.width);
    for (int y = 0; y < geometry.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        changed[y] = std::memcmp(c + row, b + row, width) != 0 ||
                     (geometry.double_buffer && std::memcmp(c + row, a + row, width) != 0);
    }
    return changed;
}

void write_planned_line(const LinePlan& plan, ByteSink& sink)
{
    int next_unit = 0; // the first unit behind the previous packet
    for (int i = 0; i < plan.count; ++i) {
        const Packet& packet = plan.packets[i];
        put_value(sink, (packet.start - next_unit) * plan.unit_pixels, kByte);
        put_value(sink, packet.literal ? packet.length : -packet.length, kSignedByte);
        const int data_units = packet.literal ? packet.length : 1;
        sink.put_bytes(plan.line + static_cast<std::size_t>(packet.start) * plan.unit_pixels,
                       static_cast<std::size_t>(data_units) * plan.unit_pixels);
        next_unit = packet.end() + 1;
    }
}

void report_changed_pixels(const char* label, std::size_t size, std::int64_t changed_pixels,
                           const FrameGeometry& geometry)
{
    // The share is computed in single precision, as the figures were always shown.
    const float share =
        100.0f * static_cast<float>(changed_pixels) / static_cast<float>(geometry.width * geometry.height);
    std::printf(" %s chunk: %zu bytes    new pixels: %.2f %%\n", label, size, static_cast<double>(share));
}

} // namespace toravin
