// The PostScript devices: files that Ghostscript renders, the fixed header, the bounding box, and
// the byte sequences of paths, fills, state changes and pages.
#include "plot_helpers.h"

#include "grelan/ps_device.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using grelan_test::DrawSmallPage;
using grelan_test::PlotTo;
using grelan_test::ReadFile;

using grelan_test::WrittenBy;

struct Box {
    int llx, lly, urx, ury;
};

Box ParseBox(const std::string& text)
{
    // The upper corner starts below the lower one, so text without a box fails the check that
    // something was drawn.
    Box box{0, 0, -1, -1};
    const auto at = text.find("%%BoundingBox: ");
    // Takes the first box line in the text. In the format, each %% stands for one percent sign.
    if (at != std::string::npos)
        std::sscanf(text.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &box.llx, &box.lly, &box.urx, &box.ury);
    return box;
}

class PsEveryDevice : public testing::TestWithParam<const char*> { };

// The box line has a fixed place of 52 bytes, newline included at byte 75, so that a box of any
// length fits without moving the title behind it. For "35 35 577 757" the line ends at byte 52 and
// 22 percent signs fill bytes 53 to 74.
TEST_P(PsEveryDevice, RendersInGhostscriptInsideItsBoundingBox)
{
    TemporaryFolder folder;
    const std::filesystem::path file = folder.File("page.eps");
    PlotTo(GetParam(), file, DrawSmallPage);
    const std::string eps = ReadFile(file);

    ASSERT_GE(eps.size(), 76u);
    EXPECT_EQ(eps.substr(0, 24), "%!PS-Adobe-2.0 EPSF-2.0\n");
    EXPECT_EQ(eps.substr(24, 15), "%%BoundingBox: ");
    const auto box_end = eps.find('\n', 24);
    // Must hold before the next check, whose unsigned 75 - box_end - 1 would otherwise wrap round.
    ASSERT_LT(box_end, 75u);
    EXPECT_EQ(eps.substr(box_end + 1, 75 - box_end - 1), std::string(75 - box_end - 1, '%'));
    EXPECT_EQ(eps[75], '\n');
    EXPECT_EQ(eps.substr(76, 22), "%%Title: PLplot Graph\n");

    // The nullpage device interprets the page without producing an image, so with -q whatever is
    // printed is a complaint.
    const auto render =
        grelan_test::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=nullpage " + file.string());
    EXPECT_EQ(render.status, 0) << render.output;
    EXPECT_EQ(render.output, "");

    // Ghostscript's bbox device reports the marks it really found on standard error, which Run
    // collects along with standard output.
    const auto bbox = grelan_test::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + file.string());
    const Box drawn = ParseBox(bbox.output);
    // The declared box may be larger than the drawn one but must contain it on all four sides.
    const Box declared = ParseBox(eps);
    EXPECT_LE(declared.llx, drawn.llx) << bbox.output;
    EXPECT_LE(declared.lly, drawn.lly) << bbox.output;
    EXPECT_GE(declared.urx, drawn.urx) << bbox.output;
    EXPECT_GE(declared.ury, drawn.ury) << bbox.output;
    EXPECT_LT(drawn.llx, drawn.urx) << bbox.output;
}

INSTANTIATE_TEST_SUITE_P(Devices, PsEveryDevice,
                         testing::Values("psml", "pscl", "psmp", "psmpt", "psmpb", "pscp", "pscpt", "pscpb"));

TEST(PsDevice, PaperSizeLineOnlyOutsideTheWholePortraitPage)
{
    TemporaryFolder folder;
    for (const char* device : {"psml", "psmpt", "pscpb", "pscp", "psmp"}) {
        PlotTo(device, folder.File("p.eps"), [] { pladv(0); });
        // Only these two devices use the whole portrait page; for the others the paper size line
        // is expected.
        const bool whole_portrait = std::string(device) == "pscp" || std::string(device) == "psmp";
        const std::string eps = ReadFile(folder.File("p.eps"));
        EXPECT_EQ(eps.find("\n%DocumentPaperSize: a4\n") != std::string::npos, !whole_portrait) << device;
        EXPECT_NE(eps.find("%%Creator: PLplot Version 4.99-ss961011\n"), std::string::npos);
    }
}

