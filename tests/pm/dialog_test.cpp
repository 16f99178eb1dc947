/*
 * Drives a dialog holding many kinds of control through window messages and simulated input, then
 * checks both the controls' state and what their owner was told. The fixture loads the dialog with
 * RecordingProc, which appends the messages of interest to g_seen and leaves keys and commands to
 * the default procedure. A test acts on a control, calls Pump to dispatch what was posted, and
 * then reads g_seen. The globals are shared by all tests here, and SetUp clears g_seen but not the
 * other ones.
 */
#include "platform/pm/dialog.h"
#include "platform/pm/file_dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/presenter.h"
#include "platform/pm/testing.h"
#include "tests/pm/every_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <string>
#include <vector>

namespace {

constexpr ULONG kDialogId = 4100;
constexpr ULONG kDone = WM_USER + 99;

// One recorded message. For WM_CONTROL, id and code are the two halves of mp1, and mp2 is the
// message's own mp2. For the other messages id comes from mp1 and code from mp2, while the mp2
// field holds mp1, which is how a test gets at the DRAGINFO of a DM_DROP.
struct Seen {
    ULONG msg;
    USHORT id;
    USHORT code;
    MPARAM mp2;
};
std::vector<Seen> g_seen;
MPARAM g_init_param = 0;
PAGESELECTNOTIFY g_last_turn{};
bool g_accept_drops = true;

MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: g_init_param = mp2; return 0;
    case WM_CONTROL:
        g_seen.push_back({msg, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), mp2});
        // Copies the structure while the message is being handled, so that tests need not follow
        // the pointer in mp2 later.
        if (SHORT2FROMMP(mp1) == BKN_PAGESELECTED)
            g_last_turn = *PVOIDFROMMP<PAGESELECTNOTIFY>(mp2);
        return 0;
    case DM_DRAGOVER: {
        // Accepts plain-text items only while the test lets it.
        auto* info = PVOIDFROMMP<DRAGINFO>(mp1);
        // Access has to be gained before the item is read, and the verdict is worked out before
        // the next line frees the drag information.
        const bool plain = DrgAccessDraginfo(info) && DrgVerifyTrueType(DrgQueryDragitemPtr(info, 0), "Plain Text");
        DrgFreeDraginfo(info);
        return MPFROM2SHORT(plain && g_accept_drops ? DOR_DROP : DOR_NEVERDROP, DO_COPY);
    }
    case WM_COMMAND:
    case WM_CHAR:
    case WM_INITMENU:
    case DM_DROP:
        g_seen.push_back({msg, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), mp1});
        if (msg == DM_DROP)
            return 0;
        // Keys and commands go on to the default procedure after being recorded; Esc, Enter and
        // the dismissal of the dialog depend on it.
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Runs the thread's messages up to a marker posted now.
void Pump(HWND dialog)
{
    // The marker queues behind what is already posted. Messages posted while those are being
    // dispatched land after it and need another Pump.
    WinPostMsg(dialog, kDone, 0, 0);
    QMSG msg;
    while (WinGetMsg(0, &msg, 0, 0, 0)) {
        if (msg.msg == kDone)
            return;
        WinDispatchMsg(0, &msg);
    }
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The message queue has to exist before the dialog is loaded and is destroyed after it,
        // hence the reverse order in TearDown.
        hmq_ = WinCreateMsgQueue(1, 0);
        pm::RegisterDialogTemplate(kDialogId, pm_test::EveryControl());
        g_seen.clear();
        // The address of marker_ is the creation parameter; RecordingProc receives it as mp2 of
        // WM_INITDLG.
        dialog_ = WinLoadDlg(HWND_DESKTOP, 0, RecordingProc, 0, kDialogId, &marker_);
        ASSERT_NE(dialog_, 0u);
    }
    void TearDown() override
    {
        WinDestroyWindow(dialog_);
        WinDestroyMsgQueue(hmq_);
    }
    HWND Item(ULONG id) { return WinWindowFromID(dialog_, id); }

    HMQ hmq_ = 0;
    HWND dialog_ = 0;
    int marker_ = 0;
};

