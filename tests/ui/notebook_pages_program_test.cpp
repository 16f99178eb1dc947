// The coordinate-system and annotation pages in the running program: what a user enters there
// reaches the plot that the program draws, the file it saves and the PostScript a batch run makes
// of that file, read with Ghostscript.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/page_spans.h"
#include "tests/e2e/program_run.h"
#include "tests/ui/exported_colours.h"
#include "tests/ui/plot_files.h"
#include "tests/ui/program_fixture.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCoordinates = 0;
constexpr int kAnnotations = 2;
// The client of a frame window.
constexpr ULONG kFrameClient = 0x8008;

using page_spans::Span;
using page_spans::SpansOf;

constexpr int kA4Height = 842;

struct BoundingBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

BoundingBox BoundingBoxOf(const std::string& eps)
{
    std::istringstream lines(e2e::ReadFile(eps));
    std::string line;
    BoundingBox box;
    while (std::getline(lines, line))
        if (line.rfind("%%BoundingBox:", 0) == 0) {
            std::istringstream(line.substr(14)) >> box.x0 >> box.y0 >> box.x1 >> box.y1;
            break;
        }
    return box;
}

class NotebookPagesInTheProgram : public ProgramFixture {
protected:
    NoteBook& Book(int notebook) { return *pc_->NOTEBOOKS[notebook]; }
    // The first page of a notebook the user opened from the menu.
    HWND OpenFirstPage(int notebook, USHORT command)
    {
        ChooseMenu(command);
        EXPECT_TRUE(RunUntil([&] { return Book(notebook).IsShown() && Book(notebook).PageWindow(0) != 0; }));
        return Book(notebook).PageWindow(0);
    }
    void Click(HWND page, ULONG id)
    {
        pm::Click(WinWindowFromID(page, id));
        RunPending();
    }
    void Save()
    {
        ChooseMenu(ids::kCmdSave);
        ASSERT_TRUE(RunUntil([&] { return MessageFieldHolds("gespeichert."); }));
    }
    // The saved plot exported by a batch run, as Ghostscript reads its texts.
    std::vector<Span> ExportedTexts(const std::string& plot)
    {
        const std::string eps = File("export.eps");
        const e2e::RunResult run = e2e::Run({e2e::Quendal(), plot, "-dev", "psc", "-o", eps}, folder_.path());
        EXPECT_EQ(run.status, 0) << run.err;
        const e2e::RunResult text = e2e::Run({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER",
                                              "-sDEVICE=txtwrite", "-dTextFormat=0", "-sOutputFile=-", eps},
                                             folder_.path());
        EXPECT_EQ(text.status, 0) << text.err;
        return SpansOf(text.out);
    }
    // The user turns the notebook to its page `index` (0-based); its window.
    HWND TurnTo(int notebook, int index)
    {
        const HWND control = WinWindowFromID(Book(notebook).Client(), ids::kNotebookControl);
        auto id = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
        for (int k = 0; k < index; ++k)
            id = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, MPFROMLONG(id), MPFROM2SHORT(BKA_NEXT, 0)));
        pm::TurnPage(control, id);
        EXPECT_TRUE(
            RunUntil([&] { return pc_->NOTEBOOK_PAGE[notebook] == index && Book(notebook).PageWindow(index); }));
        return Book(notebook).PageWindow(index);
    }
    HWND GraphClient() const { return WinWindowFromID(pc_->PLOT_WINDOW, kFrameClient); }
};

