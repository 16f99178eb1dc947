// Whole pages through QUENDAL_DRAW_PAGE on the export devices, checked in the files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "draw_test_support.h"
#include "grelan/grelan.h"
#include "platform/os2/codepage850.h"
#include "quendal/engine/drawing/draw_page.h"
#include "quendal/engine/support/keeping_message_sink.h"
#include "quendal/engine/model/plot_control.h"

using draw_test::Count;

namespace {

// Holds everything one page needs: the control block with its graphs and annotations, and a sink
// that keeps the message lines. A test builds it, changes single fields of control, calls Draw and
// then looks at the returned file text, at the flags in control or at LinesWith.
struct Page {
    std::unique_ptr<PlotControl> control = std::make_unique<PlotControl>();
    KeepingMessageSink sink;

    // Sets up a batch export with the given number of graphs. Kind 1 gets 0 .. 360 as its y range,
    // the angles of a polar plot; otherwise both axes run 0 .. 10.
    Page(int kind, int graphs)
    {
        control->MESSAGE_LOG->SetSink(&sink);
        control->PLOT_KIND = static_cast<std::int16_t>(kind);
        control->COMMAND = kCommandExportFile;
        control->RUN_MODE = kRunBatchOrShutdown;
        control->PORTRAIT = 0;
        CoordinateSystem& cs = control->COORDINATE_SYSTEM;
        draw_test::SetUpCartesian(cs, 0, 10, 0, kind == 1 ? 360 : 10);
        control->GRAPH_COUNT = graphs;
        for (int i = 0; i < graphs; ++i) {
            Graph& g = control->GRAPHS[i];
            g.SetDefaults(true, true, true, i);
            g.HAS_DATA = 1;
            // The count is stored negative, while the vectors below receive five values each.
            // Graph i gets the points (2p, p + i), for instance (8, 5) as the last one of graph 1,
            // so the points stay inside a 0 .. 10 window.
            g.record.POINT_COUNT = -5;
            for (int p = 0; p < 5; ++p) {
                g.X_VALUES.push_back(static_cast<float>(2 * p));
                g.Y_VALUES.push_back(static_cast<float>(p + i));
            }
            std::snprintf(g.record.LEGEND_TEXT, sizeof g.record.LEGEND_TEXT, "Kurve %d", i + 1);
        }
    }
    // Members are destroyed in reverse order, the sink before control. Taking the sink out of the
    // log here keeps the log from holding a pointer to a dead object while control is torn down.
    ~Page() { control->MESSAGE_LOG->SetSink(nullptr); }

    // Adds a text and a vector under the same index, since one ANNOTATION_COUNT serves both
    // arrays. Repeated calls use the same position, so the texts lie over each other; the tests
    // tell them apart by their strings.
    void AddAnnotation(const char* text)
    {
        const int j = control->ANNOTATION_COUNT++;
        AddText& t = control->TEXTS[j];
        t.ACTIVE = 1;
        t.record.X = 0.2F;
        t.record.Y = 0.8F;
        std::strcpy(t.record.TEXT, text);
        Vector& v = control->VECTORS[j];
        v.record.SHOW = 1;
        v.record.X[0] = 0.1F;
        v.record.Y[0] = 0.1F;
        v.record.X[1] = 0.4F;
        v.record.Y[1] = 0.3F;
    }

    // The variable first goes in as 1 and must come back as 0. It is local, so a second Draw on
    // the same Page starts with 1 again. Callers pass postScript to match the device: 1 with
    // "pscl", 0 with "pbm".
    std::string Draw(const std::string& device, const std::filesystem::path& file, int postScript)
    {
        draw_test::DrawTo(device, file, [&] {
            int first = 1;
            QUENDAL_DRAW_PAGE(control.get(), first, postScript);
            EXPECT_EQ(first, 0);
        });
        return draw_test::ReadFile(file);
    }

