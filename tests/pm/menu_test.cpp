/*
 * Tests the layer's menus, accelerators and pointers without Qt. For each MenuTest the fixture
 * registers a menu and an accelerator table, and builds a frame whose client runs ClientProc. A
 * test then acts as the program, through MM_ messages, or as the user, through ChooseMenuItem,
 * OpenSubmenu and PressKey. What the client hears gathers in g_commands; posted messages get there
 * only when the queue is pumped, so a test calls PumpAll before it compares.
 */
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "tests/pm/recording_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr ULONG kMenuId = 4200;
std::vector<std::pair<ULONG, USHORT>> g_commands; // message, id
pm_test::RecordingPresenter* g_presenter = nullptr;

// Notes the low word of mp1, the item or menu id, except for WM_CHAR, where the high word of mp2
// holds the virtual key, such as VK_F10. WM_INITMENU is also logged in the presenter's list, so
// that its place among the presenter's calls can be checked.
MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_COMMAND || msg == WM_INITMENU || msg == WM_CHAR)
        g_commands.emplace_back(msg, SHORT1FROMMP(msg == WM_CHAR ? mp2 >> 16 : mp1));
    if (msg == WM_INITMENU && g_presenter)
        g_presenter->Log("WM_INITMENU " + std::to_string(SHORT1FROMMP(mp1)));
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The marker goes to the end of the queue, so messages posted before it are dispatched first.
// Without it WinGetMsg would wait for ever once the queue is empty.
void PumpAll(HWND hwnd)
{
    WinPostMsg(hwnd, WM_USER + 98, 0, 0);
    QMSG msg;
    while (WinGetMsg(0, &msg, 0, 0, 0) && msg.msg != WM_USER + 98)
        WinDispatchMsg(0, &msg);
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hmq_ = WinCreateMsgQueue(1, 0);
        g_commands.clear();
        pm::RegisterMenu(kMenuId,
                         {{"~Datei", 110, MIS_TEXT, 0, {{"~Laden", 118}, {"Programm~ende", 112}}}, {"~Hilfe", 145}});
        // Menu and accelerator table share one id because WinCreateStdWindow takes a single
        // resource id for both.
        pm::RegisterAccelTable(kMenuId, {{AF_VIRTUALKEY, VK_F1, 259}, {AF_VIRTUALKEY | AF_SHIFT, VK_F10, 257}});
        WinRegisterClass(1, "MenuTestClient", ClientProc, 0, 4);
        ULONG flags = FCF_TITLEBAR | FCF_MENU | FCF_ACCELTABLE;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "MenuTestClient", "Menu", 0, 0, kMenuId, &client_);
        ASSERT_NE(frame_, 0u);
        menu_ = WinMenuOfFrame(frame_);
        ASSERT_NE(menu_, 0u);
    }
    void TearDown() override
    {
        WinDestroyWindow(frame_);
        WinDestroyMsgQueue(hmq_);
    }
    HMQ hmq_ = 0;
    HWND frame_ = 0, client_ = 0, menu_ = 0;
};

TEST_F(MenuTest, ItemsTakeTextAndAttributesAndSubmenusAreReached)
{
    MENUITEM item;
    ASSERT_EQ(WinSendMsg(menu_, MM_QUERYITEM, MPFROM2SHORT(110, FALSE), MPFROMP(&item)), 1u);
    ASSERT_NE(item.hwndSubMenu, 0u);
    MENUITEM nested;
    // 118 lies in the submenu of 110, so it is found only when the second short asks for submenus
    // to be searched.
    EXPECT_EQ(WinSendMsg(menu_, MM_QUERYITEM, MPFROM2SHORT(118, FALSE), MPFROMP(&nested)), 0u);
    EXPECT_EQ(WinSendMsg(menu_, MM_QUERYITEM, MPFROM2SHORT(118, TRUE), MPFROMP(&nested)), 1u);

    // The first short of mp2 is the mask and the second the new value, so only the MIA_DISABLED
    // bit changes.
    WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(118, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    EXPECT_EQ(WinSendMsg(menu_, MM_QUERYITEMATTR, MPFROM2SHORT(118, TRUE), MIA_DISABLED), MIA_DISABLED);
    WinSendMsg(menu_, MM_SETITEMTEXT, 112, MPFROMP("~Ende"));
    char text[16];
    WinSendMsg(menu_, MM_QUERYITEMTEXT, MPFROM2SHORT(112, sizeof text), MPFROMP(text));
    EXPECT_STREQ(text, "~Ende");

    MENUITEM added{static_cast<SHORT>(MIT_END), MIS_TEXT, 0, 156, 0, 0};
    WinSendMsg(item.hwndSubMenu, MM_INSERTITEM, MPFROMP(&added), MPFROMP("Graph 1"));
    EXPECT_EQ(WinSendMsg(item.hwndSubMenu, MM_QUERYITEMCOUNT, 0, 0), 3u);

    pm::ChooseMenuItem(menu_, 118); // disabled: nothing
    pm::OpenSubmenu(menu_, 110);
    pm::ChooseMenuItem(menu_, 156);
    PumpAll(frame_);
    ASSERT_EQ(g_commands.size(), 2u);
    EXPECT_EQ(g_commands[0], std::make_pair(WM_INITMENU, USHORT{110}));
    EXPECT_EQ(g_commands[1], std::make_pair(WM_COMMAND, USHORT{156}));
}

TEST_F(MenuTest, ASubmenuEmptyInTheResourceIsFilledAtRunTime)
{
    pm::RegisterMenu(kMenuId + 2, {{"~tauschen mit", 152, MIS_TEXT | MIS_SUBMENU}});
    const HWND popup = WinLoadMenu(client_, 0, kMenuId + 2);
    MENUITEM item;
    ASSERT_EQ(WinSendMsg(popup, MM_QUERYITEM, MPFROM2SHORT(152, FALSE), MPFROMP(&item)), 1u);
    ASSERT_NE(item.hwndSubMenu, 0u);
    EXPECT_EQ(WinSendMsg(item.hwndSubMenu, MM_QUERYITEMCOUNT, 0, 0), 0u);
    MENUITEM added{static_cast<SHORT>(MIT_END), MIS_TEXT, 0, 220, 0, 0};
    WinSendMsg(item.hwndSubMenu, MM_INSERTITEM, MPFROMP(&added), MPFROMP("Graph 1"));
    // The search starts at the popup and must reach the item through the submenu just filled.
    EXPECT_EQ(WinSendMsg(popup, MM_QUERYITEM, MPFROM2SHORT(220, TRUE), MPFROMP(&item)), 1u);
    WinDestroyWindow(popup);
}

TEST_F(MenuTest, TheOwnerSetsAMenuUpBeforeItShows)
{
    pm_test::RecordingPresenter presenter;
    g_presenter = &presenter;
    pm::RegisterMenu(kMenuId + 1, {{"~Graph(en)", 1027}});
    const HWND popup = WinLoadMenu(client_, 0, kMenuId + 1);
    ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, client_, popup, 5, 5, 0, PU_KEYBOARD));
    pm::OpenSubmenu(menu_, 110); // the user opens "~Datei" in the menu bar
    PumpAll(frame_);
    // The presenter is a local; ClientProc must not reach it when TearDown destroys the frame.
    g_presenter = nullptr;
    // A popup reports its resource id, 4200 + 1 = 4201, and a submenu the id of its item, 110.
    EXPECT_EQ(presenter.Calls(), (std::vector<std::string>{"WM_INITMENU " + std::to_string(kMenuId + 1), "popup",
                                                           "WM_INITMENU 110", "open menu 110"}));
}