TEST_F(NotebookPagesInTheProgram, XLimitsTypedOnTheAxesPageEndTheExportedAxisAtFifty)
{
    Start();
    const std::string plot = plot_files::WriteDrawablePlot(folder_.path().string(), "achsen.bpr", 2);
    LoadFromMenu(plot);
    const HWND axes = OpenFirstPage(kCoordinates, ids::kCmdCoordinateSystem);
    ASSERT_NE(axes, 0u);
    Click(axes, ids::kAxesXRangeAuto);
    ASSERT_TRUE(RunUntil([&] { return WinIsWindowEnabled(WinWindowFromID(axes, ids::kAxesXMin)) != 0; }));
    pm::TypeText(WinWindowFromID(axes, ids::kAxesXMin), "0");
    pm::TypeText(WinWindowFromID(axes, ids::kAxesXMax), "50");
    Click(axes, ids::kCmdApplyCoordinates);
    ASSERT_TRUE(RunUntil([&] { return pc_->COORDINATE_SYSTEM.record.X_MAX == 50.0F && DrawingDone(); }));
    Save();

    // The x tick labels stand in one row below the plot; the last of them is the axis's end.
    const std::vector<Span> spans = ExportedTexts(plot);
    const auto zero = std::find_if(spans.begin(), spans.end(), [](const Span& s) { return s.text == "0"; });
    ASSERT_NE(zero, spans.end());
    const Span* last = nullptr;
    for (const Span& s : spans)
        if (s.y == zero->y && (last == nullptr || s.x > last->x))
            last = &s;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, "50");
}

// A new background needs a new graph window (command 18); with limits typed on the axes page and
// not yet drawn, the new window also sets the coordinate system up again (command 17).
TEST_F(NotebookPagesInTheProgram, ABackgroundChosenOnTheDisplayPageGivesANewGraphWindowInThatColour)
{
    struct Case {
        bool limits_typed_before;
        float drawn_x_max;
    };
    Start();
    const std::string plot = plot_files::WriteDrawablePlot(folder_.path().string(), "farbe.bpr", 2);
    LoadFromMenu(plot);
    const float automatic_x_max = pc_->COORDINATE_SYSTEM.PLOT_RANGE[1];
    ASSERT_NE(automatic_x_max, 50.0F);
    const HWND axes = OpenFirstPage(kCoordinates, ids::kCmdCoordinateSystem);
    ASSERT_NE(axes, 0u);
    for (const Case c : {Case{false, automatic_x_max}, Case{true, 50.0F}}) {
        SCOPED_TRACE(c.limits_typed_before ? "limits typed before" : "background only");
        if (c.limits_typed_before) {
            TurnTo(kCoordinates, 0);
            Click(axes, ids::kAxesXRangeAuto);
            ASSERT_TRUE(RunUntil([&] { return WinIsWindowEnabled(WinWindowFromID(axes, ids::kAxesXMin)) != 0; }));
            pm::TypeText(WinWindowFromID(axes, ids::kAxesXMin), "0");
            pm::TypeText(WinWindowFromID(axes, ids::kAxesXMax), "50");
        }
        const HWND display = TurnTo(kCoordinates, 1); // the axes page, left, stores without drawing
        ASSERT_NE(display, 0u);
        const TID old_thread = pc_->DRAW_THREAD_ID;
        Click(display, ids::kCmdDisplayBackground);
        ASSERT_TRUE(RunUntil([] { return !OpenStyleDialogs().empty(); }));
        const HWND colours = OpenStyleDialogs().front().dialog;
        const int colour = c.limits_typed_before ? 2 : 4;
        Click(colours, ids::kIdColourFirst + static_cast<ULONG>(colour));
        Click(colours, ids::kIdColourApply);
        ASSERT_TRUE(RunUntil([&] { return pc_->DRAW_THREAD_ID != old_thread && DrawingDone(); }))
            << "a new drawing thread draws into a new graph window";
        EXPECT_EQ(pc_->COORDINATE_SYSTEM.PLOT_RANGE[1], c.drawn_x_max);
        pm::PressKey(colours, KC_VIRTUALKEY, 0, VK_ESC);
        ASSERT_TRUE(RunUntil([] { return OpenStyleDialogs().empty(); }));
        Save();
        EXPECT_EQ(FileBytes(plot).at(16 + 4), colour) << "BACKGROUND_COLOUR";
        const std::string ppm = File("farbe.ppm");
        ASSERT_EQ(e2e::Run({e2e::Quendal(), plot, "-dev", "ppm", "-o", ppm}, folder_.path()).status, 0);
        const exported::Rgb expected = colour == 2 ? exported::Rgb{0, 175, 0} : exported::Rgb{175, 0, 0};
        EXPECT_EQ(exported::ColoursOf(ppm, {0, 0, 4, 4}), std::set<exported::Rgb>{expected});
    }
}