    // Counts lines, not occurrences: a line that holds part twice still adds one.
    int LinesWith(const std::string& part) const
    {
        int n = 0;
        for (const std::string& line : sink.Lines())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(Page, BatchExportWithPendingPlacementsDrawsWithoutWaiting)
{
    Page page(0, 3);
    page.control->GRAPHS[1].record.LEGEND_TEXT[0] = '\0';
    page.control->COORDINATE_SYSTEM.record.LEGEND_POSITION = 6;
    page.AddAnnotation("Freier Text");
    // Text and vector are both marked as still to be placed, and the UI state says that a
    // placement is going on. In a batch export the page has to be drawn at once with the stored
    // positions, and both requests must be cleared.
    page.control->TEXTS[0].REPOSITION = 1;
    page.control->TEXTS[0].PLACED = 0;
    page.control->VECTORS[0].PLACEMENT = 1;
    page.control->VECTORS[0].PLACED = 0;
    page.control->UI_STATE = kUiPlacingText;
    TemporaryFolder folder;
    const std::string eps = page.Draw("pscl", folder.File("page.eps"), 1);
    EXPECT_EQ(Count(eps, "(Kurve 1) "), 1);
    EXPECT_EQ(Count(eps, "(Kurve 3) "), 1);
    EXPECT_EQ(Count(eps, "(Kurve 2) "), 0);
    EXPECT_EQ(Count(eps, "(Freier Text) "), 1);
    EXPECT_EQ(page.control->TEXTS[0].REPOSITION, 0);
    EXPECT_EQ(page.control->VECTORS[0].PLACEMENT, 0);

    // The second round needs the flags set again, because the first Draw has cleared them. It
    // differs in device, UI state and in a vector that is already marked as placed. The file is
    // judged by pamfile, which names the format it finds.
    if (grelan_device_available("pbm") != 0) {
        page.control->EXPORT_TYPE = kExportPpm;
        page.control->TEXTS[0].REPOSITION = 1;
        page.control->UI_STATE = kUiPlacingNewVector;
        page.control->VECTORS[0].PLACEMENT = 1;
        page.control->VECTORS[0].PLACED = 1;
        const std::filesystem::path ppm = folder.File("page.ppm");
        page.Draw("pbm", ppm, 0);
        const auto size = draw_test::Run("pamfile '" + ppm.string() + "'");
        EXPECT_NE(size.output.find("PPM raw"), std::string::npos) << size.output;
    }
}

TEST(Page, TextsOutsideTheLayoutModeAreLeftOutWithOneLine)
{
    Page page(0, 1);
    page.control->LAYOUT_MODE = 0;
    page.control->COORDINATE_SYSTEM.record.AXIS_RATIO = 0.6F;
    page.AddAnnotation("Erster");
    page.AddAnnotation("Zweiter");
    TemporaryFolder folder;
    const std::string eps = page.Draw("pscl", folder.File("page.eps"), 1);
    EXPECT_EQ(Count(eps, "(Erster) "), 0);
    EXPECT_EQ(Count(eps, "(Zweiter) "), 0);
    // Two texts are left out, yet the message must appear once for the page and not once for each
    // text.
    EXPECT_EQ(page.LinesWith("Darstellungsmodus 'Layout'"), 1);
}

TEST(Page, PolarBarChartIsReportedAndTheOtherGraphsDrawn)
{
    Page page(1, 2);
    page.control->COORDINATE_SYSTEM.record.AXIS_RATIO = 1.0F;
    page.control->GRAPHS[1].record.BAR_CHART = 1;
    page.control->GRAPHS[0].record.SYMBOL = 103;
    page.control->GRAPHS[0].record.SYMBOL_HEIGHT = 1.0F;
    // Without numbers on the radial axis the "(5) " counted below can come from the point numbers
    // alone.
    page.control->COORDINATE_SYSTEM.record.X_DECIMALS = 0;
    TemporaryFolder folder;
    const std::string eps = page.Draw("pscl", folder.File("polar.eps"), 1);
    // The log lines are in code page 850, so the umlauts of the searched text must be converted
    // before they can match. The number in the next message counts from 1: GRAPHS[1] is reported
    // as graph 2.
    EXPECT_EQ(page.LinesWith(CP850("Säulendiagramme sind bei 2D-Polarplots nicht möglich:").c_str()), 1);
    EXPECT_EQ(page.LinesWith("Graph 2 von 2 wurde nicht eingezeichnet!"), 1);
    EXPECT_EQ(Count(eps, "(5) "), 1);   // the first graph's last point number
    EXPECT_EQ(Count(eps, "(330) "), 1); // the polar frame over the graphs
}

TEST(Page, MissingGraphNumberIsReportedAndSkipped)
{
    Page page(0, 2);
    // GRAPH_COUNT stays 2 while no graph carries the number 1 any more. The message counts from 1
    // and therefore names number 2, and the page must still be finished.
    page.control->GRAPHS[1].NUMBER = MAX_NR_OF_GRAPHS; // slot freed: number 1 is missing
    TemporaryFolder folder;
    page.Draw("pscl", folder.File("page.eps"), 1);
    EXPECT_EQ(page.LinesWith("Der Graph mit der Nummer 2 wurde nicht gefunden!?"), 1);
}
