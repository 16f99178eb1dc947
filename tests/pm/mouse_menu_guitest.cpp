/*
 * Plays the user's mouse against a frame shown in Qt and checks both what Qt shows and what the
 * program hears. MakeFrame builds a frame with a one-entry menu bar and waits for its widget; Qt
 * events then become messages to ClientProc, which notes some of them in g_heard, while calls to
 * the layer show up in the widgets. Both directions need pumping, so results are awaited with
 * RunUntil. The list is shared, so a test that reads it clears it before making its frame. The
 * colour test loads a dialog instead.
 */
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "tests/pm/gui_fixture.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

using pm_test::RunUntil;
using MouseAndMenus = pm_test::GuiTest;

constexpr ULONG kMenuId = 4700;
constexpr USHORT kFileMenu = 110, kLoad = 118, kHistory = 127;
std::vector<std::string> g_heard;

// The messages handled here do not go on to WinDefWindowProc, which on WM_MOUSEMOVE would put its
// default pointer in place of the one just set.
MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITMENU:
        g_heard.push_back("WM_INITMENU " + std::to_string(SHORT1FROMMP(mp1)));
        // The owner sets the history entry up as the menu opens, as the menu window does.
        WinSendMsg(WinMenuOfFrame(WinQueryWindow(hwnd, QW_PARENT)), MM_SETITEMTEXT, kHistory, MPFROMP("1 /tmp/a.bpr"));
        return 0;
    case WM_MOUSEMOVE:
        WinSetPointer(HWND_DESKTOP, WinLoadPointer(HWND_DESKTOP, 0, 144)); // the cursor-mode pointer
        return 0;
    case WM_BUTTON1DBLCLK: g_heard.push_back("WM_BUTTON1DBLCLK"); return 0;
    // mp1 points to the frame's SWP. Whatever lacks SWP_MINIMIZE is noted as restored.
    case WM_MINMAXFRAME:
        g_heard.push_back(PVOIDFROMMP<SWP>(mp1)->fl & SWP_MINIMIZE ? "minimised" : "restored");
        return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

struct Frame {
    HWND frame = 0;
    HWND client = 0;
    QWidget* shown = nullptr;
};

// The frame is created without WS_VISIBLE and shown by SWP_SHOW. If the wait times out, shown
// holds the last lookup, which may be null.
Frame MakeFrame()
{
    pm::RegisterMenu(kMenuId, {{"~Datei", kFileMenu, MIS_TEXT, 0, {{"~Laden", kLoad}, {"<leer>", kHistory}}}});
    WinRegisterClass(1, "MouseMenuClient", ClientProc, 0, 4);
    Frame f;
    ULONG flags = FCF_TITLEBAR | FCF_MENU | FCF_MINBUTTON;
    f.frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "MouseMenuClient", "QUENDAL: kurve.bpr", 0, 0, kMenuId, &f.client);
    WinSetWindowPos(f.frame, HWND_TOP, 20, 20, 300, 200, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    RunUntil([&] { return (f.shown = pm::WidgetOfWindow(f.frame)) && f.shown->isVisible(); });
    return f;
}

TEST_F(MouseAndMenus, AMenuOfTheBarOpensSetUpByItsOwnerAndIsRefreshedInPlaceWhileOpen)
{
    g_heard.clear();
    const Frame f = MakeFrame();
    ASSERT_NE(f.shown, nullptr);
    pm::FlushPresenter();
    auto* bar = f.shown->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    // The click goes to the centre of the first entry, so the bar's own hit test picks the menu.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
    QMenu* open = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (open = pm_test::ShownTopLevel<QMenu>()) != nullptr; }));
    ASSERT_EQ(open->actions().size(), 2);
    EXPECT_EQ(open->actions()[1]->text(), QLatin1String("1 /tmp/a.bpr")); // set up before it showed
    EXPECT_EQ(g_heard, (std::vector<std::string>{"WM_INITMENU 110"}));    // once

    WinSendMsg(WinMenuOfFrame(f.frame), MM_SETITEMATTR, MPFROM2SHORT(kLoad, TRUE),
               MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    // The pointer found before is used again, so the presenter has to change this QMenu and not
    // build another.
    ASSERT_TRUE(RunUntil([&] { return !open->actions()[0]->isEnabled(); }));
    EXPECT_TRUE(open->isVisible()); // the same menu, still open
    pm_test::SavePicture(open->grab().toImage(), "pm_open_menu");
    open->close();
    WinDestroyWindow(f.frame);
}

