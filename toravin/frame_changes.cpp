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

namespace {

template <int kUnitPixels>
int load_units(LinePlan& plan, const std::uint8_t* al, const std::uint8_t* bl, const std::uint8_t* cl,
               bool double_buffer)
{
    int changed_pixels = 0;
    for (int u = 0; u < plan.units; ++u) {
        const int x = u * kUnitPixels;
        bool changed = false;
        std::uint16_t value = 0;
        for (int i = 0; i < kUnitPixels; ++i) {
            changed = changed || cl[x + i] != bl[x + i] || (double_buffer && cl[x + i] != al[x + i]);
            value = static_cast<std::uint16_t>(value | cl[x + i] << (8 * i));
        }
        plan.value[u] = value;
        plan.changed[u] = changed;
        changed_pixels += changed ? kUnitPixels : 0;
    }
    return changed_pixels;
}

} // namespace

int load_line(LinePlan& plan, const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
              const FrameGeometry& geometry, int y, int unit_pixels)
{
    const std::size_t row = static_cast<std::size_t>(y) * geometry.width;
    plan.units = geometry.width / unit_pixels;
    return unit_pixels == 1 ? load_units<1>(plan, a + row, b + row, c + row, geometry.double_buffer)
                            : load_units<2>(plan, a + row, b + row, c + row, geometry.double_buffer);
}

void write_planned_line(const LinePlan& plan, const std::uint8_t* line, int unit_pixels, ByteSink& sink)
{
    int skipped = plan.first_coded;
    for (int u = plan.first_coded; u <= plan.last_coded;) {
        const int code = plan.code[u];
        if (code == 0) {
            ++skipped;
            ++u;
            continue;
        }
        put_value(sink, skipped * unit_pixels, kByte);
        skipped = 0;
        const std::uint8_t* data = line + static_cast<std::size_t>(u) * unit_pixels;
        if (code > 0) {
            put_value(sink, code, kSignedByte);
            for (int i = 0; i < code * unit_pixels; ++i)
                sink.put(data[i]);
            u += code;
        } else {
            put_value(sink, code, kSignedByte);
            for (int i = 0; i < unit_pixels; ++i)
                sink.put(data[i]);
            u -= code;
        }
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
