// A graph's binary sources and their readers.
#include "quendal/engine/loading/graph_sources.h"

#include <cstdlib>

#include "quendal/engine/loading/display_transform.h"

// Maps the type codes of a graph's record to element kinds, sizes and addresses, and reads its
// binary y, x and error series through them. The loader takes sizes and addresses from here to
// check a file before reading. The readers then pick the kind from the type code and pass real
// data to ReadRealSeries and complex data to ReadComplexSeries, together with the part or
// transform wanted.
int YElementSize(int type)
{
    static constexpr int kSizes[] = {2, 4, 8, 2, 4, 8, 16, 8, 4};
    // The table is indexed by the type code, so its order must follow the codes; a code outside it
    // gives 0.
    return type >= 0 && type <= kTypeSharedMemory ? kSizes[type] : 0;
}

std::int32_t AutomaticBlockSize(std::int64_t elements, int element_size)
{
    constexpr std::int64_t kLargestBlock = 2048;
    const std::int64_t bytes = elements * element_size;
    std::int64_t block = element_size;
    // For 3000 elements of 4 bytes, 12000 bytes divide by 4, 8, 16 and 32 but not by 64, so the
    // loop stops at 64 and half of it, 32, is returned. An element size of 0 skips the loop and
    // returns 0.
    while (block > 0 && bytes % block == 0 && block <= kLargestBlock)
        block *= 2;
    return static_cast<std::int32_t>(block / 2);
}

std::optional<ElementKind> BinaryYKind(int y_type)
{
    switch (y_type) {
    case kTypeInt16: return ElementKind::Int16;
    case kTypeFloat32: return ElementKind::Float32;
    case kTypeComplex64: return ElementKind::Complex64;
    case kTypeInt32: return ElementKind::Int32;
    case kTypeFloat64: return ElementKind::Float64;
    case kTypeComplex128: return ElementKind::Complex128;
    default: return std::nullopt;
    }
}

// Errors of complex data are real numbers with the width of one component, so Complex64 goes with
// Float32.
std::optional<ElementKind> ErrorKind(int y_type)
{
    switch (y_type) {
    case kTypeInt16: return ElementKind::Int16;
    case kTypeFloat32:
    case kTypeComplex64: return ElementKind::Float32;
    case kTypeInt32: return ElementKind::Int32;
    case kTypeFloat64:
    case kTypeComplex128: return ElementKind::Float64;
    default: return std::nullopt;
    }
}

std::optional<ElementKind> XKind(int x_type)
{
    // The sign tells the real from the imaginary part and has no bearing on the element kind.
    switch (std::abs(x_type)) {
    case kTypeInt16: return ElementKind::Int16;
    case kTypeFloat32: return ElementKind::Float32;
    case kTypeInt32: return ElementKind::Int32;
    case kTypeFloat64: return ElementKind::Float64;
    case kTypeComplex64:
    case kTypeComplex64 + kXTypeRotation: return ElementKind::Complex64;
    case kTypeComplex128:
    case kTypeComplex128 + kXTypeRotation: return ElementKind::Complex128;
    default: return std::nullopt;
    }
}

std::int64_t PointInterval(const GraphDescriptor& record)
{
    // Widened before the absolute value, because the lowest 32-bit number has no positive
    // counterpart in 32 bits. A step of 0 means every point.
    return record.STEP == 0 ? 1 : std::abs(static_cast<std::int64_t>(record.STEP));
}

std::int64_t PointCount(const GraphDescriptor& record)
{
    // A negative count is an automatically found one; its magnitude is the number of points.
    return std::abs(static_cast<std::int64_t>(record.POINT_COUNT));
}

namespace {
SeriesAddress Address(const GraphDescriptor& record, std::int32_t first_record, std::int32_t first_element)
{
    return {record.BLOCK_SIZE, first_record, first_element, PointCount(record), PointInterval(record)};
}
} // namespace

SeriesAddress YAddress(const GraphDescriptor& r) { return Address(r, r.Y_FIRST_RECORD, r.Y_FIRST_ELEMENT); }
SeriesAddress XAddress(const GraphDescriptor& r) { return Address(r, r.X_FIRST_RECORD, r.X_FIRST_ELEMENT); }
SeriesAddress ErrorAddress(const GraphDescriptor& r) { return Address(r, r.ERROR_FIRST_RECORD, r.ERROR_FIRST_ELEMENT); }

int QUENDAL_LOAD_BINARY_Y_DATA(const DataFile& file, const GraphDescriptor& record, std::span<float> x,
                               std::span<float> y, const ChunkReporter& report)
{
    const std::optional<ElementKind> kind = BinaryYKind(record.Y_TYPE);
    if (!kind)
        return kReadFailed;
    if (*kind != ElementKind::Complex64 && *kind != ElementKind::Complex128)
        return ReadRealSeries(file, YAddress(record), *kind, y, report);
    ComplexReading reading;
    reading.transform = record.TRANSFORM;
    // Code 12 becomes 2, magnitude, with rotation. Y_FACTOR then holds the angle in degrees.
    if (reading.transform >= kTransformRotation) {
        reading.transform -= kTransformRotation;
        reading.rotate = true;
        reading.rotation_degrees = record.Y_FACTOR;
    }
    // In this plot type the real parts become the x values, filled in the same pass as y.
    if (record.PLOT_TYPE == 1)
        reading.real_parts = x;
    return ReadComplexSeries(file, YAddress(record), *kind, reading, y);
}

int QUENDAL_LOAD_BINARY_X_DATA(const DataFile& file, const GraphDescriptor& record, std::span<float> x)
{
    const std::optional<ElementKind> kind = XKind(record.X_TYPE);
    if (!kind)
        return kReadFailed;
    if (*kind != ElementKind::Complex64 && *kind != ElementKind::Complex128)
        return ReadRealSeries(file, XAddress(record), *kind, x);
    ComplexReading reading;
    // A positive type takes the real part as x, a negative one the imaginary part.
    reading.transform = record.X_TYPE > 0 ? kTransformReal : kTransformImaginary;
    reading.rotate = std::abs(record.X_TYPE) > kXTypeRotation;
    reading.rotation_degrees = record.X_FACTOR;
    return ReadComplexSeries(file, XAddress(record), *kind, reading, x);
}

int ReadErrorSeries(const DataFile& file, const GraphDescriptor& record, std::span<float> errors)
{
    const std::optional<ElementKind> kind = ErrorKind(record.Y_TYPE);
    // A y type without an error kind is reported as a failed read.
    return kind ? ReadRealSeries(file, ErrorAddress(record), *kind, errors) : kReadFailed;
}
