// The reading plan of ASCII columns and the complex conversion after it.
#include "quendal/engine/loading/ascii_plan.h"

#include <complex>
#include <vector>

#include "quendal/engine/loading/display_transform.h"

namespace {

struct Pass {
    std::vector<AsciiSlot*> slots;
    bool reads_values = false; // y or x, not only error values
};

std::vector<Pass> PlanPasses(AsciiRequest& request)
{
    AsciiSlot& y = request.slots[kSlotY];
    AsciiSlot& x = request.slots[kSlotX];
    AsciiSlot& e = request.slots[kSlotError];
    std::vector<Pass> passes;
    if (request.y_ascii) {
        Pass first{{&y}, true};
        if (request.complex_derived)
            first.slots.push_back(&request.slots[kSlotImaginary]);
        if (request.x_ascii && x.path == y.path)
            first.slots.push_back(&x);
        if (request.error_ascii && e.path == y.path)
            first.slots.push_back(&e);
        passes.push_back(first);
    }
    if (request.x_ascii && (!request.y_ascii || x.path != y.path)) {
        Pass second{{&x}, true};
        if (request.error_ascii && e.path == x.path && (!request.y_ascii || e.path != y.path))
            second.slots.push_back(&e);
        passes.push_back(second);
    }
    const bool error_with_y = request.y_ascii && e.path == y.path;
    const bool error_with_x = request.x_ascii && e.path == x.path;
    if (request.error_ascii && !error_with_y && !error_with_x)
        passes.push_back(Pass{{&e}, false});
    return passes;
}

void ConvertComplex(const AsciiRequest& request, std::span<float> reals, std::span<const float> imaginaries)
{
    int code = request.transform;
    const bool rotate = code >= kTransformRotation;
    if (rotate)
        code -= kTransformRotation;
    const std::complex<double> rotation = PhaseRotation(request.angle);
    for (std::size_t i = 0; i < reals.size(); ++i) {
        std::complex<double> z(reals[i], imaginaries[i]);
        if (rotate)
            z *= rotation;
        reals[i] = ComplexDisplayValue(code, z);
    }
    if (code == kTransformUnwrappedPhase)
        UnwrapPhase(reals);
}

} // namespace

int ReadAsciiData(AsciiRequest& request, std::int32_t& point_count, LoadLog& log)
{
    const std::int64_t k = request.interval < 1 ? 1 : request.interval;
    const std::int64_t wanted = point_count < 0 ? -static_cast<std::int64_t>(point_count) : point_count;
    const std::int64_t length = (wanted + k - 1) / k;

    std::vector<float> imaginaries;
    AsciiSlot& imaginary = request.slots[kSlotImaginary];
    if (request.complex_derived) {
        imaginaries.assign(static_cast<std::size_t>(length), 0.0F);
        imaginary.values = imaginaries;
    }

    // The imaginary slot must not keep pointing at the temporary array.
    auto finish = [&imaginary](int code) {
        imaginary.values = {};
        return code;
    };
    int result = kAsciiOk;
    const std::vector<Pass> passes = PlanPasses(request);
    for (std::size_t p = 0; p < passes.size(); ++p) {
        const int code = ReadAsciiColumns(passes[p].slots, point_count, k, log);
        if (code == kAsciiOk)
            continue;
        if (!request.y_ascii)
            return finish(kAsciiFailed);
        if (p == 0)
            return finish(code);
        if (passes[p].reads_values)
            return finish(kAsciiFailed);
        // Only the error values are missing: the rest still needs its conversion below.
        result = kAsciiErrorBarsFailed;
    }
    if (request.complex_derived) {
        std::span<float> reals = request.slots[kSlotY].values;
        ConvertComplex(request, reals.first(static_cast<std::size_t>(std::min<std::int64_t>(length, reals.size()))),
                       imaginaries);
    }
    return finish(result);
}
