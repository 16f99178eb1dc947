// The graph notebook in the program, as a user opens it from the menu over a loaded plot: thirty
// graphs' 121 pages open, turn and close in time, with pictures of the pages; and a colour chosen
// on a display page reaches the PPM export that the program writes of the saved plot.
#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "platform/pm/dialog.h"
#include "platform/pm/qt/qt_presenter.h"
#include "platform/pm/testing.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/resources/ids.h"
#include "tests/e2e/program_run.h"
#include "tests/ui/exported_colours.h"
#include "tests/ui/plot_files.h"
#include "tests/ui/program_fixture.h"

#include <QAbstractSpinBox>
#include <QImage>
#include <QLineEdit>

namespace {

constexpr int kGraphs = 1;
constexpr auto kBound = std::chrono::seconds(2);

using Clock = std::chrono::steady_clock;
using exported::ColoursOf;
using exported::Rgb;

class GraphNotebook : public ProgramFixture {
protected:
    NoteBook& Book() { return *pc_->NOTEBOOKS[kGraphs]; }
    HWND Control() { return WinWindowFromID(Book().Client(), ids::kNotebookControl); }
    // The user turns the notebook to page `index` (0-based); false when that took too long.
    bool TurnTo(int index)
    {
        ULONG id = static_cast<ULONG>(WinSendMsg(Control(), BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
        for (int k = 0; k < index; ++k)
            id = static_cast<ULONG>(WinSendMsg(Control(), BKM_QUERYPAGEID, id, MPFROM2SHORT(BKA_NEXT, 0)));
        pm::TurnPage(Control(), id);
        return RunUntil([&] { return pc_->NOTEBOOK_PAGE[kGraphs] == index && Book().PageWindow(index) != 0; },
                        static_cast<int>(std::chrono::milliseconds(kBound).count()));
    }
    HWND Item(int index, ULONG id) { return WinWindowFromID(Book().PageWindow(index), id); }
    bool OpenGraphNotebook()
    {
        ChooseMenu(ids::kCmdGraphs);
        return RunUntil([&] { return Book().IsShown() && Book().PageWindow(0) != 0; },
                        static_cast<int>(std::chrono::milliseconds(kBound).count()));
    }
    // The program's batch export of the plot as it is saved now.
    std::set<Rgb> ExportedColours(const std::string& plot, const std::string& name)
    {
        const std::filesystem::path ppm = File(name);
        const e2e::RunResult run = e2e::Run({e2e::Quendal(), plot, "-dev", "ppm", "-o", ppm.string()}, folder_.path());
        EXPECT_EQ(run.status, 0) << run.err;
        return ColoursOf(ppm);
    }
};

TEST_F(GraphNotebook, ThirtyGraphsOpenTurnAndCloseInTime)
{
    Start();
    LoadFromMenu(plot_files::WriteDrawablePlot(folder_.path().string(), "dreissig.bpr", 30));
    auto started = Clock::now();
    ASSERT_TRUE(OpenGraphNotebook());
    EXPECT_LT(Clock::now() - started, kBound) << "open";
    ASSERT_EQ(Book().PageCount(), 121);
    Picture(Book().Frame(), "ui_graphs_general");
    const char* names[] = {"tab", "files", "data", "display"};
    for (int index = 1; index < 121; ++index) {
        started = Clock::now();
        ASSERT_TRUE(TurnTo(index)) << index;
        EXPECT_LT(Clock::now() - started, kBound) << "turn to " << index;
        const int graph = (index - 1) / 4 + 1;
        if (graph == 1 || graph == 30) {
            Picture(Book().Frame(), "ui_graphs_" + std::to_string(graph) + "_" + names[(index - 1) % 4]);
        }
        if ((index - 1) % 4 == 0) {
            EXPECT_EQ(WinQueryWindowString(Item(index, ids::kTabTitle)), "Graph " + std::to_string(graph));
        }
    }
    EXPECT_EQ(WinQueryWindowString(Item(118, ids::kFilesYName)), "g29.asc") << "the files page of graph 30";
    started = Clock::now();
    pm::Click(Item(120, ids::kCmdOkGraphs));
    ASSERT_TRUE(RunUntil([&] { return !Book().IsShown() && pc_->NOTEBOOK_PAGE[kGraphs] == -1; },
                         static_cast<int>(std::chrono::milliseconds(kBound).count())));
    EXPECT_LT(Clock::now() - started, kBound) << "close";
    EXPECT_TRUE(WaitForDrawing());
}

// The columns of a field's picture that hold dark ink (the digits), as [first, last]; {-1, -1}
// without any.
std::pair<int, int> InkColumns(const QImage& picture)
{
    std::pair<int, int> ink{-1, -1};
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixelColor(x, y).lightness() < 100) {
                if (ink.first < 0)
                    ink.first = x;
                ink.second = x;
                break;
            }
    return ink;
}

TEST_F(GraphNotebook, TheGraphNumbersOfTheGeneralPageStandAtTheRightOfTheirFields)
{
    Start();
    LoadFromMenu(plot_files::WriteDrawablePlot(folder_.path().string(), "drei.bpr", 3));
    ASSERT_TRUE(OpenGraphNotebook());
    struct Case {
        ULONG spin;
        const char* shown; // a new graph goes behind the three, the last one is deleted
    };
    for (const Case c : {Case{ids::kGeneralAddPosition, "4"}, Case{ids::kGeneralDeleteNumber, "3"}}) {
        SCOPED_TRACE(c.spin);
        const HWND spin = Item(0, c.spin);
        ASSERT_TRUE(RunUntil([&] { return pm::WidgetOfWindow(spin) != nullptr; }));
        pm::FlushPresenter();
        auto* box = qobject_cast<QAbstractSpinBox*>(pm::WidgetOfWindow(spin));
        ASSERT_NE(box, nullptr);
        auto* field = box->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text().toStdString(), c.shown);
        // The digit's ink lies in the right half of the text field, left of the arrows.
        const QImage picture = field->grab().toImage();
        const auto [first, last] = InkColumns(picture);
        ASSERT_GE(first, 0) << "no digit to be seen";
        EXPECT_GT(first, picture.width() / 2) << "the number stands at the left";
        EXPECT_LT(last, picture.width() - 1);
    }
    Picture(Book().Frame(), "ui_graphs_general_three");
}

TEST_F(GraphNotebook, AColourChosenOnADisplayPageReachesTheExport)
{
    Start();
    const std::string plot = plot_files::WriteDrawablePlot(folder_.path().string(), "farben.bpr", 2);
    const Rgb old_green{0, 175, 0}; // program colour 2 of graph 2
    const Rgb red{255, 0, 0};       // program colour 12
    const std::set<Rgb> before = ExportedColours(plot, "vorher.ppm");
    ASSERT_EQ(before.count(old_green), 1u);
    ASSERT_EQ(before.count(red), 0u);

    LoadFromMenu(plot);
    ASSERT_TRUE(OpenGraphNotebook());
    const int display = 1 + 4 + 3; // graph 2's display page
    ASSERT_TRUE(TurnTo(display));
    pm::Click(Item(display, ids::kCmdStyleColour));
    ASSERT_TRUE(RunUntil([] { return !OpenStyleDialogs().empty(); }));
    const HWND dialog = OpenStyleDialogs().front().dialog;
    Picture(dialog, "ui_graphs_colour_dialog");
    pm::Click(WinWindowFromID(dialog, ids::kIdColourFirst + 12));
    pm::Click(WinWindowFromID(dialog, ids::kIdColourOk));
    ASSERT_TRUE(RunUntil([] { return OpenStyleDialogs().empty(); }));
    EXPECT_TRUE(WaitForDrawing());
    EXPECT_EQ(pc_->GRAPHS[1].RELOAD, 0) << "a colour is drawn again from the data in memory";
    ChooseMenu(ids::kCmdSave);
    ASSERT_TRUE(RunUntil([&] { return pc_->PARAMETERS_CHANGED == 0; })) << MessageField();

    const std::set<Rgb> after = ExportedColours(plot, "nachher.ppm");
    EXPECT_EQ(after.count(red), 1u) << "the new colour";
    EXPECT_EQ(after.count(old_green), 0u) << "the old one gone";
}

} // namespace
