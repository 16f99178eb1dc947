// Lanes of float ranges in vector registers.
#include "quendal/engine/support/finite_range.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

// GCC's and Clang's vector extension: each operator acts on the four values at once, and
// `condition ? a : b` picks lane by lane, so a lane's min is (v < low ? v : low), as std::min.
typedef float Float4 __attribute__((vector_size(16)));
typedef std::int32_t Int4 __attribute__((vector_size(16)));
constexpr int kLanes = FiniteRange::kLanes;

constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(float v) { return v - v == 0.0F; }

Float4 Load(const float* values)
{
    Float4 v;
    std::memcpy(&v, values, sizeof v);
    return v;
}

// Several vectors at a time, each into registers of its own: the minimum of one vector then
// does not wait for that of the vector before, which would leave the processor idle most of the
// time.
constexpr int kStreams = 4;

// The streams' lows (or highs) of each lane as one pass over the lane's values in order keeps
// it: `replaces(kept, v)` tells whether a later v replaces the kept one. Equal values are the
// same but for zeros, +0 and −0: which one a lane keeps depends on their order, which the
// streams lost, so that lane is read again for its first zero.
template <class Replaces>
void JoinStreams(const Float4 (&streams)[kStreams], float (&lanes)[kLanes], const float* values, Replaces replaces)
{
    for (int lane = 0; lane < kLanes; ++lane) {
        float kept = streams[0][lane];
        bool mixed_zeros = false;
        for (int s = 1; s < kStreams; ++s) {
            const float v = streams[s][lane];
            if (replaces(kept, v)) {
                kept = v;
                mixed_zeros = false;
            } else if (v == kept && std::signbit(v) != std::signbit(kept)) {
                mixed_zeros = true;
            }
        }
        if (mixed_zeros) {
            std::int64_t k = lane;
            while (values[k] != 0.0F)
                k += kLanes;
            kept = values[k];
        }
        lanes[lane] = kept;
    }
}

constexpr std::int64_t kCopyBlock = 4096;                // values copied before their range is taken
constexpr std::int64_t kLineValues = 64 / sizeof(float); // values in a cache line
constexpr std::int64_t kReadAhead = 512;                 // values between a prefetch and its use

} // namespace

float FiniteRange::Low() const { return *std::min_element(std::begin(low), std::end(low)); }
float FiniteRange::High() const { return *std::max_element(std::begin(high), std::end(high)); }

void FiniteRange::Merge(const FiniteRange& later)
{
    for (int lane = 0; lane < kLanes; ++lane) {
        low[lane] = std::min(low[lane], later.low[lane]);
        high[lane] = std::max(high[lane], later.high[lane]);
    }
    all_finite = all_finite && later.all_finite;
}

namespace {

// take(stream, index, vector) for the vectors of values[0 … end), end a multiple of four:
// kStreams of them at a time, each in a stream of its own.
template <class Take>
void ForEachVector(const float* values, std::int64_t end, Take&& take)
{
    std::int64_t i = 0;
    for (; i + kStreams * kLanes <= end; i += kStreams * kLanes)
        for (int s = 0; s < kStreams; ++s)
            take(s, i + s * kLanes, Load(values + i + s * kLanes));
    for (; i < end; i += kLanes)
        take(0, i, Load(values + i));
}

// The low and the high of each lane of each stream.
struct Streams {
    Float4 low[kStreams], high[kStreams];
    Streams()
    {
        for (int s = 0; s < kStreams; ++s) {
            low[s] = Float4{kInf, kInf, kInf, kInf};
            high[s] = -low[s];
        }
    }
};

// The streams of values that are all finite: min and max as they are, and whether they were all
// finite after all (the bits of v − v, which are those of +0 for a finite v and of NaN else).
// The streams are taken in locals, which stay in registers: the values might overlap them else.
// store(index, vector) sees every vector as it is taken.
template <class Store>
bool TakeFinite(const float* values, std::int64_t end, Streams& streams, Store&& store)
{
    Streams taken;
    Int4 bits = {};
    ForEachVector(values, end, [&](int s, std::int64_t at, const Float4 v) {
        store(at, v);
        bits |= reinterpret_cast<Int4>(v - v);
        taken.low[s] = v < taken.low[s] ? v : taken.low[s];
        taken.high[s] = v > taken.high[s] ? v : taken.high[s];
    });
    streams = taken;
    return (bits[0] | bits[1] | bits[2] | bits[3]) == 0;
}

// The same where some are not finite: those are left out.
Streams TakeSomeFinite(const float* values, std::int64_t end)
{
    const Float4 inf = {kInf, kInf, kInf, kInf};
    Streams taken;
    ForEachVector(values, end, [&](int s, std::int64_t, const Float4 v) {
        const Int4 finite = v - v == 0.0F;
        const Float4 for_low = finite ? v : inf, for_high = finite ? v : -inf;
        taken.low[s] = for_low < taken.low[s] ? for_low : taken.low[s];
        taken.high[s] = for_high > taken.high[s] ? for_high : taken.high[s];
    });
    return taken;
}

} // namespace

