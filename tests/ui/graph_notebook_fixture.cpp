// The graph notebook fixture.
#include "tests/ui/graph_notebook_fixture.h"

#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/ui/notebooks/layouts/page_table.h"
#include "quendal/ui/notebooks/page_templates.h"
#include "quendal/ui/resources/page_templates.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace graph_test {

// Reads up to the first zero byte, so the padding behind a text does not count. The offset must
// lie within the record.
std::string TextAt(const std::string& record, std::size_t offset) { return record.c_str() + offset; }

std::int32_t Int32At(const std::string& record, std::size_t offset)
{
    // Little-endian, read from the highest byte down: 78 56 34 12 gives 0x12345678. The cast to
    // unsigned char keeps a byte above 0x7F from spreading its sign over the others.
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(record[offset + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

std::int16_t Int16At(const std::string& record, std::size_t offset)
{
    // The low byte comes first: FE FF gives 0xFFFE, which is -2 as a 16-bit value.
    return static_cast<std::int16_t>(static_cast<unsigned char>(record[offset]) |
                                     static_cast<unsigned char>(record[offset + 1]) << 8);
}

float FloatAt(const std::string& record, std::size_t offset)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(Int32At(record, offset));
    float value = 0;
    // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void GraphNotebookTest::SetUp()
{
    UiTest::SetUp();
    // The popup and the page templates are registered before a test adds pages.
    resources::RegisterGraphPagePopup();
    notebook_pages::RegisterTemplates();
    DrawingIdle();
    pc().PLOT_KIND = kPlotGraphs;
    pc().DRAW_RESULT = kDrawOk;
    pc().COORDINATE_SYSTEM.SetDefaults(0.14F, 0.91F, 0.11F, 0.89F, 0.75F);
}

void GraphNotebookTest::MakeGraphs(int count)
{
    PlotControl& pc = UiTest::pc();
    pc.GRAPH_COUNT = count;
    for (int n = 0; n < count; ++n) {
        Graph& g = pc.GRAPHS[n];
        g.SetDefaults(true, false, false, n);
        record_fields::CopyText(g.record.Y_FILE, ("g" + std::to_string(n) + ".asc").c_str());
        // Marked as loaded with no reload pending, so a RELOAD of 1 found later comes from the
        // action under test.
        g.HAS_DATA = 1;
        g.RELOAD = 0;
        g.LOADED_STEP = 1;
    }
    // The first list already holds the general page and graph 1, so the loop starts at graph 2,
    // counted from 1. Three graphs give 5 + 4 + 4 = 13 pages.
    const control::PageList first = control::GeneralAndFirstGraphLayout(pc);
    ASSERT_EQ(book(1).AddPages(first.data(), first.size()), 1);
    for (int n = 2; n <= count; ++n) {
        const control::PageList group = control::GraphLayout(pc, n);
        ASSERT_EQ(book(1).AddPages(group.data(), group.size()), 1);
    }
    // Cleared last, so that building the graphs and pages does not count as a change.
    pc.DATA_CHANGED = 0;
    pc.PARAMETERS_CHANGED = 0;
}

HWND GraphNotebookTest::Turn(int index)
{
    NoteBook& book = UiTest::book(1);
    if (!book.IsShown())
        Open(1, 1);
    // Pages 1 to 4 give graph 0, pages 5 to 8 graph 1; the general page leaves the current graph
    // alone. This is set before the turn, whose refresh reads it.
    if (index > 0)
        pc().CURRENT_GRAPH = (index - 1) / control::kPagesPerGraph;
    // A page that is already turned to is not turned again and so not refreshed.
    if (pc().NOTEBOOK_PAGE[1] != index) {
        EXPECT_NE(book.TurnToPage(index + 1), 0u);
        // Both are awaited, as callers use the window at once.
        EXPECT_TRUE(ui_test::Pump([&] { return pc().NOTEBOOK_PAGE[1] == index && book.PageWindow(index) != 0; }));
    }
    return book.PageWindow(index);
}

Graph& GraphNotebookTest::GraphNumbered(int number)
{
    for (Graph& g : pc().GRAPHS)
        if (g.NUMBER == number)
            return g;
    // A reference has to be returned, so the failure is recorded and slot 0 stands in.
    ADD_FAILURE() << "no graph numbered " << number;
    return pc().GRAPHS[0];
}

std::string GraphNotebookTest::SavedFile()
{
    PlotControl& pc = UiTest::pc();
    // Each call writes the file anew and replaces the plot's directory and parameter file name.
    record_fields::CopyText(pc.DIRECTORY, folder_.path().c_str());
    record_fields::CopyText(pc.PARAMETER_FILE, "graphs.bpr");
    EXPECT_EQ(QUENDAL_SAVE_PARAMETER_FILE(&pc), 0);
    std::ifstream file(folder_ / "graphs.bpr", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::int16_t GraphNotebookTest::PressApply(int index)
{
    pm::Click(Item(index, ids::kCmdApplyGraphs));
    return WaitForRequest();
}

} // namespace graph_test