TEST_F(NotebookPagesInTheProgram, ANewTextClickedIntoTheGraphWindowIsExportedWhereItWasClicked)
{
    Start();
    const std::string plot = plot_files::WriteDrawablePlot(folder_.path().string(), "text.bpr", 1);
    LoadFromMenu(plot);
    const HWND first = OpenFirstPage(kAnnotations, ids::kCmdAnnotations);
    ASSERT_NE(first, 0u);
    Click(first, ids::kCmdAddAnnotationPair);
    ASSERT_TRUE(RunUntil([&] { return Book(kAnnotations).PageCount() == 4; }));
    const HWND page = TurnTo(kAnnotations, 2); // "Text 2"
    ASSERT_NE(page, 0u);
    EXPECT_TRUE(WinSendDlgItemMsg(page, ids::kTextPagePlace, BM_QUERYCHECK, 0, 0) != 0) << "a new text is placed";
    pm::TypeText(WinWindowFromID(page, ids::kTextPageText), "Hallo");
    Click(page, ids::kCmdApplyAnnotations);
    ASSERT_TRUE(RunUntil([&] { return MessageFieldHolds("linke untere Ecke"); }))
        << MessageField() << " ui " << pc_->UI_STATE << " layout " << pc_->LAYOUT_MODE << " shown "
        << Book(kAnnotations).IsShown();
    SWP frame{};
    WinQueryWindowPos(Book(kAnnotations).Frame(), &frame);
    EXPECT_NE(frame.fl & SWP_MINIMIZE, 0u) << "the notebook made room for the graph window";

    const HWND client = GraphClient();
    SWP window{};
    ASSERT_TRUE(WinQueryWindowPos(client, &window));
    const double across = 0.3, up = 0.6;
    // The graph window keeps one event, and only for a drawing that already waits for it: a
    // click that comes before the wait, or while another event is unread, is lost, and the user
    // clicks again.
    const auto click_until = [&](int button, LONG x, LONG y, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 10 && !done(); ++attempt) {
            pm::ClickAt(client, button, x, y);
            RunUntil(done, 1000);
        }
        return done();
    };
    ASSERT_TRUE(click_until(1, static_cast<LONG>(across * window.cx), static_cast<LONG>(up * window.cy), [&] {
        return MessageFieldHolds("Position akzeptieren");
    })) << MessageField();
    // The right button accepts.
    ASSERT_TRUE(click_until(2, 10, 10, [&] { return pc_->UI_STATE != kUiPlacingText && DrawingDone(); }))
        << MessageField();
    ASSERT_TRUE(RunUntil([&] {
        SWP restored{};
        WinQueryWindowPos(Book(kAnnotations).Frame(), &restored);
        return (restored.fl & SWP_MINIMIZE) == 0;
    })) << "the notebook comes back";
    Save();

    const std::vector<Span> spans = ExportedTexts(plot);
    EXPECT_NEAR(pc_->TEXTS[1].record.X, across, 0.01);
    EXPECT_NEAR(pc_->TEXTS[1].record.Y, up, 0.01);
    const auto hallo = std::find_if(spans.begin(), spans.end(), [](const Span& s) { return s.text == "Hallo"; });
    ASSERT_NE(hallo, spans.end());
    // The page of the graph window is the bounding box of the exported page (A4, 842 points
    // high, Ghostscript counting from the top); the text starts where the click was.
    const BoundingBox box = BoundingBoxOf(File("export.eps"));
    ASSERT_GT(box.x1, box.x0);
    EXPECT_NEAR((hallo->x - box.x0) / double(box.x1 - box.x0), across, 0.05);
    EXPECT_NEAR((kA4Height - hallo->y - box.y0) / double(box.y1 - box.y0), up, 0.05);
}

} // namespace