TEST_F(MouseAndMenus, TheProgramsPointerShowsOverItsWindowAndALockedOneOverAll)
{
    g_heard.clear();
    const Frame f = MakeFrame();
    QWidget* client = pm::WidgetOfWindow(f.client);
    ASSERT_NE(client, nullptr);
    QTest::mouseMove(client, QPoint(40, 40));
    // The pointer changes when ClientProc handles the move, not when the move is sent, hence the
    // wait. Pointer 144 shows in Qt as a cross.
    ASSERT_TRUE(RunUntil([&] { return client->cursor().shape() == Qt::CrossCursor; }));
    QTest::mouseDClick(client, Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(RunUntil([] { return !g_heard.empty(); }));
    EXPECT_EQ(g_heard.back(), "WM_BUTTON1DBLCLK");

    // Locks the pointer for 150 milliseconds. Qt's override cursor applies to the whole
    // application, whatever cursor the widget below has.
    WinLockPointerUpdate(HWND_DESKTOP, WinLoadPointer(HWND_DESKTOP, 0, 304), 150);
    ASSERT_TRUE(RunUntil(
        [] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor; }));
    ASSERT_TRUE(RunUntil([] { return QApplication::overrideCursor() == nullptr; })); // its time is up
    WinDestroyWindow(f.frame);
}

TEST_F(MouseAndMenus, MinimisingShowsAndTheUsersRestoreReachesTheProgram)
{
    g_heard.clear();
    const Frame f = MakeFrame();
    // Without SWP_MOVE and SWP_SIZE the zeros are ignored.
    WinSetWindowPos(f.frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_MINIMIZE);
    ASSERT_TRUE(RunUntil([&] { return f.shown->isMinimized(); }));
    f.shown->showNormal(); // the user restores it
    // The widget may be restored before the layer has heard of it, so the wait asks the layer.
    ASSERT_TRUE(RunUntil([&] {
        SWP swp;
        return WinQueryWindowPos(f.frame, &swp) && !(swp.fl & SWP_MINIMIZE);
    }));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"minimised", "restored"}));
    WinDestroyWindow(f.frame);
}

TEST_F(MouseAndMenus, TextsAndButtonsShowTheProgramsColours)
{
    // Item 1 takes its colour from the template, 0xAF0000 for red 0xAF without green or blue; the
    // button gets its own later through WinSetPresParam.
    pm::RegisterDialogTemplate(
        4701, pm::DialogTemplate{"Farben",
                                 FCF_TITLEBAR,
                                 10,
                                 10,
                                 120,
                                 40,
                                 {
                                     {1, WC_STATIC, WS_VISIBLE | SS_TEXT, "Graph 1", 4, 24, 60, 8, 0xAF0000},
                                     {2, WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, "~Farbe", 4, 4, 50, 14},
                                 },
                                 WS_VISIBLE});
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, WinDefDlgProc, 0, 4701, nullptr);
    const ULONG background = 0x00FF00;
    WinSetPresParam(WinWindowFromID(dialog, 2), PP_BACKGROUNDCOLOR, sizeof background, &background);
    QWidget* label = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (label = pm::WidgetOfWindow(WinWindowFromID(dialog, 1))) != nullptr; }));
    pm::FlushPresenter();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xAF, 0, 0));
    EXPECT_EQ(pm::WidgetOfWindow(WinWindowFromID(dialog, 2))->palette().color(QPalette::Button), QColor(0, 0xFF, 0));
    pm_test::SavePicture(pm::GrabWindowPicture(dialog), "pm_colours");
    WinDestroyWindow(dialog);
}

} // namespace
