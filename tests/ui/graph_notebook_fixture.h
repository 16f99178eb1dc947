// The graph notebook on the real graph pages, built from the control dialog's page table as it
// builds it (the general page, then four pages per graph), turned as the control dialog turns it, and the
// plot saved as a parameter file whose graph records the tests read at their own offsets.
#pragma once

#include "platform/pm/testing.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/record_offsets.h"
#include "tests/common/temporary_folder.h"
#include "tests/ui/ui_fixture.h"

#include <cstdint>
#include <functional>
#include <string>

namespace graph_test {

// Where the graph records stand in a saved two-dimensional parameter file, and their fields.
inline constexpr std::size_t kFirstGraph = record_offsets::kFirstGraphAt;
using record_offsets::kGraphBytes;
using namespace record_offsets::graph;

// Field readers over one record's bytes.
std::string TextAt(const std::string& record, std::size_t offset);
std::int32_t Int32At(const std::string& record, std::size_t offset);
std::int16_t Int16At(const std::string& record, std::size_t offset);
float FloatAt(const std::string& record, std::size_t offset);

class GraphNotebookTest : public ui_test::UiTest {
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
        set_up(pc().GRAPHS[0].record);
        Turn(index);
    }
    HWND Item(int index, ULONG id) { return WinWindowFromID(book(1).PageWindow(index), id); }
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

} // namespace graph_test
