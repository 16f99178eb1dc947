// The message log: modes, pitch of error beeps, clearing, showing, usage text and writers in
// several threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/os2/beep.h"
#include "platform/os2/codepage850.h"
#include "quendal/engine/support/keeping_message_sink.h"
#include "quendal/engine/support/message_log.h"
#include "quendal/engine/model/plot_control.h"

namespace {

// Drives a message log against a sink that keeps what it is handed and a recorder that takes the
// beeps. A mode set with SetMode holds for the Printf calls that follow it, and the tests then
// compare the log's own text, where a carriage return ends each line, with the lines, texts and
// window calls that reached the sink. SetUp joins log and sink before each test body, and gtest
// builds a new fixture for each test, so the sink's counts start afresh.
struct MessageLogTest : ::testing::Test {
    MessageLog log;
    KeepingMessageSink sink;
    BeepRecorder beeps;
    void SetUp() override { log.SetSink(&sink); }
};

// One of the three switches is enough to add a line: infos shown, a beep, or the forced mark. A
// line is dropped when all three are 0.
TEST_F(MessageLogTest, ModesDecideWhetherALineIsAdded)
{
    struct Case {
        int showInfos, beep, forced;
        bool added;
    };
    const Case cases[] = {
        {1, 0, 0, true},
        {0, 0, 0, false},
        {0, 1, 0, true},
        {0, 0, 1, true},
    };
    for (const Case& c : cases) {
        // Empties the log of the line from the case before, so that the count can be only 0 or 1.
        log.Clear(0);
        log.SetShowInfos(c.showInfos);
        log.SetMode(LogMode{c.beep, c.forced, 0});
        log.Printf("Zeile %d", 7);
        EXPECT_EQ(log.LineCount(), c.added ? 1 : 0) << c.showInfos << c.beep << c.forced;
        EXPECT_EQ(log.Text().text, c.added ? "Zeile 7\r" : "");
    }
}

// A notice does not beep, so three lines give two beeps. Each error line raises the pitch by 10
// Hz, from 620 to 630, and both last 30 ms.
TEST_F(MessageLogTest, ErrorLinesRiseInPitch)
{
    log.SetMode(kNoticeLine);
    log.Printf("eins");
    log.SetMode(kErrorLine);
    log.Printf("zwei");
    log.Printf("drei");
    const auto recorded = beeps.beeps();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0], (std::pair<ULONG, ULONG>{620, 30}));
    EXPECT_EQ(recorded[1], (std::pair<ULONG, ULONG>{630, 30}));
}

// Two limits apply to the 600 characters: the log's text keeps 507 and its carriage return, while
// the sink gets the line cut at 509.
TEST_F(MessageLogTest, LongLinesAreCut)
{
    log.SetMode(kNoticeLine);
    log.Printf("%s", std::string(600, 'a').c_str());
    EXPECT_EQ(log.Text().text, std::string(507, 'a') + "\r");
    EXPECT_EQ(sink.Lines().at(0).size(), 509u);
}

// Clearing hides the window only if both the argument and the auto-close setting are on. The text
// is handed on even if it was empty before, so the count of texts rises with each Clear(1).
TEST_F(MessageLogTest, ClearingAnEmptyLogStillHandsOnTheTextAndHidesWithAutoClose)
{
    log.Clear(1);
    EXPECT_EQ(sink.Calls().texts, 1);
    EXPECT_EQ(sink.Calls().hides, 0);
    log.SetAutoClose(1);
    log.Clear(1);
    EXPECT_EQ(sink.Calls().texts, 2);
    EXPECT_EQ(sink.Calls().hides, 1);
    EXPECT_EQ(sink.LastText(), "");
    // Auto-close is still on here, and the argument 0 alone keeps the window from being hidden a
    // second time.
    log.Clear(0);
    EXPECT_EQ(sink.Calls().hides, 1);
}

TEST_F(MessageLogTest, RaiseShowsAndActivatesTheMenuWindow)
{
    log.SetMode(kNoticeLine);
    log.Printf("still");
    EXPECT_EQ(sink.Calls().shows, 0);
    log.SetMode(kRaisedErrorLine);
    log.Printf("laut");
    EXPECT_EQ(sink.Calls().shows, 1);
    EXPECT_EQ(sink.Calls().activations, 1);
    EXPECT_EQ(sink.Calls().scrolls, 1);
    // The sink gets the whole log, so the quiet line that showed no window on its own appears
    // together with the raised one.
    EXPECT_EQ(sink.LastText(), "still\rlaut\r");
}

// An empty log hands nothing to the sink. With one line in it, Show(0) hands on the text and shows
// the window but neither scrolls nor activates it.
TEST_F(MessageLogTest, ShowNeedsALineAndASink)
{
    log.Show(1);
    EXPECT_EQ(sink.Calls().texts, 0);
    log.SetMode(kNoticeLine);
    log.Printf("x");
    log.Show(0);
    EXPECT_EQ(sink.Calls().texts, 1);
    EXPECT_EQ(sink.Calls().scrolls, 0);
    EXPECT_EQ(sink.Calls().shows, 1);
    EXPECT_EQ(sink.Calls().activations, 0);
}