TEST(PsDevice, TouchingSegmentsShareOnePathOfAtMostFortySegments)
{
    // The second segment starts where the first ended and adds only its end point. The third
    // starts elsewhere, so the open path is stroked with Z and a new one begins with M.
    EXPECT_EQ(WrittenBy("psmp",
                        [](PLStream* pls) {
                            plD_line_ps(pls, 0, 0, 10, 10);
                            plD_line_ps(pls, 10, 10, 20, 0);
                            plD_line_ps(pls, 50, 50, 60, 60);
                        }),
              " Z\n0 0 M 10 10 D 20 0 D Z\n50 50 M 60 60 D");

    const std::string long_path = WrittenBy("psmp", [](PLStream* pls) {
        for (short i = 0; i < 41; ++i)
            plD_line_ps(pls, i, 0, static_cast<short>(i + 1), 0);
    });
    // Segment 41 touches the one before it, yet it starts a path of its own at (40, 0) because the
    // path already has 40 segments.
    EXPECT_NE(long_path.find(" Z\n40 0 M 41 0 D"), std::string::npos) << long_path;
    // The search from byte 3 skips the break that opens the output. The next break found must be
    // the one at (40, 0), so the path was not split earlier.
    EXPECT_EQ(long_path.find(" Z\n", 3), long_path.find(" Z\n40 0 M"));
}

TEST(PsDevice, ZeroLengthSegmentsInsideAPathAreCountedButNotWritten)
{
    EXPECT_EQ(WrittenBy("psmp",
                        [](PLStream* pls) {
                            plD_line_ps(pls, 0, 0, 10, 10);
                            plD_line_ps(pls, 10, 10, 10, 10);
                            plD_line_ps(pls, 10, 10, 20, 0);
                            plD_line_ps(pls, 30, 30, 30, 30); // starts a path: written
                        }),
              " Z\n0 0 M 10 10 D 20 0 D Z\n30 30 M 30 30 D");

    // The path still ends after 40 segments, the unwritten ones among them.
    const std::string path = WrittenBy("psmp", [](PLStream* pls) {
        // Twenty real segments and twenty of no length make 40, so the segment from (20, 0) must
        // open a new path though only 20 were written.
        for (short i = 0; i < 20; ++i) {
            plD_line_ps(pls, i, 0, static_cast<short>(i + 1), 0);
            plD_line_ps(pls, static_cast<short>(i + 1), 0, static_cast<short>(i + 1), 0);
        }
        plD_line_ps(pls, 20, 0, 21, 0);
    });
    EXPECT_NE(path.find(" Z\n20 0 M 21 0 D"), std::string::npos) << path;
}

// Many segments pass through the output block in pieces; the file holds exactly what "%d"
// formatting of each command gives, in order.
TEST(PsDevice, LongOutputKeepsEveryByteAcrossBlocks)
{
    std::string expected;
    const std::string written = WrittenBy("pscp", [&](PLStream* pls) {
        char command[64];
        for (int i = 0; i < 20000; ++i) {
            // The x values run from -180 to 2519 and the y values from 0 down to -180, which mixes
            // signs and digit counts. The next round starts away from where the last segment
            // ended, so each round opens with a new path.
            const auto x1 = static_cast<short>(i % 2700 - 180), y1 = static_cast<short>(-(i % 181));
            const auto x2 = static_cast<short>(x1 + 1 + i % 7), y2 = static_cast<short>(y1 + 32000 % (i + 1));
            plD_line_ps(pls, x1, y1, x2, y2);
            std::snprintf(command, sizeof command, " Z\n%d %d M %d %d D", x1, y1, x2, y2);
            expected += command;
            // Models the device's line count: 24 after a path's opening command and 12 for each
            // further segment, whatever its real length. The count goes 36, 48, 60, 72, and the
            // fifth segment would make 84, past 78, so it goes on a new line and the count
            // restarts at 12.
            int linepos = 24;
            for (short k = 0; k < 6; ++k) { // segments that continue the path, the fifth on a new line
                plD_line_ps(pls, static_cast<short>(x2 + k), y2, static_cast<short>(x2 + k + 1), y2);
                const bool wrap = linepos + 12 > 78;
                linepos = (wrap ? 0 : linepos) + 12;
                std::snprintf(command, sizeof command, "%s%d %d D", wrap ? "\n" : " ", x2 + k + 1, y2);
                expected += command;
            }
        }
    });
    ASSERT_EQ(written.size(), expected.size());
    // Compared as a bool, a mismatch does not print both long strings.
    EXPECT_TRUE(written == expected);
}

