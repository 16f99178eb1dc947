// Readers of binary record files.
//
// The file is read in pieces of at most 1 MiB into one reused buffer, starting at the next
// point the series needs, so memory stays small whatever the file size and a large interval
// skips what it does not use. The 10 MiB chunks of the progress lines are bookkeeping over
// the same reads.
#include "quendal/engine/loading/binary_reader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os2/large_pages.h"
#include "quendal/engine/loading/display_transform.h"

// Load copies file bytes straight into a value without swapping them, so on a big-endian host
// every number would come out wrong with no error.
static_assert(std::endian::native == std::endian::little,
              "data files are little-endian; reads assume a little-endian host");

// Bytes of one whole element, both parts together for the complex kinds. A value outside the
// enumeration gives 0, which CheckAddress reports as BlockSizeNotMultiple.
int ElementSize(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Int16: return 2;
    case ElementKind::Int32:
    case ElementKind::Float32: return 4;
    case ElementKind::Float64:
    case ElementKind::Complex64: return 8;
    case ElementKind::Complex128: return 16;
    }
    return 0;
}

// The order matters: the element size is tested before it divides, and a positive block size is
// what lets RecordsTouched and PlanChunks divide by it. The interval is not judged here, because
// its users raise anything below 1 to 1.
AddressFault CheckAddress(const SeriesAddress& address, int element_size)
{
    if (address.block_size <= 0)
        return AddressFault::BlockSizeNotPositive;
    if (element_size <= 0 || address.block_size % element_size != 0)
        return AddressFault::BlockSizeNotMultiple;
    if (address.first_record < 1)
        return AddressFault::FirstRecordBelowOne;
    if (address.first_element < 1)
        return AddressFault::FirstElementBelowOne;
    if (address.count < 1)
        return AddressFault::CountNotPositive;
    return AddressFault::None;
}

// The fields come from 32-bit record fields, so every product below stays far inside 64 bits.
std::int64_t RecordsTouched(const SeriesAddress& address, int element_size)
{
    // Offset of the last point's first byte, counted from the start of the first record. With
    // 512-byte records, 4-byte elements, first element 100 and count 200 it is 299 * 4 - 4 = 1192,
    // and 1192 / 512 + 1 gives 3 records.
    const std::int64_t last_point_byte = (address.count + address.first_element - 1) * element_size - element_size;
    return last_point_byte / address.block_size + 1;
}

// The last record touched must be there in full, even when the points end early in it. Three
// records touched from record 3 on, at 512 bytes each, need 512 * (2 + 3) = 2560 bytes.
std::int64_t RequiredFileSize(const SeriesAddress& address, int element_size)
{
    return address.block_size * (address.first_record - 1 + RecordsTouched(address, element_size));
}

std::int64_t OutputLength(const SeriesAddress& address)
{
    // Rounds up, because point 0 is taken whatever the interval: 10 points at interval 4 give (10
    // + 3) / 4 = 3 values, from points 0, 4 and 8.
    const std::int64_t k = std::max<std::int64_t>(address.interval, 1);
    return (address.count + k - 1) / k;
}

DataFile::DataFile(const std::string& path)
{
    std::int64_t size = 0;
    fd_ = OpenRegularFile(path, kNoSizeLimit, refusal_, size);
    if (fd_ >= 0)
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

// The source gives up its descriptor, so that only one of the two objects closes it.
DataFile::DataFile(DataFile&& other) noexcept : fd_(other.fd_), refusal_(other.refusal_) { other.fd_ = -1; }

DataFile& DataFile::operator=(DataFile&& other) noexcept
{
    // Without this test, assigning an object to itself would close its descriptor and then lose
    // it.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        refusal_ = other.refusal_;
        other.fd_ = -1;
    }
    return *this;
}

DataFile::~DataFile() { Close(); }

void DataFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// Asks the system at each call. The 0 given on failure is below any required size, so ScanSeries
// then refuses the series.
std::int64_t DataFile::Size() const
{
    struct stat info { };
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return info.st_size;
}