TEST_F(MessageLogTest, UsageIsThirteenForcedLinesShownWithoutScrolling)
{
    const char* expected[] = {
        "Kommandozeile: QUENDAL [Parameter-Datei] ([Option 1] [Option 2] ...)",
        "Optionen:",
        "  -dev name\t\tOutput device (ps, psc, jpeg, jpegc, ppm)",
        "  -o filename\t\tOutput filename",
        "  -dpi N\t\t\tAuflösung [dpi] (N=72/N=300 bei jpeg, jpegc)",
        "  -port, -land\t\tPortrait/Landscape-Export (ps, psc, jpeg, jpegc)",
        "  -top, -bottom\t\tPortrait-Export oben/unten (ps, psc, jpeg, jpegc)",
        "  -geom(etry) nxm\tGrafikfenstergröße (z.B. -geom 400x300)",
        "  -dm Intervall\t\tDatenmonitor-Start (Intervall in sec, neg. Intervall -> ext. Trigger)",
        "  -dm+ Intervall N\tDatenmonitor & gleichzeitiger Export von N PPM-Files",
        "  -animate N\t\tExport einer FLI-Animation (N Bilder)",
        "  -animate+ N\t\tExport einer FLI-Animation (N Bilder) & optimale Achsenskalierung",
        "  -cursor\t\t\tCursormodus einschalten",
    };
    // With infos off an ordinary line would be dropped, so the thirteen lines can arrive only
    // because they are forced.
    log.SetShowInfos(0);
    log.ShowUsage();
    const auto lines = sink.Lines();
    // Stops the test on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(lines.size(), std::size(expected));
    // The log works in code page 850 and the expected texts are UTF-8, so each line is converted
    // before it is compared.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(cp850::ToUtf8(lines[i]), expected[i]) << "line " << i + 1;
    EXPECT_TRUE(beeps.beeps().empty());
    EXPECT_EQ(sink.Calls().scrolls, 0);
    EXPECT_EQ(sink.Calls().shows, 1);
}

TEST_F(MessageLogTest, WritersInSeveralThreadsKeepEveryLineWhole)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([this, t] {
            for (int i = 0; i < kLines; ++i)
                log.Write(LogMode{0, 1, i % 50 == 0}, "Thread " + std::to_string(t) + " Zeile " + std::to_string(i));
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(log.LineCount(), kThreads * kLines);
    const std::string text = log.Text().text;
    std::size_t lines = 0;
    // Walks from one carriage return to the next. A line torn by another writer would leave a
    // piece that does not begin with "Thread " or change the total of 4 * 200 = 800. The order
    // among threads is left open.
    for (std::size_t start = 0, end; (end = text.find('\r', start)) != std::string::npos; start = end + 1) {
        EXPECT_EQ(text.compare(start, 7, "Thread "), 0);
        ++lines;
    }
    EXPECT_EQ(lines, static_cast<std::size_t>(kThreads * kLines));
    // The newest snapshot wins, whichever thread delivered last.
    log.Show(0);
    // Compared as a truth value, so a failure does not print two texts of 800 lines.
    EXPECT_TRUE(sink.LastText() == text);
}

// Two rows of stars, two lines of ranges and one line for each of three graphs make seven.
TEST_F(MessageLogTest, DataInformationOfThreeGraphsIsSevenLines)
{
    PlotControl pc;
    pc.GRAPH_COUNT = 3;
    const int counts[3] = {-100, 50, 7};
    for (int i = 0; i < 3; ++i) {
        // Graph numbers need not follow the slots.
        pc.GRAPHS[2 - i].NUMBER = static_cast<std::int16_t>(i);
        pc.GRAPHS[2 - i].record.POINT_COUNT = counts[i];
        pc.GRAPHS[2 - i].record.STEP = 2;
    }
    pc.COORDINATE_SYSTEM.PLOT_RANGE[1] = 4.0F;
    log.SetShowInfos(0);
    log.ShowDataInfo(&pc);
    const auto lines = sink.Lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], std::string(75, '*'));
    EXPECT_EQ(lines[1], " xmin = 0.000000 \t xmax = 4.000000");
    // Graph 1 is number 0, which the loop put into slot 2 with a count of -100. The lines
    // therefore follow the graph numbers, not the slots, and show the count without its sign.
    EXPECT_EQ(lines[3], " Graph 1:  100 Datenpunkte (Punktintervall 2)");
    EXPECT_EQ(lines[5], " Graph 3:  7 Datenpunkte (Punktintervall 2)");
    EXPECT_EQ(lines[6], std::string(75, '*'));
    EXPECT_EQ(sink.Calls().activations, 1);
}

TEST_F(MessageLogTest, DataInformationOfAPolarContour)
{
    PlotControl pc;
    pc.PLOT_KIND = kPlotPolarContour;
    pc.CONTOUR.GRID_NX = 3;
    pc.CONTOUR.GRID_NY = 4;
    pc.DRAW_RESULT = kDrawOk;
    log.ShowDataInfo(&pc);
    auto lines = sink.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], CP850(" Phi_min = 0° \t\t Phi_max = 360°").view());
    EXPECT_EQ(lines[4], CP850(" 12 Datenpunkte  (3 Blöcke und 4 Kolumnen)").view());
    // The grid fields still hold 3 and 4, but a drawing with nothing drawable must report zeros in
    // place of 3 * 4 = 12 points.
    pc.DRAW_RESULT = kDrawNothingDrawable;
    log.ShowDataInfo(&pc);
    lines = sink.Lines();
    // The sink keeps the six lines of the first call, so the fifth line of the second call is at
    // index 10.
    EXPECT_EQ(lines[10], CP850(" 0 Datenpunkte  (0 Blöcke und 0 Kolumnen)").view());
}

} // namespace
