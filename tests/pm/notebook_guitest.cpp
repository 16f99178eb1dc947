/*
 * Builds a notebook of 121 pages through PM messages and checks how Qt shows it, once in the
 * tabbed style and once in the classic one. A test registers the page templates, has the book
 * made, turns to a page and polls until the Qt widgets have caught up with the model. It then
 * works the Qt widgets themselves and waits for the notebook's owner to hear of the turns. The ids
 * of the new pages collect in one shared vector, which has to be cleared before the widgets are
 * driven.
 */
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "tests/pm/gui_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

using pm_test::RunUntil;
using Notebook = pm_test::GuiTest;

constexpr ULONG kGeneralPage = 4501;
constexpr ULONG kGraphPage = 4502;
constexpr ULONG kFilesPage = 4503;
constexpr USHORT kBookId = 10010;
constexpr int kGraphs = 30;

// Both tests share this, and turning the page by message during the setup may leave an entry, so
// they clear it just before the clicks they count.
std::vector<ULONG> g_turned_to;

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // The notification code is in the high half of mp1, and mp2 points to the notification's data.
    // The id is copied out during the call, so the pointer is not kept. The message still goes on
    // to the default procedure.
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == BKN_PAGESELECTED)
        g_turned_to.push_back(PVOIDFROMMP<PAGESELECTNOTIFY>(mp2)->ulPageIdNew);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void RegisterPages()
{
    // PM counts y from the bottom edge, so y = 130 on a page 150 units high is near the top.
    pm::RegisterDialogTemplate(
        kGeneralPage, pm::DialogTemplate{
                          "",
                          0,
                          0,
                          0,
                          180,
                          150,
                          {
                              {1, WC_STATIC, WS_VISIBLE | SS_TEXT, CP850("Anzahl der Graphen:").c_str(), 6, 130, 90, 8},
                              {2, WC_SPINBUTTON, WS_VISIBLE, "", 100, 128, 40, 12},
                          }});
    pm::RegisterDialogTemplate(
        kGraphPage, pm::DialogTemplate{"",
                                       0,
                                       0,
                                       0,
                                       180,
                                       150,
                                       {
                                           {1, WC_BUTTON, WS_VISIBLE | BS_AUTOCHECKBOX, "~Zeichnen", 6, 130, 80, 10},
                                           {2, WC_STATIC, WS_VISIBLE | SS_TEXT, "~Legende:", 6, 112, 40, 8},
                                           {3, WC_ENTRYFIELD, WS_VISIBLE, "", 50, 110, 120, 10},
                                       }});
    pm::RegisterDialogTemplate(
        kFilesPage, pm::DialogTemplate{"",
                                       0,
                                       0,
                                       0,
                                       180,
                                       150,
                                       {
                                           {1, WC_STATIC, WS_VISIBLE | SS_TEXT, "~X-Datenfile:", 6, 130, 60, 8},
                                           {2, WC_ENTRYFIELD, WS_VISIBLE, "", 70, 128, 100, 10},
                                           {3, WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, "~Suchen...", 110, 4, 60, 14},
                                       }});
}

struct Page {
    // A tilde marks the mnemonic letter here; the status text has none.
    std::string tab;
    std::string status;
    USHORT style;
    ULONG dialog;
};

// The graph notebook with 30 graphs: "~Allgemein", then per graph its major tab and three minor ones.
std::vector<Page> GraphNotebookPages()
{
    std::vector<Page> pages{{"~Allgemein", "Allgemein", BKA_MAJOR, kGeneralPage}};
    // Order matters: the pages are appended one after another, and a minor page belongs to the
    // major page before it. Graph n therefore has its major page at index 1 + 4 * (n - 1),
    // followed by its three minor pages; graph 1 takes 1 to 4, graph 30 takes 117 to 120.
    for (int n = 1; n <= kGraphs; ++n) {
        const std::string graph = "Graph " + std::to_string(n);
        pages.push_back({graph, graph, BKA_MAJOR, kGraphPage});
        pages.push_back({"~Files", graph + ": Seite 1 von 3", BKA_MINOR, kFilesPage});
        pages.push_back({"~Daten", graph + ": Seite 2 von 3", BKA_MINOR, kFilesPage});
        pages.push_back({"D~arstellung", graph + ": Seite 3 von 3", BKA_MINOR, kFilesPage});
    }
    return pages;
}