// Another thread (a test, the user through the presenter) can pick from a popup only while it
// shows: not while its owner still sets it up, and not after a choice closed it.
TEST_F(MenuTest, APopupShowsAfterItsOwnerSetItUpUntilAnItemIsChosen)
{
    pm::RegisterMenu(kMenuId + 3, {{"~Neu laden", 1030}});
    const HWND popup = WinLoadMenu(client_, 0, kMenuId + 3);
    ASSERT_NE(popup, 0u);
    EXPECT_FALSE(WinIsWindowVisible(popup)) << "loaded, not yet shown";
    ASSERT_TRUE(WinPopupMenu(HWND_DESKTOP, client_, popup, 5, 5, 0, PU_KEYBOARD));
    EXPECT_TRUE(WinIsWindowVisible(popup));
    pm::ChooseMenuItem(popup, 1030);
    EXPECT_FALSE(WinIsWindowVisible(popup)) << "the choice closed it";
    // SetUp creates the frame without WS_VISIBLE, so the bar is compared with its own earlier
    // state, not with TRUE.
    const BOOL bar_shown = WinIsWindowVisible(menu_);
    pm::ChooseMenuItem(menu_, 112);
    EXPECT_EQ(WinIsWindowVisible(menu_), bar_shown) << "a menu bar stays";
    PumpAll(frame_);
    EXPECT_EQ(g_commands, (std::vector<std::pair<ULONG, USHORT>>{
                              {WM_INITMENU, USHORT{kMenuId + 3}}, {WM_COMMAND, 1030}, {WM_COMMAND, 112}}));
    WinDestroyWindow(popup);
}

TEST_F(MenuTest, AcceleratorsTurnKeysIntoCommands)
{
    pm::PressKey(client_, KC_VIRTUALKEY | KC_SHIFT, 0, VK_F10);
    pm::PressKey(client_, KC_VIRTUALKEY, 0, VK_F1);
    pm::PressKey(client_, KC_VIRTUALKEY, 0, VK_F10); // not in the table: WM_CHAR
    PumpAll(frame_);
    // Three in all: a key taken by the table yields no WM_CHAR beside its command. Plain F10
    // misses because its entry also asks for AF_SHIFT.
    ASSERT_EQ(g_commands.size(), 3u);
    EXPECT_EQ(g_commands[0], std::make_pair(WM_COMMAND, USHORT{257}));
    EXPECT_EQ(g_commands[1], std::make_pair(WM_COMMAND, USHORT{259}));
    EXPECT_EQ(g_commands[2], std::make_pair(WM_CHAR, USHORT{VK_F10}));
}

TEST_F(MenuTest, ClientFillsFrameBelowItsMenuBar)
{
    WinSetWindowPos(frame_, 0, 10, 20, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    SWP swp;
    WinQueryWindowPos(client_, &swp);
    EXPECT_EQ(swp.cx, 300);
    // Only the menu's height comes off the 200; the title bar takes nothing here.
    EXPECT_EQ(swp.cy, 200 - WinQuerySysValue(HWND_DESKTOP, SV_CYMENU));
}

TEST(Pointers, LoadedFromResourcesAndSet)
{
    pm::RegisterPointer(2506, pm::PointerImage{2, 2, {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u}});
    const HPOINTER pointer = WinLoadPointer(HWND_DESKTOP, 0, 2506);
    ASSERT_NE(pointer, 0u);
    // No pointer was registered under 2507, so loading it gives 0.
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, 0, 2507), 0u);
    ASSERT_NE(pm::PointerImageOf(pointer), nullptr);
    EXPECT_EQ(pm::PointerImageOf(pointer)->width, 2);
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    // The handle of a system pointer has the value of its SPTR_ number, so it can be compared
    // directly.
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), static_cast<HPOINTER>(SPTR_WAIT));
}

} // namespace
