/*
 * Reads series of points back from binary files whose contents are computed from the position, so
 * that a wrong offset shows up as a wrong value. Each test writes a file into a TemporaryFolder,
 * opens it as a DataFile and describes the points by a SeriesAddress of block size, first record,
 * first element, count and interval. The caller sizes the output before ReadRealSeries or
 * ReadComplexSeries fills it, and the result code tells whether the values may be used. Records
 * and elements count from one.
 */
#include "quendal/engine/loading/binary_reader.h"
#include "quendal/engine/loading/display_transform.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// float64 file of 5 records of 512 bytes; element i (counted over the whole file) holds i.
std::string Float64Records(const TemporaryFolder& folder)
{
    ByteImage image;
    // 64 doubles fill a record of 512 bytes, so element e of record r holds 64 * (r - 1) + e - 1.
    for (int i = 0; i < 5 * 64; ++i)
        image.Put<double>(8 * i, i);
    return folder.Write("f64.bin", image.bytes);
}

// The odd factor makes any 65536 consecutive j give different values, so a shifted read is
// noticed; j must not be negative, or the remainder would leave the int16 range.
std::int16_t Int16At(std::int64_t j) { return static_cast<std::int16_t>((j * 7919) % 65536 - 32768); }

} // namespace

TEST(BinaryReader, AddressingByRecordAndElement)
{
    TemporaryFolder folder;
    const DataFile file(Float64Records(folder));
    const struct {
        SeriesAddress address;
        double first;
        double last;
        std::int64_t records;
    } cases[] = {
        {{512, 3, 1, 64, 1}, 128, 191, 1},  // exactly record 3
        {{512, 3, 65, 64, 1}, 192, 255, 2}, // E runs on into record 4
        {{512, 1, 10, 100, 7}, 9, 9 + 98, 2},
    };
    for (const auto& c : cases) {
        // The output holds the count divided by the interval, rounded up: 100 points at interval 7
        // give 15 values, the last 14 * 7 = 98 after the first.
        std::vector<float> out(static_cast<std::size_t>(OutputLength(c.address)));
        ASSERT_EQ(ReadRealSeries(file, c.address, ElementKind::Float64, out), kReadOk);
        EXPECT_EQ(out.front(), c.first);
        EXPECT_EQ(out.back(), c.last);
        EXPECT_EQ(RecordsTouched(c.address, 8), c.records);
    }
}

TEST(BinaryReader, RequiredSizeAndShortFile)
{
    // 100 float64 points from record 2, element 70, records of 512 bytes: 2048 bytes.
    const SeriesAddress address{512, 2, 70, 100, 1};
    EXPECT_EQ(RequiredFileSize(address, 8), 2048);
    TemporaryFolder folder;
    // The last point ends at byte 512 + (69 + 100) * 8 = 1864, inside these 2047 bytes; the read
    // still fails because the last record must be there in full.
    const DataFile file(folder.Write("short.bin", std::string(2047, '\0')));
    std::vector<float> out(100);
    EXPECT_EQ(ReadRealSeries(file, address, ElementKind::Float64, out), kReadFailed);
}

TEST(BinaryReader, RefusesAddressesThatWouldOverReadOrDivideByZero)
{
    const struct {
        SeriesAddress address;
        AddressFault fault;
    } cases[] = {
        {{0, 1, 1, 10, 1}, AddressFault::BlockSizeNotPositive},
        {{-512, 1, 1, 10, 1}, AddressFault::BlockSizeNotPositive},
        {{6, 1, 1, 10, 1}, AddressFault::BlockSizeNotMultiple},
        {{512, 0, 1, 10, 1}, AddressFault::FirstRecordBelowOne},
        {{512, 1, 0, 10, 1}, AddressFault::FirstElementBelowOne},
        {{512, 1, 1, 0, 1}, AddressFault::CountNotPositive},
    };
    TemporaryFolder folder;
    const DataFile file(folder.Write("any.bin", std::string(4096, '\1')));
    for (const auto& c : cases) {
        EXPECT_EQ(CheckAddress(c.address, 4), c.fault);
        std::vector<float> out(16);
        EXPECT_EQ(ReadRealSeries(file, c.address, ElementKind::Float32, out), kReadFailed);
    }
    std::vector<float> too_small(3);
    EXPECT_EQ(ReadRealSeries(file, {512, 1, 1, 10, 1}, ElementKind::Float32, too_small), kReadFailed);
    // One point fits the three values, which leaves the absent file as the cause.
    EXPECT_EQ(ReadRealSeries(DataFile(folder.File("missing.bin")), {512, 1, 1, 1, 1}, ElementKind::Float32, too_small),
              kReadFailed);
}