// A polyline writes what its segments one by one write, box included: over the pieces it is
// worked in (256 points), paths of 40 segments, repeated points, numbers of five digits and
// negative ones, and a line that goes on from the last one or starts elsewhere. A colour change
// after each line writes where the line left the pen.
TEST(PsDevice, PolylineWritesWhatItsSegmentsWrite)
{
    std::vector<short> xs, ys;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same points on
    // every run.
    unsigned state = 12345;
    for (int i = 0; i < 1500; ++i) {
        state = state * 1103515245u + 12345u;
        const int step = static_cast<int>(state >> 16) % 9 - 4; // -4 .. 4, repeats now and then
        // x is 12000 at i = 650 and 1350, for the five-digit numbers; y below is -30 at i = 499
        // and 999, for the negative ones.
        xs.push_back(static_cast<short>(i % 700 == 650 ? 12000 : 1000 + i + (i % 3 == 0 ? 0 : step)));
        ys.push_back(static_cast<short>(i % 500 == 499 ? -30 : 500 + step * (i % 40)));
    }
    for (const char* device : {"pscl", "psmp"}) {
        const auto page = [&](bool polyline) {
            return grelan_test::PlottedPage(device, [&] {
                PLStream* pls = nullptr;
                plgpls(&pls);
                PLINT first = 0;
                // The lengths lie on both sides of the 256-point piece: 255, 256, 257. A line of
                // one point has no segment, so the loop over segments draws nothing for it.
                for (const PLINT n : {1, 2, 255, 256, 257, 600, 129}) {
                    if (polyline)
                        plD_polyline_ps(pls, xs.data() + first, ys.data() + first, n);
                    else
                        for (PLINT i = first; i + 1 < first + n; ++i)
                            plD_line_ps(pls, xs[i], ys[i], xs[i + 1], ys[i + 1]);
                    // After an even n the next line begins at this one's last point; after an odd
                    // n, at the point behind it. The line of 2 covers points 1 and 2, and the line
                    // of 255 then starts at point 2. The last line ends at point 1496, within the
                    // 1500.
                    first += n % 2 == 0 ? n - 1 : n; // on from the last point, or elsewhere
                    // Writes the remembered pen position, so a polyline that left it at another
                    // point than the single segments would change the file.
                    plD_state_ps(pls, PLSTATE_COLOR0);
                }
            });
        };
        EXPECT_EQ(grelan_test::FirstDifference(page(true), page(false)), "") << device;
    }
}

// Long lines, with points repeated, a colour, a width, a text, a fill and short segments between
// them and lines that go on from the last one or start elsewhere.
void DrawLongLines()
{
    pladv(0);
    plvpor(0.1, 0.9, 0.1, 0.9);
    plwind(0, 1, -1, 1);
    const auto line = [](std::size_t n, double phase) {
        std::vector<PLFLT> x(n), y(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The integer division gives 3 for i = 3, 4 and 5, so x moves only at each third
            // point, and where the sine is flat neighbours can round to the same device point.
            x[i] = static_cast<double>(i / 3 * 3) / static_cast<double>(n); // every third point again
            // The height halves and doubles again every 500 points, which puts long jumps into the
            // line.
            y[i] = std::sin(static_cast<double>(i) * 0.01 + phase) * (i % 1000 < 500 ? 1.0 : 0.5);
        }
        grelan_line(static_cast<PLINT>(n), x.data(), y.data());
    };
    line(150000, 0);
    plcol0(3);
    line(20000, 1);
    PLStream* pls = nullptr;
    plgpls(&pls);
    // Goes straight to the device between two long lines, so its few bytes must land between
    // theirs.
    plD_line_ps(pls, 100, 100, 200, 200);
    plwidth(4);
    line(90001, 2);
    // The identity matrix, for text that is neither turned nor scaled.
    PLFLT upright[4] = {1, 0, 0, 1};
    plstr(1, upright, 300, 300, "long");
    line(9000, 3);
    PLFLT fx[3] = {0.1, 0.5, 0.9}, fy[3] = {-0.5, 0.5, -0.5};
    plfill(3, fx, fy);
    line(300000, 4);
}

