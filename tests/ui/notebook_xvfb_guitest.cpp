// On a real X server, as a user works: the mouse turns the graph notebook to a page, opens the
// colour dialog from it, picks a colour and confirms; the page stores it. The screen is kept as a
// picture for a person to look at.
#include "platform/pm/dialog.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/outside_tools.h"
#include "tests/common/xvfb_session.h"
#include "tests/ui/gui_fixture.h"
#include "tests/ui/test_pages.h"

#include <QTabBar>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using ui_test::Pump;

class NotebookOnX : public ui_test::GuiTest {
protected:
    // A click of the real mouse at a point of a widget.
    void ClickAt(QWidget* widget, QPoint point)
    {
        ASSERT_NE(widget, nullptr);
        const QPoint at = widget->mapToGlobal(point);
        const std::string click =
            "xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1";
        ASSERT_EQ(std::system(click.c_str()), 0);
    }
    void Click(HWND control)
    {
        ui_test::PumpFor(std::chrono::milliseconds(300)); // the widget is shown and placed
        QWidget* widget = pm::WidgetOfWindow(control);
        ClickAt(widget, widget ? widget->rect().center() : QPoint());
    }
};

TEST_F(NotebookOnX, AUserPicksAGraphColourWithTheMouse)
{
    if (!std::getenv("UI_XVFB_CHILD"))
        GTEST_SKIP() << "runs only inside Xvfb, started by NotebookXvfb.AUserPicksAGraphColour";
    pc().GRAPHS[0].NUMBER = 0;
    pc().GRAPHS[0].record.COLOUR = 9;
    const NoteBookPage pages[] = {
        test_pages::Recording("~Allgemein", BKA_MAJOR, pc(), 0, "Allgemein"),
        test_pages::Recording("Graph 1", BKA_MAJOR, pc(), 0, "Graph 1"),
        test_pages::Recording("~Files", BKA_MINOR, pc()),
        test_pages::Style(pc(), BKA_MINOR),
    };
    ASSERT_EQ(book(1).AddPages(pages, 4), 1);
    Open(1, 2);
    DrawingIdle();

    // The minor tab "Darstellung" of graph 1.
    ui_test::PumpFor(std::chrono::milliseconds(500));
    QTabBar* minor = nullptr;
    int tab = -1;
    for (QTabBar* bar :
         pm::WidgetOfWindow(WinWindowFromID(book(1).Client(), ids::kNotebookControl))->findChildren<QTabBar*>())
        for (int k = 0; k < bar->count(); ++k)
            if (bar->isVisible() && bar->tabText(k) == QLatin1String("D&arstellung"))
                minor = bar, tab = k;
    ASSERT_NE(minor, nullptr);
    ClickAt(minor, minor->tabRect(tab).center());
    ASSERT_TRUE(Pump([&] { return book(1).PageWindow(3) != 0; }));

    const HWND page = book(1).PageWindow(3);
    Click(WinWindowFromID(page, ids::kCmdStyleColour));
    ASSERT_TRUE(Pump([] { return ui_test::ShownStyleDialogs().size() == 1; }));
    const HWND dialog = ui_test::ShownStyleDialogs().front().dialog;
    Click(WinWindowFromID(dialog, ids::kIdColourFirst + 12));
    ASSERT_TRUE(Pump([&] { return WinSendDlgItemMsg(dialog, ids::kIdColourFirst + 12, BM_QUERYCHECK, 0, 0) == 1; }));
    ui_test::PumpFor(std::chrono::milliseconds(300));
    const std::string shot = (pm_test::PictureFolder() / "ui_xvfb_colour.png").string();
    std::system(("xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > '" + shot + "'").c_str());
    std::printf("screen: %s\n", shot.c_str());
    Click(WinWindowFromID(dialog, ids::kIdColourOk));
    ASSERT_TRUE(Pump([&] { return !WinIsWindow(0, dialog); }));
    EXPECT_EQ(pc().GRAPHS[0].record.COLOUR, 12);
    EXPECT_EQ(WinQueryPresParamColour(WinWindowFromID(page, ids::kStyleColourSwatch), PP_FOREGROUNDCOLOR, 1),
              page_tables::ProgramColourRgb(12));
    EXPECT_EQ(TakeRequest(), kCommandRedraw);
}

TEST(NotebookXvfb, AUserPicksAGraphColour)
{
    if (const std::string missing = outside_tools::FirstMissing({"Xvfb", "xdotool", "xwd", "timeout"});
        !missing.empty())
        GTEST_SKIP() << missing << " is missing";
    EXPECT_EQ(xvfb_session::RunSelf("NotebookOnX.*", "UI_XVFB_CHILD", "1024x768x24"), 0);
}

} // namespace