// Plain handles with no destructor: the test destroys the frame itself at its end.
struct Book {
    HWND frame = 0;
    HWND control = 0;
    // In the order of GraphNotebookPages, so an index there finds the page's id here.
    std::vector<ULONG> ids;
};

// A frame whose client holds a notebook control with every page loaded, as the notebook module
// builds one; the size is what the module gives a 180 x 150 page.
Book MakeBook(bool tabbed)
{
    WinRegisterClass(1, "NotebookTestClient", ClientProc, 0, 4);
    Book book;
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND client = 0;
    // The frame is created hidden and shown once its size is known. The client made with it
    // becomes the notebook's parent and owner, which is why the notebook's WM_CONTROL messages
    // arrive in ClientProc.
    book.frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "NotebookTestClient", "NEW_FILE: Graph(en)", 0, 0, 10000, &client);
    const ULONG style = WS_VISIBLE | (tabbed ? BKS_TABBEDDIALOG | BKS_MAJORTABTOP : BKS_SPIRALBIND);
    book.control =
        WinCreateWindow(client, WC_NOTEBOOK, "", style, 0, 0, 0, 0, client, HWND_TOP, kBookId, nullptr, nullptr);
    // The classic style gets 90 more in width and the same height.
    const LONG width = 180 * pm::kDialogUnitX + 58 + (tabbed ? 0 : 90), height = 150 * pm::kDialogUnitY + 78;
    WinSetWindowPos(book.frame, HWND_TOP, 40, 40, width, height, SWP_SIZE | SWP_MOVE | SWP_SHOW);
    WinSetWindowPos(book.control, 0, 0, 0, width, height, SWP_SIZE);
    for (const Page& page : GraphNotebookPages()) {
        // The returned id is what the following messages use to name the page. BKA_LAST keeps the
        // order of the list, BKA_STATUSTEXTON gives the page a status line for its text, and
        // BKA_AUTOPAGESIZE leaves sizing the page's window to the notebook.
        const ULONG id = WinSendMsg(book.control, BKM_INSERTPAGE, 0,
                                    MPFROM2SHORT(page.style | BKA_STATUSTEXTON | BKA_AUTOPAGESIZE, BKA_LAST));
        WinSendMsg(book.control, BKM_SETTABTEXT, id, MPFROMP(page.tab.c_str()));
        WinSendMsg(book.control, BKM_SETSTATUSLINETEXT, id, MPFROMP(page.status.c_str()));
        const HWND window = WinLoadDlg(client, client, WinDefDlgProc, 0, page.dialog, nullptr);
        WinSendMsg(book.control, BKM_SETPAGEWINDOWHWND, id, MPFROMLONG(static_cast<LONG>(window)));
        book.ids.push_back(id);
    }
    return book;
}

// May give null while the widget does not exist yet, so the polls ask again on each round and test
// the result.
QWidget* BookWidget(const Book& book) { return pm::WidgetOfWindow(book.control); }

