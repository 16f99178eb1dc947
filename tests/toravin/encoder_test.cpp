// The frame encoders against hand-worked chunks: BRUN, LC and DELTA lines and their merges.
#include "toravin/encoders.h"
#include "toravin/fli_writer.h"
#include "toravin/line_planner.h"
#include "reference_chunks.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <random>

using namespace toravin;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Chunk {
    std::size_t size;
    Bytes bytes; // the chunk as written, header included
};

// Here a is the frame two back, b the previous one and c the new one. Captured stdout keeps what
// the encoder prints out of the test log. A return of 0 means no chunk and gives empty bytes,
// which word_at must not index.
Chunk encode(std::size_t (*make)(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, const FrameGeometry&,
                                 ByteSink&),
             const Bytes& a, const Bytes& b, const Bytes& c, FrameGeometry geometry)
{
    Bytes buffer(chunk_buffer_size(geometry.width, geometry.height));
    ByteSink sink{buffer.data(), buffer.size()};
    testing::internal::CaptureStdout();
    std::size_t size = make(a.data(), b.data(), c.data(), geometry, sink);
    testing::internal::GetCapturedStdout();
    // Cut to the returned size, so that comparing two byte vectors compares their lengths too.
    buffer.resize(size);
    return {size, buffer};
}

Chunk encode_brun(const Bytes& c, FrameGeometry geometry)
{
    Bytes buffer(chunk_buffer_size(geometry.width, geometry.height));
    ByteSink sink{buffer.data(), buffer.size()};
    testing::internal::CaptureStdout();
    std::size_t size = make_brun_chunk(c.data(), geometry, sink);
    testing::internal::GetCapturedStdout();
    buffer.resize(size);
    return {size, buffer};
}

// Low byte first: 0xFB, 0xFF reads as 0xFFFB. The shift binds tighter than the OR, and offset + 1
// must lie inside the vector.
unsigned word_at(const Bytes& bytes, std::size_t offset) { return bytes[offset] | bytes[offset + 1] << 8; }

// Neighbours always differ, so the values hold no runs; they repeat after 251 entries.
Bytes distinct_values(int n, int first = 0)
{
    Bytes values(n);
    for (int i = 0; i < n; ++i)
        values[i] = static_cast<std::uint8_t>((first + i) % 251);
    return values;
}

} // namespace

// 5 * 127 + 5 = 640. Six packets of two bytes plus the leading packet count make 13 bytes.
TEST(BrunChunk, UniformLineOf640IsFiveRunsOf127AndOneOf5)
{
    const Chunk chunk = encode_brun(Bytes(640, 7), {640, 1, false});
    ASSERT_EQ(chunk.size, 6u + 14u); // 13 bytes of line, padded to even
    EXPECT_EQ(chunk.bytes[0], 20);
    EXPECT_EQ(word_at(chunk.bytes, 4), 15u);
    const Bytes line(chunk.bytes.begin() + 6, chunk.bytes.begin() + 19);
    EXPECT_EQ(line, (Bytes{6, 127, 7, 127, 7, 127, 7, 127, 7, 127, 7, 5, 7}));
    EXPECT_EQ(chunk.bytes[19], 0);
}

