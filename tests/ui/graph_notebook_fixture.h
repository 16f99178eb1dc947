// The graph notebook on the real graph pages, built from the control dialog's page table as it
// builds it (the general page, then four pages per graph), turned as the control dialog turns it, and the
// plot saved as a parameter file whose graph records the tests read at their own offsets.
#pragma once

#include "platform/pm/testing.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/dialogs/control/page_table.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/page_templates.h"
#include "tests/common/temporary_folder.h"
#include "tests/ui/ui_fixture.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace graph_test {

// Offsets in a saved two-dimensional parameter file and in its graph records.
inline constexpr std::size_t kFirstGraph = 16 + 520;
inline constexpr std::size_t kGraphBytes = 1728;
enum GraphOffset : std::size_t {
    kYDirectory = 0,
    kYFile = 255,
    kYFactor = 512,
    kYFirstRecord = 520,
    kPointCount = 524,
    kXDirectory = 532,
    kXFile = 787,
    kXType = 1694,
    kErrorDirectory = 1060,
    kErrorFile = 1315,
    kErrorFactor = 1572,
    kBlockSize = 1588,
    kTransform = 1698,
    kColour = 1712,
    kBarChart = 1714,
    kStep = 1716,
    kSymbol = 1718,
    kSymbolHeight = 1720,
    kLineWidth = 1726,
};

// Field readers over one record's bytes.
std::string TextAt(const std::string& record, std::size_t offset);
std::int32_t Int32At(const std::string& record, std::size_t offset);
std::int16_t Int16At(const std::string& record, std::size_t offset);
float FloatAt(const std::string& record, std::size_t offset);

template <typename Base>
class GraphNotebookOn : public Base {
protected:
    void SetUp() override;

    // `count` graphs numbered 0.. with the y files "g0.asc", "g1.asc", ... (ASCII tables), the
    // colours varied by number; the graph notebook gets their pages.
    void MakeGraphs(int count);
    // Turns the notebook to page `index` (0-based; shown first when it is closed) as the control
    // dialog does: the current graph follows the page, the page left applies, the page turned to
    // is refreshed. The page's window.
    HWND Turn(int index);
    // Graph 1 set up as the test says, then its page `index` shown (refreshed from it).
    void ShowFirstGraph(int index, const std::function<void(GraphDescriptor&)>& set_up)
    {
        Turn(1);
        set_up(this->pc().GRAPHS[0].record);
        Turn(index);
    }
    HWND Item(int index, ULONG id) { return WinWindowFromID(this->book(1).PageWindow(index), id); }
    void TypeInto(int index, ULONG id, const std::string& text) { pm::TypeText(Item(index, id), text); }
    void ChooseIn(int index, ULONG list, LONG position)
    {
        pm::ChooseListItem(Item(index, list), position);
        ui_test::PumpFor(std::chrono::milliseconds(20));
    }
    bool IsEnabled(int index, ULONG id) { return WinIsWindowEnabled(Item(index, id)) != 0; }
    std::string Text(int index, ULONG id) { return WinQueryWindowString(Item(index, id)); }
    // Graph `number`'s object.
    Graph& GraphNumbered(int number);
    // Saves the plot into the test's folder; the file's bytes, and one graph record of them.
    std::string SavedFile();
    std::string SavedGraph(int number) { return SavedFile().substr(kFirstGraph + kGraphBytes * number, kGraphBytes); }
    // The last Apply of the page's buttons took: its drawing request, and parameters marked changed.
    std::int16_t PressApply(int index);

    TemporaryFolder folder_;
};

template <typename Base>
void GraphNotebookOn<Base>::SetUp()
{
    Base::SetUp();
    resources::RegisterGraphPageTemplates();
    this->DrawingIdle();
    this->pc().PLOT_KIND = kPlotGraphs;
    this->pc().DRAW_RESULT = kDrawOk;
    this->pc().COORDINATE_SYSTEM.SetDefaults(0.14F, 0.91F, 0.11F, 0.89F, 0.75F);
}

template <typename Base>
void GraphNotebookOn<Base>::MakeGraphs(int count)
{
    PlotControl& pc = this->pc();
    pc.GRAPH_COUNT = count;
    for (int n = 0; n < count; ++n) {
        Graph& g = pc.GRAPHS[n];
        g.SetDefaults(true, false, false, n);
        record_fields::CopyText(g.record.Y_FILE, ("g" + std::to_string(n) + ".asc").c_str());
        g.HAS_DATA = 1;
        g.RELOAD = 0;
        g.LOADED_STEP = 1;
    }
    const control::PageList first = control::GeneralAndFirstGraphLayout(pc);
    ASSERT_EQ(this->book(1).AddPages(first.data(), first.size()), 1);
    for (int n = 2; n <= count; ++n) {
        const control::PageList group = control::GraphLayout(pc, n);
        ASSERT_EQ(this->book(1).AddPages(group.data(), group.size()), 1);
    }
    pc.DATA_CHANGED = 0;
    pc.PARAMETERS_CHANGED = 0;
}

template <typename Base>
HWND GraphNotebookOn<Base>::Turn(int index)
{
    NoteBook& book = this->book(1);
    if (!book.IsShown())
        this->Open(1, 1);
    if (index > 0)
        this->pc().CURRENT_GRAPH = (index - 1) / control::kPagesPerGraph;
    if (this->pc().NOTEBOOK_PAGE[1] != index) {
        EXPECT_NE(book.TurnToPage(index + 1), 0u);
        EXPECT_TRUE(ui_test::Pump([&] { return this->pc().NOTEBOOK_PAGE[1] == index && book.PageWindow(index) != 0; }));
    }
    return book.PageWindow(index);
}

template <typename Base>
Graph& GraphNotebookOn<Base>::GraphNumbered(int number)
{
    for (Graph& g : this->pc().GRAPHS)
        if (g.NUMBER == number)
            return g;
    ADD_FAILURE() << "no graph numbered " << number;
    return this->pc().GRAPHS[0];
}

template <typename Base>
std::string GraphNotebookOn<Base>::SavedFile()
{
    PlotControl& pc = this->pc();
    record_fields::CopyText(pc.DIRECTORY, folder_.path().c_str());
    record_fields::CopyText(pc.PARAMETER_FILE, "graphs.bpr");
    EXPECT_EQ(QUENDAL_SAVE_PARAMETER_FILE(&pc), 0);
    std::ifstream file(folder_ / "graphs.bpr", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

template <typename Base>
std::int16_t GraphNotebookOn<Base>::PressApply(int index)
{
    pm::Click(Item(index, ids::kCmdApplyGraphs));
    return this->WaitForRequest();
}

using GraphNotebookTest = GraphNotebookOn<ui_test::UiTest>;

} // namespace graph_test
