// Pictures of the five graph pages as a user finds them: the general page, a graph's tab, and its
// files, data and display pages, in a Cartesian plot and, for the display page, a polar one.
#include "platform/pm/qt/qt_presenter.h"
#include "tests/pm/gui_fixture.h"
#include "tests/ui/graph_notebook_fixture.h"

#include <cstring>

namespace {

using namespace graph_test;

// The graph notebook on the Qt presenter running offscreen.
class GraphPagePictures : public GraphNotebookTest {
protected:
    void StartPresenter() override
    {
        ASSERT_TRUE(pm::StartQtPresenter(argc_, argv_));
        pm::SetOffscreenBoxesAnswered(false);
    }
    void StopPresenter() override
    {
        pm::SetOffscreenBoxesAnswered(true);
        pm::StopQtPresenter();
    }
    void Picture(const std::string& name)
    {
        ui_test::PumpFor(std::chrono::milliseconds(200)); // Qt lays the widgets out in its own events
        pm::FlushPresenter();
        pm_test::SavePicture(pm::GrabWindowPicture(book(1).Frame()), name);
    }

private:
    int argc_ = 1;
    char name_[16] = "ui_gui_tests";
    char* argv_[2] = {name_, nullptr};
};

TEST_F(GraphPagePictures, EveryGraphPageCanBeRead)
{
    MakeGraphs(2);
    ShowFirstGraph(0, [](GraphDescriptor& r) {
        std::strcpy(r.X_FILE, "x.asc");
        std::strcpy(r.ERROR_FILE, "fehler.asc");
        r.ERROR_BARS = 1;
        r.SYMBOL_HEIGHT = 0.7F;
        r.STEP = 2;
    });
    const char* names[] = {"ui_graph_general", "ui_graph_tab", "ui_graph_files", "ui_graph_data", "ui_graph_display"};
    for (int page = 0; page < 5; ++page) {
        Turn(page);
        Picture(names[page]);
    }
    ASSERT_EQ(book(1).Close(0, 1), 1);
    ASSERT_TRUE(WaitClosed(1));
    pc().PLOT_KIND = kPlotPolarGraphs;
    for (int page : {2, 4}) {
        Turn(page);
        Picture(page == 2 ? "ui_graph_files_polar" : "ui_graph_display_polar");
    }
}

} // namespace