// Kept apart, the packets would take 3 + 2 + 7 = 12 bytes; one literal of ten takes 11. Its length
// byte is 246, which is -10 as a signed byte: in BRUN a negative length marks a literal and a
// positive one a run.
TEST(BrunChunk, RunOfTwoBetweenLiteralsJoinsThemIntoOneLiteral)
{
    const Chunk chunk = encode_brun({1, 2, 3, 3, 4, 5, 6, 7, 8, 9}, {10, 1, false});
    const Bytes line(chunk.bytes.begin() + 6, chunk.bytes.begin() + 6 + 12);
    EXPECT_EQ(line, (Bytes{1, 246, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(LcChunk, WorkedLines)
{
    const Bytes b(640, 0);
    // Pixels 10 and 12 changed, 11 not: one literal of 3 that rewrites pixel 11 unchanged.
    {
        Bytes c = b;
        c[10] = 5;
        c[12] = 6;
        Chunk chunk = encode(make_lc_chunk, b, b, c, {640, 1, false});
        EXPECT_EQ(word_at(chunk.bytes, 6), 0u); // first line
        EXPECT_EQ(word_at(chunk.bytes, 8), 1u); // line count
        // One packet, skip 10, three literal pixels. Here a positive length marks the literal, the
        // reverse of BRUN. Two packets of one pixel would need six bytes instead of five.
        EXPECT_EQ(Bytes(chunk.bytes.begin() + 10, chunk.bytes.begin() + 16), (Bytes{1, 10, 3, 5, 0, 6}));
    }
    // The first 340 unchanged, the last 300 changed: a skip never exceeds 255.
    {
        Bytes c = b;
        // Starting at 1 makes pixel 340 differ from the zero background, so the change begins
        // exactly there.
        Bytes values = distinct_values(300, 1);
        std::copy(values.begin(), values.end(), c.begin() + 340);
        Chunk chunk = encode(make_lc_chunk, b, b, c, {640, 1, false});
        const Bytes& bytes = chunk.bytes;
        // Byte 10 is the packet count. The gap of 340 does not fit in one byte, so unchanged pixel
        // 255 is rewritten as a stepping stone: 255 + 1 + 84 = 340.
        EXPECT_EQ(bytes[11], 255); // skip to pixel 255
        EXPECT_EQ(bytes[12], 1);   // a literal of one pixel
        EXPECT_EQ(bytes[14], 84);  // then skip to pixel 340
    }
}

TEST(LcChunk, LinesWithoutChangeInsideTheRangeAreOneZeroByte)
{
    Bytes b(20 * 10, 3), c = b;
    c[2 * 20 + 4] = 9;
    c[4 * 20 + 4] = 9;
    Chunk chunk = encode(make_lc_chunk, b, b, c, {20, 10, false});
    EXPECT_EQ(word_at(chunk.bytes, 6), 2u);
    EXPECT_EQ(word_at(chunk.bytes, 8), 3u);
    EXPECT_EQ(Bytes(chunk.bytes.begin() + 10, chunk.bytes.begin() + 18), (Bytes{1, 4, 1, 9, 0, 1, 4, 1}));
}

TEST(DeltaChunk, OnlyLineFiveChanged)
{
    Bytes b(640 * 10, 1), c = b;
    c[5 * 640 + 100] = 2;
    Chunk chunk = encode(make_delta_chunk, b, b, c, {640, 10, false});
    EXPECT_EQ(word_at(chunk.bytes, 4), 7u);
    EXPECT_EQ(word_at(chunk.bytes, 6), 1u);      // lines written
    // 0xFFFB is -5 as a signed word. Unlike LC, the line count before it leaves out skipped lines.
    EXPECT_EQ(word_at(chunk.bytes, 8), 0xFFFBu); // skip 5 lines
    // Skips count pixels but lengths count pairs, so unchanged pixel 101 is written along with
    // pixel 100.
    EXPECT_EQ(word_at(chunk.bytes, 10), 1u);     // packets
    // skip 100 pixels, one literal pair (pixels 100 and 101).
    EXPECT_EQ(Bytes(chunk.bytes.begin() + 12, chunk.bytes.begin() + 16), (Bytes{100, 1, 2, 1}));
}

// b equals c, so a comparison with b alone finds nothing and both encoders return 0. With double
// buffering the new frame is drawn over a, where each pixel is 0 instead of 4.
TEST(ChangeRule, DoubleBufferRewritesPixelsThatDifferFromTheFrameTwoBack)
{
    Bytes a(20 * 10, 0), b(20 * 10, 4), c = b;
    for (bool double_buffer : {false, true}) {
        Chunk lc = encode(make_lc_chunk, a, b, c, {20, 10, double_buffer});
        Chunk delta = encode(make_delta_chunk, a, b, c, {20, 10, double_buffer});
        EXPECT_EQ(lc.size > 0, double_buffer);
        EXPECT_EQ(delta.size > 0, double_buffer);
    }
}

TEST(LinePlanner, MergePassesStayFewOnAdversarialRunsOfTwoAndThree)
{
    // The fixed seed gives the same lines in each run, so a failure can be repeated.
    std::mt19937 random(11);
    int worst_lc = 0, worst_delta = 0;
    for (int line = 0; line < 2000; ++line) {
        Bytes b(kMaxLineWidth), c(kMaxLineWidth);
        std::uint8_t value = 0;
        for (int x = 0; x < kMaxLineWidth;) {
            const int run = line % 2 ? 2 + static_cast<int>(random() % 2) : 1 + static_cast<int>(random() % 3);
            // A step of 1 to 3, even when it wraps at 256, keeps adjacent runs from having the
            // same value and melting into one.
            value = static_cast<std::uint8_t>(value + 1 + random() % 3);
            for (int i = 0; i < run && x < kMaxLineWidth; ++i, ++x) {
                c[x] = value;
                const bool changed = line % 3 != 0 || random() % 4 != 0;
                // Adding 128 modulo 256 always gives a different value. Every third line leaves
                // about a quarter of its pixels unchanged.
                b[x] = static_cast<std::uint8_t>(changed ? value + 128 : value);
            }
        }
        const LineChanges changes{b.data(), b.data(), c.data(), kMaxLineWidth, false};
        LinePlan lc, delta;
        // The plan must be filled before it is optimized; the value returned by the optimizer is
        // the number of passes.
        plan_changed_line(lc, changes, 1, 256);
        worst_lc = std::max(worst_lc, lc_optimize(lc));
        plan_changed_line(delta, changes, 2, 128);
        worst_delta = std::max(worst_delta, delta_optimize(delta));
    }
    // Packets never grow beyond 127, so chains of merges end after a bounded number of passes
    // whatever the width: the work per line stays linear.
    EXPECT_LT(worst_lc, 40);
    EXPECT_LT(worst_delta, 40);
}

// Frames of a few lines, each line in one of several styles that exercise the rules: sparse changes,
// short runs of few values, long runs, runs of 4 that no rule joins (more than 255 packets),
// nearly all pixels changed, and long unchanged stretches.
struct RandomFrames {
    int width, height;
    Bytes a, b, c;
};

RandomFrames random_frames(std::mt19937& random)
{
    RandomFrames f;
    // Even widths from 10 to 1280, so that DELTA can work in whole pairs.
    f.width = 2 * (5 + static_cast<int>(random() % 636));
    f.height = 1 + static_cast<int>(random() % 3);
    const std::size_t n = static_cast<std::size_t>(f.width) * f.height;
    f.a.resize(n), f.b.resize(n), f.c.resize(n);
    for (int y = 0; y < f.height; ++y) {
        const int style = static_cast<int>(random() % 6);
        const unsigned values = 1 + random() % 4;
        // The chance of a change in sixteenths: 1 for style 0, 15 for style 4. Styles 3 and 5
        // override it below.
        const unsigned change_in_16 = style == 0 ? 1 : style == 4 ? 15 : 1 + random() % 16;
        std::uint8_t run_value = 0;
        for (int x = 0; x < f.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * f.width + x;
            f.b[i] = static_cast<std::uint8_t>(random() % values);
            // The divisor is drawn anew for each pixel. At x = 0 it always hits; at x = 7 only the
            // divisors 1 and 7 out of 300 do, which leaves long runs.
            if (style == 2 && x % (1 + static_cast<int>(random() % 300)) == 0)
                run_value = static_cast<std::uint8_t>(random());
            if (style == 3 && x % 4 == 0)
                run_value = static_cast<std::uint8_t>(run_value + 1 + random() % 3);
            bool change = random() % 16 < change_in_16;
            // Stretches of 300 pixels alternate between unchanged and half changed, long enough to
            // exceed the skip limit of 255.
            if (style == 5)
                change = (x / 300) % 2 == 1 && random() % 2;
            std::uint8_t value = style == 2 || style == 3 ? run_value : static_cast<std::uint8_t>(random() % values);
            // The new value may equal the old one by chance, so fewer pixels differ than were
            // picked. With values == 1 a line may not change at all.
            f.c[i] = change ? value : f.b[i];
            // Each pixel differs from b here, which leaves the runs of 4 unbroken by skips.
            if (style == 3)
                f.c[i] = value, f.b[i] = static_cast<std::uint8_t>(value + 100);
            // Must follow the style 3 override, since a copies the final c in about three of four
            // pixels. The rest give double buffering extra differences.
            f.a[i] = random() % 4 == 0 ? static_cast<std::uint8_t>(random() % values) : f.c[i];
        }
    }
    return f;
}

TEST(LinePlanner, ChunksEqualThoseOfThePlainReferenceEncoder)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        const RandomFrames f = random_frames(random);
        const bool double_buffer = round % 3 == 0;
        const FrameGeometry geometry{f.width, f.height, double_buffer};
        const Bytes lc =
            toravin_test::reference_lc_chunk(f.a.data(), f.b.data(), f.c.data(), f.width, f.height, double_buffer);
        const Bytes delta =
            toravin_test::reference_delta_chunk(f.a.data(), f.b.data(), f.c.data(), f.width, f.height, double_buffer);
        // Lines without change are covered too: both sides must then be empty. The first mismatch
        // ends the test and names its round.
        ASSERT_EQ(encode(make_lc_chunk, f.a, f.b, f.c, geometry).bytes, lc) << "round " << round;
        ASSERT_EQ(encode(make_delta_chunk, f.a, f.b, f.c, geometry).bytes, delta) << "round " << round;
    }
}

TEST(FrameWriter, IdenticalFrameIsABareFrameHeader)
{
    toravin_test::reset_settings(20, 10);
    toravin_test::MemoryOutput out;
    FliWriter writer(out);
    FrameRecord frame;
    frame.pixels.assign(200, 3);
    testing::internal::CaptureStdout();
    // The frame serves as both of its own predecessors, so neither pixels nor colours differ. The
    // output is kept this time because the message is checked.
    const std::int64_t size = writer.write_frame(&frame, &frame, frame);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(size, 16);
    EXPECT_NE(printed.find(" No new pixels\n"), std::string::npos);
    EXPECT_EQ(out.bytes.size(), 16u);
}