TEST_F(Notebook, TabbedStyleShowsAllMajorTabsAndTheMinorTabsOfTheCurrentOneWithItsStatusLine)
{
    // Must come before MakeBook, which loads the page dialogs by these template ids.
    RegisterPages();
    const Book book = MakeBook(true);
    ASSERT_EQ(book.ids.size(), 121u);
    // 1 + 4 * 29 = 117 is graph 30's own page; one further, 118, is its "~Files" page.
    const ULONG files_of_graph_30 = book.ids[1 + 4 * 29 + 1];
    WinSendMsg(book.control, BKM_TURNTOPAGE, files_of_graph_30, 0);
    QList<QTabBar*> rows;
    QLabel* status = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        QWidget* widget = BookWidget(book);
        if (!widget)
            return false;
        rows = widget->findChildren<QTabBar*>();
        // Direct children only, so a label deeper inside a page's dialog is not taken for the
        // status line.
        status = widget->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        return rows.size() == 2 && (rows[0]->count() == 31 || rows[1]->count() == 31) && status &&
               !status->text().isEmpty();
    }));
    // Which row findChildren gives first is not relied on: the major one is known by its 31 tabs,
    // the general page and 30 graphs.
    QTabBar* major = rows[0]->count() == 31 ? rows[0] : rows[1];
    QTabBar* minor = major == rows[0] ? rows[1] : rows[0];
    EXPECT_EQ(major->currentIndex(), 30);
    EXPECT_EQ(major->tabText(30), QLatin1String("Graph 30"));
    EXPECT_TRUE(major->usesScrollButtons());
    ASSERT_EQ(minor->count(), 4); // the graph's own page, then its three minor pages
    // PM's tilde has become Qt's ampersand.
    EXPECT_EQ(minor->tabText(1), QLatin1String("&Files"));
    EXPECT_EQ(minor->currentIndex(), 1);
    EXPECT_EQ(status->text(), QLatin1String("Graph 30: Seite 1 von 3"));
    pm_test::SavePicture(pm::GrabWindowPicture(book.frame), "pm_notebook_tabbed_121");

    // Choosing a tab turns the page through the model: the owner hears of it.
    g_turned_to.clear();
    // Two turns in a row: first to graph 30's third minor page, index 120, then to the general
    // page, index 0. They must be reported in that order.
    minor->setCurrentIndex(3);
    major->setCurrentIndex(0);
    ASSERT_TRUE(RunUntil([] { return g_turned_to.size() == 2; }));
    EXPECT_EQ(g_turned_to[0], book.ids[1 + 4 * 29 + 3]);
    EXPECT_EQ(g_turned_to[1], book.ids[0]);
    // The general page has no minor pages, so their row disappears. The pointers still come from
    // the first poll, so this check counts on the same tab bar and label serving after a turn.
    ASSERT_TRUE(RunUntil([&] { return status->text() == QLatin1String("Allgemein") && !minor->isVisible(); }));
    WinDestroyWindow(book.frame);
}

TEST_F(Notebook, ClassicStyleListsMajorTabsDownTheSideAndPagesTurnWithTheButtons)
{
    RegisterPages();
    const Book book = MakeBook(false);
    // Index 0 is the general page, 1 is graph 1 and 2 its first minor page.
    WinSendMsg(book.control, BKM_TURNTOPAGE, book.ids[2], 0); // "~Files" of graph 1
    QListWidget* majors = nullptr;
    QTabBar* minor = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        QWidget* widget = BookWidget(book);
        majors = widget ? widget->findChild<QListWidget*>() : nullptr;
        // The major tabs are a list in this style, so the minor row is the tab bar to look for.
        minor = widget ? widget->findChild<QTabBar*>() : nullptr;
        return majors && majors->count() == 31 && minor && minor->count() == 4;
    }));
    EXPECT_EQ(majors->currentRow(), 1);
    // A list entry shows no mnemonic, so the tilde is dropped instead of becoming an ampersand.
    EXPECT_EQ(majors->item(0)->text(), QLatin1String("Allgemein"));
    EXPECT_EQ(minor->shape(), QTabBar::RoundedSouth);
    pm_test::SavePicture(pm::GrabWindowPicture(book.frame), "pm_notebook_classic_121");

    g_turned_to.clear();
    // A QTabBar has tool buttons of its own for scrolling; looking at direct children leaves those
    // out and finds the two page buttons.
    QList<QToolButton*> buttons = BookWidget(book)->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 2);
    buttons[1]->click(); // the next page
    ASSERT_TRUE(RunUntil([] { return g_turned_to.size() == 1; }));
    // From index 2 the next page is index 3, "~Daten" of the same graph.
    EXPECT_EQ(g_turned_to[0], book.ids[3]);
    WinDestroyWindow(book.frame);
}

} // namespace