TEST_F(DialogTest, LoadsTemplateInDialogUnitsAndPassesCreationParameter)
{
    EXPECT_EQ(g_init_param, MPFROMP(&marker_));
    EXPECT_TRUE(WinIsWindowVisible(dialog_));
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(Item(17), &swp));
    // The place of item 17 in dialog units. Mapping it with TRUE turns it into window units, to be
    // compared with where the control really is.
    POINTL corner{100, 112};
    WinMapDlgPoints(dialog_, &corner, 1, TRUE);
    EXPECT_EQ(swp.x, corner.x);
    EXPECT_EQ(swp.y, corner.y);
    EXPECT_TRUE(WinIsWindowEnabled(Item(DID_CANCEL)));
    EXPECT_EQ(WinQueryPresParamColour(Item(16), PP_FOREGROUNDCOLOR, 0), 0x00A0FFu);
    char text[16];
    EXPECT_EQ(WinQueryDlgItemText(dialog_, 14, sizeof text, text), 7u);
    EXPECT_STREQ(text, "Anzahl:");
    // An unknown id gives length 0 and also empties the buffer, which still held "Anzahl:" from
    // the call before.
    EXPECT_EQ(WinQueryDlgItemText(dialog_, 999, sizeof text, text), 0u);
    EXPECT_STREQ(text, "");
}

TEST_F(DialogTest, ButtonsReportOneClickEachAndRadioGroupsStayExclusive)
{
    // Set by the program, so it is not reported. Only the clicks on 12 and 13 reach g_seen, which
    // makes two entries. Item 13 lies outside the radio group and stays checked beside 12.
    WinSendDlgItemMsg(dialog_, 11, BM_SETCHECK, 1, 0);
    pm::Click(Item(12));
    pm::Click(Item(13));
    WinEnableControl(dialog_, DID_CANCEL, FALSE);
    pm::Click(Item(DID_CANCEL)); // disabled: nothing
    Pump(dialog_);
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 11, BM_QUERYCHECK, 0, 0), 0u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 12, BM_QUERYCHECK, 0, 0), 1u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 13, BM_QUERYCHECK, 0, 0), 1u);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].msg, WM_CONTROL);
    EXPECT_EQ(g_seen[0].id, 12);
    EXPECT_EQ(g_seen[0].code, BN_CLICKED);
    EXPECT_EQ(g_seen[1].id, 13);
    EXPECT_TRUE(WinIsWindow(0, dialog_));
}

TEST_F(DialogTest, EntryMleSpinAndListsKeepTheirState)
{
    // With a limit of 4, typing "123456" keeps "1234". The whole input counts as one EN_CHANGE in
    // the tally further down.
    WinSendDlgItemMsg(dialog_, 17, EM_SETTEXTLIMIT, 4, 0);
    pm::TypeText(Item(17), "123456");
    char text[32];
    WinQueryDlgItemText(dialog_, 17, sizeof text, text);
    EXPECT_STREQ(text, "1234");

    WinSetDlgItemText(dialog_, 18, "a\nbb\nccc");
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 18, MLM_QUERYTEXTLENGTH, 0, 0), 8u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 18, MLM_LINEFROMCHAR, 7, 0), 2u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 18, MLM_CHARFROMLINE, 2, 0), 5u);
    pm::TypeText(Item(18), "read-only"); // the user cannot type into it
    WinQueryDlgItemText(dialog_, 18, sizeof text, text);
    EXPECT_STREQ(text, "a\nbb\nccc");

    // The upper limit comes first, then the lower. A value of 31 is refused and leaves -7 in
    // place, which the query below confirms along with its sign.
    WinSendDlgItemMsg(dialog_, 19, SPBM_SETLIMITS, MPFROMLONG(30), MPFROMLONG(-10));
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 19, SPBM_SETCURRENTVALUE, MPFROMLONG(-7), 0), 1u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 19, SPBM_SETCURRENTVALUE, MPFROMLONG(31), 0), 0u);
    LONG value = 0;
    WinSendDlgItemMsg(dialog_, 19, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    EXPECT_EQ(value, -7);

    for (const char* item : {"Erste", "Zweite"})
        WinSendDlgItemMsg(dialog_, 20, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(item));
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 20, LM_QUERYITEMCOUNT, 0, 0), 2u);
    pm::ChooseListItem(Item(20), 1);
    WinQueryDlgItemText(dialog_, 20, sizeof text, text);
    EXPECT_STREQ(text, "Zweite");
    Pump(dialog_);
    ASSERT_EQ(g_seen.size(), 3u); // EN_CHANGE, CBN_LBSELECT, CBN_ENTER
    EXPECT_EQ(g_seen[0].code, EN_CHANGE);
    EXPECT_EQ(g_seen[2].id, 20);
    EXPECT_EQ(g_seen[2].code, CBN_ENTER);

    // Row and column travel packed in one parameter, and the query returns them in the same
    // packing.
    WinSendDlgItemMsg(dialog_, 22, VM_SELECTITEM, MPFROM2SHORT(2, 3), 0);
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 22, VM_QUERYSELECTEDITEM, 0, 0), MPFROM2SHORT(2, 3));
}

