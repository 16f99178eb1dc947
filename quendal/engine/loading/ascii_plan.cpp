// The reading plan of ASCII columns and the complex conversion after it.
#include "quendal/engine/loading/ascii_plan.h"

#include <algorithm>
#include <bit>
#include <complex>
#include <cstdint>
#include <vector>

#include "platform/os2/codepage850.h"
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

// Values that are not finite: numbers beyond a float, tokens that form no number. One test of
// the exponent bits per value, which the compiler does many at a time.
std::int64_t NotFinite(std::span<const float> values)
{
    std::int64_t count = 0;
    for (const float v : values)
        count += (std::bit_cast<std::uint32_t>(v) & 0x7F800000U) == 0x7F800000U ? 1 : 0;
    return count;
}

// One line per file whose columns hold values that are no number: they are gaps in the drawing.
void NoteNonNumbers(const std::vector<const Pass*>& passes, std::int64_t length, LoadLog& log)
{
    static constexpr auto kNoNumbers =
        CP850("Die ASCII-Datei '%s' enthält %lld Wert(e), die keine Zahl im float-Bereich sind (etwa 1e400 oder ein "
              "einzelnes '-'); sie bleiben Lücken im Graphen.");
    for (const Pass* pass : passes) {
        std::int64_t count = 0;
        for (const AsciiSlot* slot : pass->slots)
            count += NotFinite(
                slot->values.first(std::min<std::size_t>(slot->values.size(), static_cast<std::size_t>(length))));
        if (count > 0)
            log.Printf(kNoticeLine, kNoNumbers.c_str(), pass->slots[0]->path.c_str(), static_cast<long long>(count));
    }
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

namespace {

// The first pass of a count in one reading: its slots gather while it counts, and the arrays are
// fitted to the count. kAsciiOk when the other passes can follow with the count.
int GatherFirstPass(AsciiRequest& request, const Pass& pass, std::vector<float>& imaginaries, std::int32_t& point_count,
                    std::int64_t k, LoadLog& log)
{
    std::vector<std::vector<float>*> targets;
    for (AsciiSlot* slot : pass.slots) {
        const auto index = static_cast<std::size_t>(slot - request.slots.data());
        targets.push_back(index == kSlotImaginary ? &imaginaries : request.gather[index]);
        slot->gathered = targets.back();
        slot->gather_limit = request.gather_limit;
        slot->gather_spare = request.gather_spare;
    }
    const int code = ReadAsciiColumns(pass.slots, point_count, k, log);
    for (AsciiSlot* slot : pass.slots)
        slot->gathered = nullptr;
    if (code != kAsciiCounted || point_count == 0)
        return code;
    const std::int64_t length = (-static_cast<std::int64_t>(point_count) + k - 1) / k;
    const bool complete = std::all_of(targets.begin(), targets.end(), [length](const std::vector<float>* gathered) {
        return gathered == nullptr || static_cast<std::int64_t>(gathered->size()) >= length;
    });
    if (!request.fit(length, complete))
        return kAsciiFailed;
    if (request.complex_derived) {
        imaginaries.resize(static_cast<std::size_t>(length));
        request.slots[kSlotImaginary].values = imaginaries;
    }
    return kAsciiOk;
}

} // namespace

int ReadAsciiData(AsciiRequest& request, std::int32_t& point_count, LoadLog& log)
{
    const std::int64_t k = request.interval < 1 ? 1 : request.interval;
    const std::int64_t wanted = point_count < 0 ? -static_cast<std::int64_t>(point_count) : point_count;
    const std::int64_t length = (wanted + k - 1) / k;
    const bool gathering = wanted == 0 && request.fit;

    std::vector<float> imaginaries;
    AsciiSlot& imaginary = request.slots[kSlotImaginary];
    if (request.complex_derived && !gathering) {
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
    std::vector<const Pass*> read;
    for (std::size_t p = 0; p < passes.size(); ++p) {
        const int code = p == 0 && gathering ? GatherFirstPass(request, passes[p], imaginaries, point_count, k, log)
                                             : ReadAsciiColumns(passes[p].slots, point_count, k, log);
        if (code == kAsciiOk) {
            read.push_back(&passes[p]);
            continue;
        }
        if (!request.y_ascii)
            return finish(kAsciiFailed);
        if (p == 0)
            return finish(code);
        if (passes[p].reads_values)
            return finish(kAsciiFailed);
        // Only the error values are missing: the rest still needs its conversion below.
        result = kAsciiErrorBarsFailed;
    }
    const std::int64_t read_count = point_count < 0 ? -static_cast<std::int64_t>(point_count) : point_count;
    NoteNonNumbers(read, (read_count + k - 1) / k, log);
    if (request.complex_derived) {
        const std::int64_t count = read_count;
        const std::size_t shown = std::min(
            {static_cast<std::size_t>((count + k - 1) / k), request.slots[kSlotY].values.size(), imaginaries.size()});
        ConvertComplex(request, request.slots[kSlotY].values.first(shown), imaginaries);
    }
    return finish(result);
}