// 8,000,000 int16 values in records of 512 bytes: two chunks of 20480 and 10770 records.
TEST(BinaryReader, LargeInt16SeriesInTwoChunksWithEveryThirdValue)
{
    constexpr std::int64_t kCount = 8'000'000;
    TemporaryFolder folder;
    std::string bytes(kCount * 2, '\0');
    for (std::int64_t j = 0; j < kCount; ++j) {
        const std::int16_t v = Int16At(j);
        std::memcpy(bytes.data() + 2 * j, &v, 2);
    }
    const DataFile file(folder.Write("i16.bin", bytes));
    bytes.clear();
    // A chunk of 20480 records holds 5242880 values, which 3 does not divide: the second chunk has
    // to start keeping at its second value, index 5242881.
    for (const std::int64_t step : {1, 3}) {
        const SeriesAddress address{512, 1, 1, kCount, step};
        std::vector<float> out(static_cast<std::size_t>(OutputLength(address)));
        std::vector<std::int64_t> reports;
        ASSERT_EQ(ReadRealSeries(file, address, ElementKind::Int16, out,
                                 [&](std::int64_t loaded) { reports.push_back(loaded); }),
                  kReadOk);
        // Progress is reported in whole chunks of 20480 * 512 bytes, so the second report exceeds
        // the 16000000 bytes of the file, and the interval does not change it.
        EXPECT_EQ(reports, (std::vector<std::int64_t>{10485760, 20971520}));
        std::int64_t mismatches = 0;
        for (std::size_t i = 0; i < out.size(); ++i)
            mismatches += out[i] != Int16At(static_cast<std::int64_t>(i) * step);
        EXPECT_EQ(mismatches, 0) << "step " << step;
    }
}

TEST(BinaryReader, IntervalLargerThanAReadPiece)
{
    TemporaryFolder folder;
    ByteImage image;
    for (int i = 0; i < 4; ++i)
        image.Put<std::int32_t>(4 * 300000 * i, 100 + i);
    image.Put<std::int32_t>(4 * 900001, 0);
    const DataFile file(folder.Write("sparse.bin", image.bytes));
    std::vector<float> out(4);
    ASSERT_EQ(ReadRealSeries(file, {4, 1, 1, 900001, 300000}, ElementKind::Int32, out), kReadOk);
    EXPECT_EQ(out, (std::vector<float>{100, 101, 102, 103}));
}

TEST(BinaryReader, ComplexImaginaryWithRealPartsForX)
{
    TemporaryFolder folder;
    ByteImage image;
    for (int i = 0; i < 8; ++i) {
        image.Put<float>(8 * i, static_cast<float>(i));
        image.Put<float>(8 * i + 4, static_cast<float>(-i));
    }
    const DataFile file(folder.Write("c64.bin", image.bytes));
    std::vector<float> y(4), x(4);
    ComplexReading reading;
    reading.transform = kTransformImaginary;
    // The reader writes through to x, so x must have its final size by now.
    reading.real_parts = x;
    ASSERT_EQ(ReadComplexSeries(file, {64, 1, 1, 8, 2}, ElementKind::Complex64, reading, y), kReadOk);
    EXPECT_EQ(y, (std::vector<float>{0, -2, -4, -6}));
    EXPECT_EQ(x, (std::vector<float>{0, 2, 4, 6}));
}

// Offsets past 2 GiB: a sparse file of 3 GiB with a record of values at 2.5 GiB.
TEST(BinaryReader, FilesLargerThanTwoGibibytes)
{
    TemporaryFolder folder;
    const std::string path = folder.File("large.bin");
    // 2684354560 / 512 = 5242880 records lie before it; the 64-bit constant is needed because 5 <<
    // 29 overflows an int.
    const std::int64_t record = (std::int64_t{5} << 29) / 512 + 1; // the record at 2.5 GiB
    {
        // The stream closes at the end of this scope, before the file is resized and read.
        std::ofstream out(path, std::ios::binary);
        out.seekp((record - 1) * 512);
        for (int i = 0; i < 128; ++i) {
            const float v = static_cast<float>(i);
            out.write(reinterpret_cast<const char*>(&v), 4);
        }
    }
    std::filesystem::resize_file(path, std::uintmax_t{3} << 30);
    const DataFile file(path);
    EXPECT_EQ(file.Size(), std::int64_t{3} << 30);
    std::vector<float> out(64);
    ASSERT_EQ(ReadRealSeries(file, {512, record, 1, 128, 2}, ElementKind::Float32, out), kReadOk);
    EXPECT_EQ(out[0], 0.0F);
    EXPECT_EQ(out[63], 126.0F);
}