// What a file or a pipe took, its box apart (the file has its box patched in at the top, over a
// line of fill, the pipe at the end), and the box.
struct PageBody {
    std::string body, box;
};

PageBody WithoutBox(const std::string& page)
{
    PageBody result;
    std::istringstream lines(page);
    std::string line;
    while (std::getline(lines, line)) {
        // Position 0 for rfind makes it a test of how the line starts.
        if (line.rfind("%%BoundingBox:", 0) == 0) {
            // The "(atend)" line that stands at the top of a piped page only announces the box, so
            // it is dropped and the real one in the trailer is kept.
            if (line.find("atend") == std::string::npos)
                result.box = line;
        } else if (line.rfind("%%CreationDate:", 0) != 0 && line.find_first_not_of('%') != std::string::npos) {
            result.body += line + '\n';
        }
    }
    return result;
}

// A long line's commands are made on the file writer's thread; a pipe has no such thread and the
// device makes them itself. Both give the same bytes, in the same place among everything else.
TEST(PsDevice, LongLinesAreTheSameWhoeverWritesThem)
{
    for (const char* device : {"pscl", "psmp"}) {
        TemporaryFolder folder;
        const std::filesystem::path fifo = folder.File("pipe");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::string piped;
        // The reader has to be running before the plot begins, since opening a fifo for writing
        // waits for a reader. Its string may be read only after the join.
        std::thread reader([&] {
            std::ifstream in(fifo, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            piped = text.str();
        });
        PlotTo(device, fifo, DrawLongLines);
        reader.join();
        PlotTo(device, folder.File("file.eps"), DrawLongLines);
        const PageBody from_file = WithoutBox(ReadFile(folder.File("file.eps")));
        const PageBody from_pipe = WithoutBox(piped);
        // Makes sure that the page is long enough, over 4 MiB, for the comparison to cover the
        // long lines.
        ASSERT_GT(from_file.body.size(), 4u << 20) << device;
        EXPECT_EQ(grelan_test::FirstDifference(from_file.body, from_pipe.body), "") << device;
        EXPECT_EQ(from_file.box, from_pipe.box) << device;
    }
}

TEST(PsDevice, TextComesAfterThePathsDrawnBeforeIt)
{
    const std::string written = WrittenBy("pscp", [](PLStream* pls) {
        plD_line_ps(pls, 0, 0, 10, 10);
        PLFLT upright[4] = {1, 0, 0, 1};
        plstr(1, upright, 100, 100, "A");
        plD_line_ps(pls, 50, 50, 60, 60);
    });
    const auto first = written.find(" Z\n0 0 M 10 10 D");
    const auto text = written.find("(A) sh");
    const auto second = written.find(" Z\n50 50 M 60 60 D");
    // Must stop the test, because npos is the largest value and would satisfy the first order
    // check below.
    ASSERT_NE(text, std::string::npos) << written;
    EXPECT_LT(first, text);
    EXPECT_LT(text, second) << written;
}

TEST(PsDevice, LandscapeTurnsPointsOntoThePage)
{
    // A landscape point (x, y) lands at (2699 - y, x): (0, 0) goes to (2699, 0) and (100, 0) to
    // (2699, 100).
    EXPECT_EQ(WrittenBy("psml", [](PLStream* pls) { plD_line_ps(pls, 0, 0, 100, 0); }), " Z\n2699 0 M 2699 100 D");
}

TEST(PsDevice, WidthIsClampedAndForgetsThePen)
{
    // Width 0 is raised to 3 and width 15 cut to 10. No M follows either command, whereas a colour
    // change would write the known pen position again.
    EXPECT_EQ(WrittenBy("pscp",
                        [](PLStream* pls) {
                            plD_line_ps(pls, 5, 5, 5, 7);
                            pls->width = 0;
                            plD_state_ps(pls, PLSTATE_WIDTH);
                            pls->width = 15;
                            plD_state_ps(pls, PLSTATE_WIDTH);
                        }),
              " Z\n5 5 M 5 7 D S\n3 W S\n10 W");
}

TEST(PsDevice, ColourChangeContinuesAtTheKnownPen)
{
    EXPECT_EQ(WrittenBy("pscp",
                        [](PLStream* pls) {
                            plD_line_ps(pls, 1, 1, 5, 7);
                            // The colour is put into the stream first, because the state call
                            // reads it from there.
                            pls->curcolor = PLColor{255, 0, 0, 1.0, nullptr};
                            plD_state_ps(pls, PLSTATE_COLOR0);
                            plD_state_ps(pls, PLSTATE_FILL); // not one of the operations that move the pen
                        }),
              " Z\n1 1 M 5 7 D S\n1.0000 0.0000 0.0000 C 5 7 M \n");
}

TEST(PsDevice, MonochromeDrawsTheBackgroundColourWhite)
{
    EXPECT_EQ(WrittenBy("psmp",
                        [](PLStream* pls) {
                            // The first colour of the map is the background and gives grey level
                            // 1. The next one is not that colour and gives 0, whatever its own
                            // shade. No pen position is known yet, so no M is written.
                            pls->curcolor = pls->cmap0[0];
                            plD_state_ps(pls, PLSTATE_COLOR0);
                            pls->curcolor = PLColor{10, 20, 30, 1.0, nullptr};
                            plD_state_ps(pls, PLSTATE_COLOR0);
                        }),
              " S\n1.0000 G S\n0.0000 G");
}

TEST(PsDevice, ColourPagesPaintANonWhiteBackground)
{
    TemporaryFolder folder;
    // White comes from PlotTo itself, so no background needs painting.
    PlotTo("pscp", folder.File("white.eps"), [] { pladv(0); });
    EXPECT_EQ(ReadFile(folder.File("white.eps")).find("bop\nB "), std::string::npos);

    // The colour has to be set before plinit, which begins the page and paints it. Nothing is
    // drawn, so the paint comes from the page start alone.
    PlotTo(
        "pscp", folder.File("black.eps"), [] {}, [] { plscolbg(0, 0, 0); });
    EXPECT_NE(ReadFile(folder.File("black.eps")).find("%%Page: 1 1\nbop\nB 0.0000 0.0000 0.0000 C F\n"),
              std::string::npos);
}

TEST(PsDevice, FillWritesEveryPointAndForgetsThePen)
{
    EXPECT_EQ(WrittenBy("psmp",
                        [](PLStream* pls) {
                            short x[] = {0, 100, 100};
                            short y[] = {0, 0, 100};
                            // The fill call takes its polygon from these stream fields rather than
                            // from its arguments, so the arrays must live until it returns.
                            pls->dev_npts = 3;
                            pls->dev_x = x;
                            pls->dev_y = y;
                            plD_esc_ps(pls, PLESC_FILL, nullptr);
                            // Starts exactly where the polygon ended. The M in the expected bytes
                            // shows that the device does not treat the two as one path.
                            plD_line_ps(pls, 100, 100, 0, 0);
                        }),
              " Z\n0 0 M 100 0 D 100 100 D F  Z\n100 100 M 0 0 D");
}

TEST(PsDevice, TrailerAndBoundingBoxOfAFullLandscapePage)
{
    TemporaryFolder folder;
    PlotTo("psml", folder.File("full.eps"), [] {
        pladv(0);
        // Drawn from corner to corner, so the box covers the full page. It is 542 wide and 722
        // high: the longer x axis runs up the paper.
        plD_line_ps(plsc, 0, 0, 3599, 2699);
    });
    const std::string eps = ReadFile(folder.File("full.eps"));
    EXPECT_EQ(eps.substr(24, 29), "%%BoundingBox: 35 35 577 757\n");
    EXPECT_NE(eps.find("\n%%Trailer\n%%Pages: 1\n@end\n"), std::string::npos);
}

TEST(PsDevice, EmptyPageKeepsTheInitialBox)
{
    TemporaryFolder folder;
    PlotTo("psml", folder.File("empty.eps"), [] { pladv(0); });
    // With no point drawn, the box keeps its starting values, whose lower corner lies above the
    // upper one.
    EXPECT_EQ(ReadFile(folder.File("empty.eps")).substr(24, 29), "%%BoundingBox: 575 790 37 37\n");
}

} // namespace
