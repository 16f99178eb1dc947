// Lines of a million points and more, sifted by several threads.
#include <gtest/gtest.h>
#include <sched.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../draw_test_support.h"
#include "quendal/engine/drawing/draw_data_lines.h"

namespace {

// A NaN coordinate interrupts the line, which the cases below use to make short runs and lone
// points.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

} // namespace

// A line of over a million points is sifted by several threads: its picture is the one that a
// single thread draws (the test's thread confined to one processor).
TEST(SharedLines, ALineSharedAmongThreadsDrawsWhatOneThreadDraws)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 2)
        GTEST_SKIP() << "one processor: nothing is shared";
    // Picks the first processor that the thread may use, since processor 0 need not be among them.
    // The full set stays in all and is put back before each shared drawing.
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    // The fixed seed makes each run draw the same lines.
    std::srand(11);
    auto noise = [] { return std::rand() / static_cast<double>(RAND_MAX); };
    // Just over what two threads share.
    constexpr int kPoints = 1'100'000;
    const struct {
        const char* name;
        std::function<void(int, float&, float&)> point;
    } cases[] = {
        {"one run over every cut",
         [&](int i, float& x, float& y) {
             x = static_cast<float>(i * 5.0 / kPoints);
             y = static_cast<float>(2.5 + 2 * std::sin(i * 1e-4) + noise());
         }},
        {"short runs and single points",
         [&](int i, float& x, float& y) {
             x = static_cast<float>(i * 5.0 / kPoints);
             y = static_cast<float>(i % 3 == 0 || i % 7 == 0 ? kNan : 5 * noise());
         }},
        {"one run that leaves the window far, before the cut",
         [&](int i, float& x, float& y) {
             x = static_cast<float>(i * 5.0 / kPoints);
             y = static_cast<float>(i == kPoints / 4 ? 3e38 : 2.5 + std::cos(i * 1e-5));
         }},
        {"a stroke over the place where the line is cut, and nothing else",
         [&](int i, float& x, float& y) {
             // Just two points are numbers: 549999 at (0.5, 0.5) and 550000 at (1.5, 4.5). The
             // single stroke joins the last point before the middle to the first one after it, and
             // would vanish if the halves were drawn without regard to each other.
             constexpr int kCut = kPoints / 2;
             const bool stroke = i == kCut - 1 || i == kCut;
             x = stroke ? static_cast<float>(1.5 + (i - kCut)) : static_cast<float>(kNan);
             y = i == kCut ? 4.5F : 0.5F;
         }},
        {"back and forth", [&](int i, float& x, float& y) {
             x = static_cast<float>(2.5 + 2 * std::sin(i * 0.37));
             y = static_cast<float>(2.5 + 2 * std::cos(i * 0.011));
         }},
        {"all in one column", [&](int, float& x, float& y) {
             x = 2.5F;
             y = static_cast<float>(1 + 3 * noise());
         }},
    };
    for (const auto& c : cases) {
        // The points are computed once for both drawings. Calling point again would take new
        // values from noise, and the pictures would differ for that reason alone.
        std::vector<float> x(kPoints), y(kPoints);
        for (int i = 0; i < kPoints; ++i)
            c.point(i, x[i], y[i]);
        auto draw = [&](const grelan::PixelColumns& columns) { DrawPixelColumnLine(columns, kPoints, x.data(), y.data()); };
        // The affinity is set for the calling thread, and threads it starts inherit it. It is
        // narrowed for the first drawing and widened again before the second, and a failure of
        // either call ends the test, because the comparison would then prove nothing.
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        const std::string alone = draw_test::LinePicture(draw);
        ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
        const std::string shared = draw_test::LinePicture(draw);
        // Rules out that two empty pictures pass as equal.
        EXPECT_GT(shared.size(), 640U * 480U);
        EXPECT_TRUE(shared == alone) << c.name;
    }
}