// Repeats short and interrupted reads until length bytes are in. A result below length means the
// end of the file or an error, so callers must compare the two.
std::int64_t DataFile::ReadAt(std::int64_t offset, void* buffer, std::int64_t length) const
{
    std::int64_t done = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (done < length) {
        const ssize_t got = ::pread(fd_, bytes + done, static_cast<std::size_t>(length - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

namespace {

constexpr std::int64_t kPieceBytes = 1 << 20;

// The buffer the pieces are read into, on a page boundary (see AllocatePageAligned).
struct FreeBytes {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
};
using PieceBuffer = std::unique_ptr<unsigned char[], FreeBytes>;

struct ChunkPlan {
    std::int64_t records_per_chunk;
    std::int64_t chunks;
};

// ⌊M·B / 10 MiB⌋ + 1 chunks of ⌊10 MiB / B⌋ records, never fewer than the records need; a
// size that is an exact multiple leaves the last chunk empty. A record larger than a chunk
// makes each chunk one record.
ChunkPlan PlanChunks(std::int64_t records, std::int64_t block_size)
{
    const std::int64_t bytes = records * block_size;
    const std::int64_t per_chunk = std::max<std::int64_t>(kChunkBytes / block_size, 1);
    if (bytes <= kChunkBytes)
        return {records, 1};
    // Counts the chunks needed when whole records fill a chunk badly. Five records of 6 MiB go one
    // to a chunk, so 5 chunks are needed where 30 / 10 + 1 would give only 4 and leave the last
    // record unread.
    const std::int64_t needed = (records + per_chunk - 1) / per_chunk;
    return {per_chunk, std::max(bytes / kChunkBytes + 1, needed)};
}

// Walks the points of the series: take(element, output index) for points 0, k, 2k, …
template <class Take>
int ScanSeries(const DataFile& file, const SeriesAddress& address, int s, std::span<float> out,
               const ChunkReporter* report, Take&& take)
{
    if (!file.IsOpen() || CheckAddress(address, s) != AddressFault::None)
        return kReadFailed;
    const std::int64_t k = std::max<std::int64_t>(address.interval, 1);
    // This and the file size are checked before the first read, so a refusal here leaves out
    // untouched. A longer out is accepted and its tail is not written.
    if (static_cast<std::int64_t>(out.size()) < OutputLength(address))
        return kReadFailed;
    const std::int64_t records = RecordsTouched(address, s);
    const std::int64_t series_start = address.block_size * (address.first_record - 1);
    if (file.Size() < RequiredFileSize(address, s))
        return kReadFailed;

    // Records follow each other without gaps, so the series is one run of bytes and a piece may
    // cross record boundaries.
    const std::int64_t first_point = series_start + (address.first_element - 1) * s;
    const std::int64_t points_end = first_point + address.count * s;
    const std::int64_t stride = k * s;
    const std::int64_t buffer_size = std::min(kPieceBytes, points_end - first_point);
    const PieceBuffer buffer(static_cast<unsigned char*>(AllocatePageAligned(static_cast<std::size_t>(buffer_size))));
    if (!buffer)
        throw std::bad_alloc();

    const ChunkPlan plan = PlanChunks(records, address.block_size);
    std::int64_t next_point = 0; // index of the next point to take (a multiple of k)
    for (std::int64_t chunk = 0; chunk < plan.chunks; ++chunk) {
        // The plan may cover more records than exist, hence the two limits. Block sizes are
        // multiples of s, so a chunk ends between elements and never splits one.
        const std::int64_t chunk_end = std::min(
            series_start + std::min((chunk + 1) * plan.records_per_chunk, records) * address.block_size, points_end);
        while (true) {
            const std::int64_t offset = first_point + next_point * s;
            // A large interval can carry the next point past this chunk, which then reads nothing
            // but is still reported.
            if (offset >= chunk_end)
                break;
            // With points further apart than a piece, each read fetches one point.
            const std::int64_t piece = stride >= buffer_size ? s : buffer_size;
            const std::int64_t length = std::min(piece, chunk_end - offset);
            // A failure here leaves the values of earlier pieces in out.
            if (file.ReadAt(offset, buffer.get(), length) != length)
                return kReadFailed;
            const unsigned char* element = buffer.get();
            const unsigned char* end = buffer.get() + length;
            std::int64_t index = next_point / k;
            for (; element < end; element += stride, ++index)
                take(element, index);
            // Moves to the next wanted point, which may lie beyond the piece just read. A full
            // piece of 262144 four-byte elements at interval 3 yields 87382 values, so the next
            // read starts at point 262146 and skips two elements.
            next_point = index * k;
        }
        // The figure is nominal: it counts whole chunks and can pass the bytes really read. A
        // series with a single chunk reports nothing.
        if (plan.chunks > 1 && report && *report)
            (*report)(kChunkBytes * (chunk + 1));
    }
    return kReadOk;
}

template <class T>
T Load(const unsigned char* bytes)
{
    // Copying avoids reading the byte buffer through a pointer of another type, which the aliasing
    // rules forbid.
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <class T>
std::complex<double> LoadComplex(const unsigned char* bytes)
{
    return {static_cast<double>(Load<T>(bytes)), static_cast<double>(Load<T>(bytes + sizeof(T)))};
}

} // namespace

// For the complex kinds the step is the whole element but only its first half is loaded, so the
// result is the real part. Conversion to float rounds: the integer 16777217 becomes 16777216.
int ReadRealSeries(const DataFile& file, const SeriesAddress& address, ElementKind kind, std::span<float> out,
                   const ChunkReporter& report)
{
    const int s = ElementSize(kind);
    float* values = out.data();
    // The conversion is chosen once per series, outside the loop over the points.
    auto scan = [&](auto convert) {
        return ScanSeries(file, address, s, out, &report,
                          [&](const unsigned char* element, std::int64_t i) { values[i] = convert(element); });
    };
    switch (kind) {
    case ElementKind::Int16:
        return scan([](const unsigned char* e) { return static_cast<float>(Load<std::int16_t>(e)); });
    case ElementKind::Int32:
        return scan([](const unsigned char* e) { return static_cast<float>(Load<std::int32_t>(e)); });
    case ElementKind::Float32:
    case ElementKind::Complex64: return scan([](const unsigned char* e) { return Load<float>(e); });
    case ElementKind::Float64:
    case ElementKind::Complex128:
        return scan([](const unsigned char* e) { return static_cast<float>(Load<double>(e)); });
    }
    return kReadFailed;
}

int ReadComplexSeries(const DataFile& file, const SeriesAddress& address, ElementKind kind,
                      const ComplexReading& reading, std::span<float> out)
{
    if (reading.transform < 0 || reading.transform > kTransformDb20Spl)
        return kReadBadTransform;
    if (kind != ElementKind::Complex64 && kind != ElementKind::Complex128)
        return kReadFailed;
    // Computed before ScanSeries has checked the address. That holds because the divisor is at
    // least 1, and a count below 1 is still refused there.
    const std::int64_t n = OutputLength(address);
    // Real parts are stored only along with the imaginary transform, so one pass over the file
    // yields both.
    const bool want_real = reading.transform == kTransformImaginary && !reading.real_parts.empty();
    if (want_real && static_cast<std::int64_t>(reading.real_parts.size()) < n)
        return kReadFailed;
    const std::complex<double> rotation = reading.rotate ? PhaseRotation(reading.rotation_degrees) : 1.0;
    float* values = out.data();
    float* reals = reading.real_parts.data();
    // Rotation comes first, so the displayed value and the stored real part both belong to the
    // rotated number.
    auto take = [&](std::complex<double> z, std::int64_t i) {
        if (reading.rotate)
            z *= rotation;
        values[i] = ComplexDisplayValue(reading.transform, z);
        if (want_real)
            reals[i] = static_cast<float>(z.real());
    };
    const int result = kind == ElementKind::Complex64
                           ? ScanSeries(file, address, 8, out, nullptr,
                                        [&](const unsigned char* e, std::int64_t i) { take(LoadComplex<float>(e), i); })
                           : ScanSeries(file, address, 16, out, nullptr, [&](const unsigned char* e, std::int64_t i) {
                                 take(LoadComplex<double>(e), i);
                             });
    // Unwrapping compares neighbouring phases, so it waits until the whole series is in. It is
    // held to the n values written, as out may be longer.
    if (result == kReadOk && reading.transform == kTransformUnwrappedPhase)
        UnwrapPhase(out.first(static_cast<std::size_t>(n)));
    return result;
}