TEST_F(DialogTest, NotebookTurnsPagesAndTellsItsOwner)
{
    const HWND book = Item(23);
    // The pages are major, minor, major. Asking for the next major page after the first therefore
    // skips the second and gives the third.
    const MRESULT first = WinSendMsg(book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_STATUSTEXTON, BKA_LAST));
    const MRESULT second = WinSendMsg(book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MINOR, BKA_LAST));
    const MRESULT third = WinSendMsg(book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR, BKA_LAST));
    ASSERT_NE(first, 0u);
    EXPECT_EQ(WinSendMsg(book, BKM_SETTABTEXT, first, MPFROMP("~Achsen")), 1u);
    EXPECT_EQ(WinSendMsg(book, BKM_QUERYPAGEID, first, MPFROM2SHORT(BKA_NEXT, BKA_MAJOR)), third);
    EXPECT_EQ(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, BKA_MINOR)), second);
    // An unknown page id yields 0xFFFFFFFF, unlike a known page without a window, which yields 0.
    EXPECT_EQ(WinSendMsg(book, BKM_QUERYPAGEID, 999, MPFROM2SHORT(BKA_NEXT, 0)), MRESULT{0xFFFFFFFFu});
    EXPECT_EQ(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, second, 0), 0u);

    pm::TurnPage(book, third);
    Pump(dialog_);
    // Inserting the pages told the owner nothing; the single entry comes from the turn. The first
    // page inserted was on top until then, so it is the one being left.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].id, 23);
    EXPECT_EQ(g_seen[0].code, BKN_PAGESELECTED);
    EXPECT_EQ(g_last_turn.hwndBook, book);
    EXPECT_EQ(g_last_turn.ulPageIdCur, first);
    EXPECT_EQ(g_last_turn.ulPageIdNew, third);
    EXPECT_EQ(WinSendMsg(book, BKM_QUERYTOPPAGEID, 0, 0), third);
}

TEST_F(DialogTest, EscCancelsEnterPressesDefaultAndCommandsDismiss)
{
    pm::PressKey(dialog_, KC_VIRTUALKEY, 0, VK_ESC);
    Pump(dialog_);
    ASSERT_GE(g_seen.size(), 2u); // WM_CHAR, then WM_COMMAND DID_CANCEL
    EXPECT_EQ(g_seen[1].msg, WM_COMMAND);
    EXPECT_EQ(g_seen[1].id, DID_CANCEL);
    // The default procedure has already dismissed the dialog on DID_CANCEL during Pump, so this
    // returns the stored result instead of waiting for input.
    EXPECT_EQ(WinProcessDlg(dialog_), DID_CANCEL);
}

TEST(DialogBox, ModalLoopEndsWithTheButtonsCommand)
{
    HMQ hmq = WinCreateMsgQueue(1, 0);
    pm::RegisterDialogTemplate(kDialogId + 1, pm_test::EveryControl());
    const ULONG result = WinDlgBox(
        HWND_DESKTOP, 0,
        [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
            if (msg == WM_INITDLG)
                pm::PressKey(hwnd, KC_VIRTUALKEY, 0, VK_ENTER); // the default button: "~Ok"
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
        },
        0, kDialogId + 1, nullptr);
    EXPECT_EQ(result, DID_OK);
    // No template is registered here under this id, and the failure to load shows as DID_ERROR
    // rather than as a button's id.
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, nullptr, 0, 31999, nullptr), DID_ERROR);
    WinDestroyMsgQueue(hmq);
}

