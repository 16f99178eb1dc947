// Readers of binary record files: a series addressed by block size, first record, first
// element, count and interval becomes one float per drawn point.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "quendal/engine/support/regular_file.h"

enum class ElementKind { Int16, Int32, Float32, Float64, Complex64, Complex128 };

int ElementSize(ElementKind kind);

// Record size B in bytes, first record R and first element E (both from 1; E may run on into
// the following records), count N and interval k: output value i is point i·k, and point j is
// the element at byte B·(R − 1) + (E − 1 + j)·s.
struct SeriesAddress {
    std::int64_t block_size = 512;
    std::int64_t first_record = 1;
    std::int64_t first_element = 1;
    std::int64_t count = 0;
    std::int64_t interval = 1;
};

enum class AddressFault {
    None,
    BlockSizeNotPositive,
    BlockSizeNotMultiple, // the record does not hold whole elements
    FirstRecordBelowOne,
    FirstElementBelowOne,
    CountNotPositive,
};

AddressFault CheckAddress(const SeriesAddress& address, int element_size);
// Records from R through the one holding the last point.
std::int64_t RecordsTouched(const SeriesAddress& address, int element_size);
// Bytes the file must hold: through the end of the last record touched.
std::int64_t RequiredFileSize(const SeriesAddress& address, int element_size);
// ⌈N / k⌉.
std::int64_t OutputLength(const SeriesAddress& address);

// A data file opened for reading by name; positioned reads, 64-bit sizes.
class DataFile {
public:
    DataFile() = default;
    explicit DataFile(const std::string& path);
    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile();

    bool IsOpen() const { return fd_ >= 0; }
    // Why a file is not open: only ordinary files are (never a FIFO or device).
    FileRefusal Refusal() const { return refusal_; }
    // 0 when it can't be determined.
    std::int64_t Size() const;
    // Reads up to length bytes at offset; the number of bytes read, fewer only at the end of
    // the file or on a read error.
    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::int64_t length) const;
    void Close();

private:
    int fd_ = -1;
    FileRefusal refusal_ = FileRefusal::None;
};

// Large y series are read in chunks of at most 10 MiB; after each chunk, when there is more
// than one, the reporter hears the byte count 10 MiB × the chunk's number.
inline constexpr std::int64_t kChunkBytes = 10485760;
using ChunkReporter = std::function<void(std::int64_t loaded_bytes)>;

enum ReadResult : int { kReadOk = 0, kReadFailed = 1, kReadBadTransform = 10 };

// A real series (int16, int32, float32, float64) into out (⌈N / k⌉ values).
// A complex kind delivers its real part.
int ReadRealSeries(const DataFile& file, const SeriesAddress& address, ElementKind kind, std::span<float> out,
                   const ChunkReporter& report = {});

struct ComplexReading {
    int transform = 1; // 0 .. 8 (rotation code already removed); above 8 is refused
    bool rotate = false;
    double rotation_degrees = 0.0;
    std::span<float> real_parts{}; // filled for transform 0 when not empty
};

// A complex series (complex64 or complex128) shown by the transform into out; a phase is
// unwrapped over the output values for transform 4.
int ReadComplexSeries(const DataFile& file, const SeriesAddress& address, ElementKind kind,
                      const ComplexReading& reading, std::span<float> out);