namespace {

constexpr auto kNoStore = [](std::int64_t, Float4) {};

// The range of values[0 … count) from the streams of its vectors, which TakeFinite found all
// finite or not.
FiniteRange RangeFromStreams(const float* values, std::int64_t count, Streams streams, bool all_finite)
{
    const std::int64_t vectors_end = count - count % kLanes;
    FiniteRange range;
    range.all_finite = all_finite;
    if (!range.all_finite) // rare: the gaps of a line
        streams = TakeSomeFinite(values, vectors_end);
    JoinStreams(streams.low, range.low, values, [](float kept, float v) { return v < kept; });
    JoinStreams(streams.high, range.high, values, [](float kept, float v) { return v > kept; });
    for (std::int64_t i = vectors_end; i < count; ++i) {
        const float v = values[i];
        const bool finite = Finite(v);
        range.all_finite = range.all_finite && finite;
        range.low[0] = finite ? std::min(range.low[0], v) : range.low[0];
        range.high[0] = finite ? std::max(range.high[0], v) : range.high[0];
    }
    return range;
}

// Copies a block and takes its range in the same pass: each vector is stored as it is taken. A
// target on a vector boundary is written past the cache: the copy of a monitored plot's millions
// of values would otherwise first read every cache line of its target from memory, only to
// overwrite it. The source is asked for ahead of the copy, up to `readable` values from `from`:
// one core's stream of reads from memory is faster with it.
FiniteRange CopyBlockWithFiniteRange(const float* from, std::int64_t length, std::int64_t readable, float* into)
{
    const std::int64_t prefetch_end = readable - kReadAhead;
    const std::int64_t vectors_end = length - length % kLanes;
    Streams streams;
    bool all_finite;
#if defined(__SSE2__)
    if (reinterpret_cast<std::uintptr_t>(into) % sizeof(Float4) == 0) {
        all_finite =
            TakeFinite(from, vectors_end, streams, [from, into, prefetch_end](std::int64_t at, const Float4 v) {
                if (at % kLineValues == 0 && at < prefetch_end)
                    __builtin_prefetch(from + at + kReadAhead);
                _mm_stream_ps(into + at, reinterpret_cast<__m128>(v));
            });
        _mm_sfence(); // the streamed stores are seen before the values are read back below
    } else
#endif
    {
        all_finite = TakeFinite(from, vectors_end, streams,
                                [into](std::int64_t at, const Float4 v) { std::memcpy(into + at, &v, sizeof v); });
    }
    std::memcpy(into + vectors_end, from + vectors_end, static_cast<std::size_t>(length - vectors_end) * sizeof(float));
    return RangeFromStreams(into, length, streams, all_finite);
}

} // namespace

FiniteRange FiniteRangeOf(const float* values, std::int64_t count)
{
    Streams streams;
    const bool all_finite = TakeFinite(values, count - count % kLanes, streams, kNoStore);
    return RangeFromStreams(values, count, streams, all_finite);
}

FiniteRange CopyWithFiniteRange(const float* from, std::int64_t stride, std::int64_t count, float* into)
{
    FiniteRange range;
    for (std::int64_t first = 0; first < count; first += kCopyBlock) {
        const std::int64_t length = std::min(kCopyBlock, count - first);
        float* block = into + first;
        if (stride == 1) {
            range.Merge(CopyBlockWithFiniteRange(from + first, length, count - first, block));
            continue;
        }
        for (std::int64_t i = 0; i < length; ++i)
            block[i] = from[(first + i) * stride];
        range.Merge(FiniteRangeOf(block, length));
    }
    return range;
}

namespace {

// Bit l set for lane l of a comparison that holds.
int LaneBits(Int4 mask)
{
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask));
#else
    return (mask[0] ? 1 : 0) | (mask[1] ? 2 : 0) | (mask[2] ? 4 : 0) | (mask[3] ? 8 : 0);
#endif
}

// The first index of a value equal to `value`, which one of them is.
std::int64_t FirstIndexOf(const float* values, std::int64_t count, float value)
{
    const Float4 wanted = {value, value, value, value};
    std::int64_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
        if (const int bits = LaneBits(Load(values + i) == wanted))
            return i + std::countr_zero(static_cast<unsigned>(bits));
    while (values[i] != value)
        ++i;
    return i;
}

} // namespace

Extremes ExtremesOf(const float* values, std::int64_t count)
{
    const std::int64_t vectors_end = count - count % kLanes;
    Streams streams;
    Extremes e{kInf, -kInf, 0, 0, TakeFinite(values, vectors_end, streams, kNoStore)};
    Float4 low = streams.low[0], high = streams.high[0];
    for (int s = 1; s < kStreams; ++s) {
        low = streams.low[s] < low ? streams.low[s] : low;
        high = streams.high[s] > high ? streams.high[s] : high;
    }
    e.low = std::min(std::min(low[0], low[1]), std::min(low[2], low[3]));
    e.high = std::max(std::max(high[0], high[1]), std::max(high[2], high[3]));
    for (std::int64_t i = vectors_end; i < count; ++i) {
        const float v = values[i];
        e.all_finite = e.all_finite && Finite(v);
        e.low = std::min(e.low, v);
        e.high = std::max(e.high, v);
    }
    if (!e.all_finite)
        return e;
    // The streams keep no order among equal values: the first of each is found by its value.
    e.lowest = FirstIndexOf(values, count, e.low);
    e.highest = FirstIndexOf(values, count, e.high);
    e.low = values[e.lowest];
    e.high = values[e.highest];
    return e;
}