TEST_F(DialogTest, DroppedFileArrivesAsPlainTextItemOnlyWhereTheDragIsAccepted)
{
    g_accept_drops = false;
    pm::DropFile(dialog_, "/data/plots/kurve.bpr");
    Pump(dialog_);
    EXPECT_TRUE(g_seen.empty()); // refused at DM_DRAGOVER: no DM_DROP
    EXPECT_EQ(pm::LastDragAnswer(dialog_), std::optional<USHORT>(DOR_NEVERDROP));

    g_accept_drops = true;
    pm::DropFile(dialog_, "/data/plots/kurve.bpr");
    Pump(dialog_);
    Pump(dialog_); // DM_DROP is posted once DM_DRAGOVER has been answered
    EXPECT_EQ(pm::LastDragAnswer(dialog_), std::optional<USHORT>(DOR_DROP));
    ASSERT_EQ(g_seen.size(), 1u);
    // For DM_DROP the recorded mp2 field holds the message's mp1, the drag information.
    // RecordingProc frees it only for DM_DRAGOVER, so here the test has to free it.
    auto* info = PVOIDFROMMP<DRAGINFO>(g_seen[0].mp2);
    ASSERT_TRUE(DrgAccessDraginfo(info));
    DRAGITEM* item = DrgQueryDragitemPtr(info, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(DrgQueryDragitemPtr(info, 1), nullptr);
    EXPECT_TRUE(DrgVerifyTrueType(item, "Plain Text"));
    char folder[255];
    char name[255];
    DrgQueryStrName(item->hstrContainerName, sizeof folder, folder);
    DrgQueryStrName(item->hstrTargetName, sizeof name, name);
    // The folder keeps its trailing slash, so folder and name joined give the dropped path again.
    EXPECT_STREQ(folder, "/data/plots/");
    EXPECT_STREQ(name, "kurve.bpr");
    EXPECT_TRUE(DrgFreeDraginfo(info));
    EXPECT_FALSE(DrgAccessDraginfo(info));
}

TEST_F(DialogTest, ListItemsAreDeletedByIndexAndTheSelectionFollows)
{
    const HWND list = Item(21);
    for (const char* text : {"a", "b", "c", "d"})
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text));
    // The cases below run on one list, each starting from what the last one left: a b c d with c
    // selected, then b c d, then b d, then b, then empty.
    WinSendMsg(list, LM_SELECTITEM, 2, TRUE); // "c"
    struct Case {
        SHORT index;
        LONG left;      // result
        LONG selection; // afterwards
    };
    const Case cases[] = {
        {0, 3, 1},          // before the selection: it moves up
        {1, 2, LIT_NONE},   // the selected item itself
        {2, LIT_ERROR, -1}, // beyond the end: refused, nothing changes
        {-1, LIT_ERROR, -1}, {1, 1, LIT_NONE}, {0, 0, LIT_NONE},
    };
    for (const Case& c : cases) {
        // The index passes through USHORT, so -1 travels as 65535 and still has to be refused.
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(static_cast<USHORT>(c.index)), 0)), c.left)
            << c.index;
        EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, 0, 0)), c.selection) << c.index;
    }
    char text[8];
    // The emptied list has to remain usable: the new item takes index 0.
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("e"));
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(0, sizeof text), MPFROMP(text));
    EXPECT_STREQ(text, "e");
}

TEST_F(DialogTest, CheckingARadioButtonUnchecksTheRestOfItsGroupOnly)
{
    WinSendDlgItemMsg(dialog_, 13, BM_SETCHECK, 1, 0); // the check box of the next group
    WinSendDlgItemMsg(dialog_, 11, BM_SETCHECK, 1, 0);
    // BM_SETCHECK answers with the state before the change, so 0 here means that 12 was unchecked
    // until now.
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 12, BM_SETCHECK, 1, 0), 0u); // the previous state
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 11, BM_QUERYCHECK, 0, 0), 0u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 12, BM_QUERYCHECK, 0, 0), 1u);
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 13, BM_QUERYCHECK, 0, 0), 1u);
    // Leaves the group without a choice: 11 does not come back on when 12 goes off.
    WinSendDlgItemMsg(dialog_, 12, BM_SETCHECK, 0, 0); // unchecking touches nobody else
    EXPECT_EQ(WinSendDlgItemMsg(dialog_, 11, BM_QUERYCHECK, 0, 0), 0u);
    Pump(dialog_);
    EXPECT_TRUE(g_seen.empty()); // the program's own changes are no clicks
}

TEST_F(DialogTest, MleCountsEveryKindOfLineEnd)
{
    struct Case {
        const char* text;
        LONG lines;
        LONG char_of_line_2; // -1: no such line
        LONG line_of_last_char;
    };
    const Case cases[] = {
        {"a\rbb\rccc", 3, 5, 2},     // the message log's CR line ends
        {"a\r\nbb\r\nccc", 3, 7, 2}, // CR LF counts once
        {"a\nbb\nccc", 3, 5, 2},
        {"a\r\n", 2, -1, 0}, // the last character (LF) still ends line 0
        {"", 1, -1, 0},
    };
    for (const Case& c : cases) {
        WinSetDlgItemText(dialog_, 18, c.text);
        const LONG length = LONGFROMMR(WinSendDlgItemMsg(dialog_, 18, MLM_QUERYTEXTLENGTH, 0, 0));
        EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog_, 18, MLM_QUERYLINECOUNT, 0, 0)), c.lines) << c.text;
        EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog_, 18, MLM_CHARFROMLINE, 2, 0)), c.char_of_line_2) << c.text;
        // The maximum keeps the offset at 0 for the empty text, whose length minus one would be
        // -1.
        EXPECT_EQ(
            LONGFROMMR(WinSendDlgItemMsg(dialog_, 18, MLM_LINEFROMCHAR, MPFROMLONG(std::max<LONG>(0, length - 1)), 0)),
            c.line_of_last_char)
            << c.text;
    }
}

} // namespace
