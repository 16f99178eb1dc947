// The general page and the tab pages of the graph notebook, and the popup menu of every graph
// page: adding and deleting graphs with their renumbering, showing and hiding a graph, replacing,
// swapping and reloading graphs, and the data paths of all graphs.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "quendal/ui/notebooks/layouts/page_table.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/graph_notebook_fixture.h"
#include "tests/ui/test_pages.h"

#include <filesystem>
#include <vector>

namespace {

using graph_test::GraphNotebookTest;
using ui_test::Pump;
using ui_test::PumpFor;
using namespace graph_test;

// Zero-based index of the page in front of the graph groups; Turn and Item count pages the same
// way.
constexpr int kGeneral = 0;
// Graph numbers count from 0 here, while the titles on the pages count from 1. With four pages per
// graph, number 0 starts at page 1, number 1 ("Graph 2") at page 5 and number 2 at page 9.
int TabPageOf(int number) { return 1 + control::kPagesPerGraph * number; }

// Declared ahead because GraphPages names it in Manipulate, while its definition follows the
// class.
struct Manipulation;

// Adds to the fixture a recorded legend page in notebook 0, so that a test can see which refreshes
// the graph notebook (notebook 1) sends there, and readers for the popup menu and the slot
// numbering.
class GraphPages : public GraphNotebookTest {
protected:
    void Manipulate(const Manipulation& c);
    // Notebook 0 with four recording pages, its fourth (the legend page's place) loaded.
    void OpenLegendPage()
    {
        std::vector<NoteBookPage> pages;
        for (const char* tab : {"~Achsen", "~Darstellung", "~Text", "~Legende"})
            pages.push_back(test_pages::Recording(tab, BKA_MAJOR, pc()));
        ASSERT_EQ(book(0).AddPages(pages.data(), 4), 1);
        // Open counts pages from 1, PageWindow from 0: page 4 here is the window that
        // LegendRefreshes reads as index 3.
        Open(0, 4);
        // Turning to the page refreshes it too. That refresh is awaited and then cleared,
        // otherwise it could arrive later and be counted among those a test causes.
        ASSERT_TRUE(Pump([&] { return !LegendRefreshes().empty(); })) << "turned to it";
        test_pages::ClearEvents();
    }
    std::vector<USHORT> LegendRefreshes()
    {
        // The ids tell the refreshes apart: adding or deleting a graph gives 10, showing or hiding
        // one gives 0.
        std::vector<USHORT> refreshes;
        for (const test_pages::PageEvent& e : test_pages::EventsOf(book(0).PageWindow(3), ids::kMsgRefreshPage))
            refreshes.push_back(e.id);
        return refreshes;
    }
    std::vector<int> Numbers()
    {
        // Listed by slot, not by number. A graph stays in its slot while its number changes, and a
        // free slot holds MAX_NR_OF_GRAPHS, so the list shows both the renumbering and the freed
        // places.
        std::vector<int> numbers;
        for (int slot = 0; slot < 4; ++slot)
            numbers.push_back(pc().GRAPHS[slot].NUMBER);
        return numbers;
    }
    // The popup that a right click on the page opened, with the submenu of `submenu`.
    HWND Popup(int index)
    {
        // The turn comes first because it also sets CURRENT_GRAPH, the graph that the menu texts
        // name.
        const HWND page = Turn(index);
        pm::ClickAt(page, 2, 20, 20);
        const HWND popup = ui_test::ShownPopup(page, ids::kMenuGraphPopup);
        // EXPECT instead of ASSERT, since a function returning a value cannot use ASSERT. Callers
        // get 0 when no popup showed.
        EXPECT_NE(popup, 0u) << "the popup did not show";
        return popup;
    }
    // The title is drawn in its graph's colour, so this RGB value tells which graph a page shows
    // and whether the page has been refreshed since a change.
    ULONG TitleColour(int index) { return WinQueryPresParamColour(Item(index, ids::kTabTitle), PP_FOREGROUNDCOLOR, 0); }
    static std::string ItemText(HWND menu, USHORT id)
    {
        // Zeroed, so that the text reads as empty if the menu writes nothing. The second half of
        // the first parameter tells the menu how large the buffer is.
        char text[128] = {};
        WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
        return text;
    }
    static HWND Submenu(HWND menu, USHORT id)
    {
        MENUITEM item;
        // TRUE extends the search to nested submenus, so the id need not stand at the top level of
        // the menu.
        WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&item));
        return item.hwndSubMenu;
    }
};

// Three graphs g0, g1, g2; one button of the general page with its spin value.
struct Manipulation {
    USHORT button;
    // Window id of the spin button that belongs to the button; it is set before the click.
    ULONG spin;
    // Counted from 1 as the user sees it: 2 means the graph with number 1.
    LONG value;
    std::vector<int> numbers; // of the first four slots
    // All pages of the notebook, the general page included: four graphs give 1 + 4 * 4 = 17, two
    // give 9.
    int pages;
    std::int16_t request; // 0: no drawing
    // The y file of each graph in the order of the numbers. Its length is also the expected graph
    // count.
    std::vector<std::string> saved;
};

// Runs one case from start to end: three graphs are made, the button is pressed, and the result is
// checked in the slots, on the page, at the legend page and in the saved file. The legend page has
// to be open before the click, or its refresh would not be recorded.
void GraphPages::Manipulate(const Manipulation& c)
{
    OpenLegendPage();
    MakeGraphs(3);
    test_pages::ClearEvents();
    Turn(kGeneral);
    // The answer is scripted before the click that brings up the question. The text names graph 2,
    // so a deleting case has to use the value 2.
    if (c.button == ids::kCmdGeneralDelete)
        script().Box("QUENDAL: Nachfrage", "Wollen Sie Graph Nr. 2 wirklich", MBID_YES);
    pm::SetSpinValue(Item(kGeneral, c.spin), c.value);
    pm::Click(Item(kGeneral, c.button));
    // The page count is the sign that the click has been worked off; the checks below would
    // otherwise look at the old state.
    ASSERT_TRUE(Pump([&] { return book(1).PageCount() == c.pages; })) << c.button;
    EXPECT_EQ(Numbers(), c.numbers);
    // An expected request is waited for. Where none is expected, TakeRequest just looks at what is
    // there, as there is nothing to wait for.
    EXPECT_EQ(c.request != 0 ? WaitForRequest() : TakeRequest(), c.request);
    EXPECT_EQ(pc().PARAMETERS_CHANGED, 1);
    EXPECT_EQ(Text(kGeneral, ids::kGeneralGraphCount), std::to_string(c.saved.size()));
    ASSERT_TRUE(Pump([&] { return !LegendRefreshes().empty(); }));
    // One refresh with id 10, not several: the comparison covers the whole list.
    EXPECT_EQ(LegendRefreshes(), std::vector<USHORT>{10}) << "the legend reloads its entries";
    const std::string file = SavedFile();
    // The size proves that records are written for the existing graphs alone and that nothing
    // follows them; a freed slot leaves no gap.
    ASSERT_EQ(file.size(), kFirstGraph + kGraphBytes * c.saved.size());
    // Records stand in the order of the numbers, not of the slots: the added graph sits in slot 3
    // but has number 0 and is saved first.
    for (std::size_t n = 0; n < c.saved.size(); ++n)
        EXPECT_EQ(TextAt(SavedGraph(static_cast<int>(n)), kYFile), c.saved[n]) << n;
}

TEST_F(GraphPages, AddingAtPositionOneGivesTheNewGraphNumberZero)
{
    // The graphs in slots 0 to 2 move up from 0, 1, 2 to 1, 2, 3, and the new one takes the free
    // slot 3 with number 0. No drawing is requested.
    Manipulate({ids::kCmdGeneralAdd,
                ids::kGeneralAddPosition,
                1,
                {1, 2, 3, 0},
                17,
                0,
                {"NEW_FILE.ASC", "g0.asc", "g1.asc", "g2.asc"}});
}

TEST_F(GraphPages, DeletingNumberTwoFreesItsSlotAndRedrawsWithReloading)
{
    // Value 2 is number 1 in slot 1, which becomes free. The graph in slot 2 moves down from
    // number 2 to 1, and slot 3 was free before. Two graphs leave 1 + 4 * 2 = 9 pages.
    Manipulate({ids::kCmdGeneralDelete,
                ids::kGeneralDeleteNumber,
                2,
                {0, MAX_NR_OF_GRAPHS, 1, MAX_NR_OF_GRAPHS},
                9,
                kCommandReloadData,
                {"g0.asc", "g2.asc"}});
}

TEST_F(GraphPages, ANewGraphTakesTheDefaultsOfItsNumberAndTheLastGraphCannotBeDeleted)
{
    MakeGraphs(1);
    Turn(kGeneral);
    // With one graph left the button is disabled; it comes back below once there are two.
    EXPECT_FALSE(WinIsWindowEnabled(Item(kGeneral, ids::kCmdGeneralDelete)));
    // Has to be set before adding: the new graph then gets symbol 1, its own number.
    pm::Click(Item(kGeneral, ids::kGeneralVarySymbol));
    // Position 2 lies behind the one existing graph, so the new graph gets number 1.
    pm::SetSpinValue(Item(kGeneral, ids::kGeneralAddPosition), 2);
    pm::Click(Item(kGeneral, ids::kCmdGeneralAdd));
    ASSERT_TRUE(Pump([&] { return Text(kGeneral, ids::kGeneralGraphCount) == "2"; }));
    // Looked up by number, so the test does not depend on the slot that the new graph took.
    const GraphDescriptor& added = GraphNumbered(1).record;
    EXPECT_STREQ(added.Y_FILE, "NEW_FILE.ASC");
    EXPECT_EQ(added.COLOUR, 12) << "colour varied by number";
    EXPECT_EQ(added.SYMBOL, 1) << "the box asked for varied symbols";
    EXPECT_EQ(added.LINE_STYLE, 1);
    EXPECT_TRUE(WinIsWindowEnabled(Item(kGeneral, ids::kCmdGeneralDelete)));
    Turn(TabPageOf(1));
    EXPECT_EQ(Text(TabPageOf(1), ids::kTabTitle), "Graph 2");
}

TEST_F(GraphPages, AThirtyFirstGraphIsRefused)
{
    MakeGraphs(MAX_NR_OF_GRAPHS);
    Turn(kGeneral);
    // The refusal is a message box, so its answer has to be ready before the click.
    script().Box("QUENDAL Information", "Die maximale Anzahl von Graphen ist erreicht!", MBID_OK);
    pm::Click(Item(kGeneral, ids::kCmdGeneralAdd));
    ASSERT_TRUE(Pump([&] { return script().Asked().size() == 1; }));
    EXPECT_EQ(pc().GRAPH_COUNT, MAX_NR_OF_GRAPHS);
    // Still 1 + 4 * 30 pages: the refusal leaves the count, the pages and the changed mark as they
    // were.
    EXPECT_EQ(book(1).PageCount(), 121);
    EXPECT_EQ(pc().PARAMETERS_CHANGED, 0);
}

TEST_F(GraphPages, TheTabPageShowsTheGraphAndSwitchesItOnAndOff)
{
    OpenLegendPage();
    MakeGraphs(2);
    // Written before the turn, because the page takes its contents from the record when it is
    // refreshed.
    pc().GRAPHS[1].record.SYMBOL = 5;
    Turn(TabPageOf(1));
    EXPECT_EQ(Text(TabPageOf(1), ids::kTabTitle), "Graph 2");
    EXPECT_EQ(WinQueryPresParamColour(Item(TabPageOf(1), ids::kTabTitle), PP_FOREGROUNDCOLOR, 0), 0xFF0000u);
    // The picture is compared by handle, which relies on loading the same pointer resource again
    // giving the same handle.
    EXPECT_EQ(WinSendMsg(Item(TabPageOf(1), ids::kGraphSymbolPicture), SM_QUERYHANDLE, 0, 0),
              WinLoadPointer(HWND_DESKTOP, 0, ids::kPointerSymbolFirst + 5));
    EXPECT_EQ(WinSendMsg(Item(TabPageOf(1), ids::kTabShowGraph), BM_QUERYCHECK, 0, 0), 1u);
    test_pages::ClearEvents();
    // MakeGraphs marks its graphs as having data, so the first click hides the graph and the
    // second shows it again. Waiting for the request in each round keeps the two clicks apart.
    for (const std::int16_t shown : {0, 1}) {
        pm::Click(Item(TabPageOf(1), ids::kTabShowGraph));
        EXPECT_EQ(WaitForRequest(), kCommandReloadData);
        EXPECT_EQ(pc().GRAPHS[1].HAS_DATA, shown);
    }
    // The page asks for the drawing first and then refreshes the legend in the other notebook's thread.
    ASSERT_TRUE(Pump([&] { return LegendRefreshes().size() >= 2; }));
    EXPECT_EQ(LegendRefreshes(), (std::vector<USHORT>{0, 0})) << "sent: the legend takes the shown graphs";
}

TEST_F(GraphPages, ThePopupListsEveryGraphWithTheCurrentOneDisabled)
{
    MakeGraphs(3);
    // The four pages of the graph with number 1, indices 5 to 8, have to offer the same menu.
    for (const int page : {TabPageOf(1), TabPageOf(1) + 1, TabPageOf(1) + 2, TabPageOf(1) + 3}) {
        const HWND popup = Popup(page);
        ASSERT_NE(popup, 0u) << page;
        EXPECT_EQ(ItemText(popup, ids::kPopGraphReplace), "Graph 2 ~ersetzen durch");
        EXPECT_EQ(ItemText(popup, ids::kPopGraphSwap), "Graph 2 ~tauschen mit");
        EXPECT_EQ(ItemText(popup, ids::kCmdGraphReload), "~Datenfiles von Graph 2 neu laden");
        EXPECT_EQ(ItemText(popup, ids::kCmdGraphSameNames), "Alle Daten~filenamen an Graph 2 (Y-Achse) angleichen");
        const HWND replace = Submenu(popup, ids::kPopGraphReplace);
        // The entry for a new graph and one entry for each of the three graphs.
        EXPECT_EQ(WinSendMsg(replace, MM_QUERYITEMCOUNT, 0, 0), 4u);
        EXPECT_EQ(ItemText(replace, ids::kCmdGraphNew), "neuen Graph");
        for (USHORT k = 0; k < 3; ++k) {
            EXPECT_EQ(ItemText(replace, ids::kCmdGraphReplaceFirst + k), "Graph " + std::to_string(k + 1));
            EXPECT_EQ(ItemText(Submenu(popup, ids::kPopGraphSwap), ids::kCmdGraphSwapFirst + k),
                      "Graph " + std::to_string(k + 1));
            // The pages belong to number 1, and a graph can be neither replaced by nor swapped
            // with itself.
            const bool disabled = k == 1;
            for (const USHORT first : {ids::kCmdGraphReplaceFirst, ids::kCmdGraphSwapFirst})
                EXPECT_EQ(
                    WinSendMsg(popup, MM_QUERYITEMATTR, MPFROM2SHORT(first + k, TRUE), MPFROMSHORT(MIA_DISABLED)) != 0,
                    disabled);
        }
    }
    // Shift+F10 opens it as well.
    const HWND page = Turn(TabPageOf(2));
    // Asked on another graph's page, so the text also shows that the menu is filled anew for the
    // page it opens on.
    pm::PressKey(page, KC_VIRTUALKEY | KC_SHIFT, 0, VK_F10);
    const HWND shown = ui_test::ShownPopup(page, ids::kMenuGraphPopup);
    ASSERT_NE(shown, 0u);
    EXPECT_EQ(ItemText(shown, ids::kPopGraphSwap), "Graph 3 ~tauschen mit");
}

TEST_F(GraphPages, ReplacingSwappingAndReloadingActOnThePagesGraph)
{
    MakeGraphs(3);
    Graph& first = pc().GRAPHS[0];
    // A count that the copy must not take over: the replaced graph has to end with 0, as its data
    // are not loaded yet.
    first.record.POINT_COUNT = 77;
    first.record.Y_FACTOR = 2.5F;
    first.record.COLOUR = 5;
    record_fields::CopyText(first.record.LEGEND_TEXT, "Messung A");
    const int page = TabPageOf(1);

    // Graph 2 replaced by graph 1: everything but the count, marked for reloading and shown.
    script().Box("QUENDAL: Nachfrage", "Die Parameter von Graph 2 werden mit den Parametern\nvon Graph 1", MBID_YES);
    // The command ids count graphs from 0, so + 0 chooses graph 1 and + 2 below chooses graph 3.
    pm::ChooseMenuItem(Popup(page), ids::kCmdGraphReplaceFirst + 0);
    // The colour is the last step to become visible here, so the record is read after the page has
    // shown it.
    ASSERT_TRUE(Pump([&] { return TitleColour(page) == 0xC800C8u; })) << "the page shows colour 5";
    const GraphDescriptor& replaced = pc().GRAPHS[1].record;
    EXPECT_STREQ(replaced.Y_FILE, "g0.asc");
    EXPECT_EQ(replaced.Y_FACTOR, 2.5F);
    EXPECT_EQ(replaced.COLOUR, 5);
    EXPECT_STREQ(replaced.LEGEND_TEXT, "Messung A");
    EXPECT_EQ(replaced.POINT_COUNT, 0);
    EXPECT_EQ(pc().GRAPHS[1].HAS_DATA, 1);
    EXPECT_EQ(pc().DATA_CHANGED, 1);
    EXPECT_EQ(TakeRequest(), 0) << "no drawing";

    // Swapped with graph 3: the group shows the former graph 3, whose Apply asks for the redraw.
    pm::ChooseMenuItem(Popup(page), ids::kCmdGraphSwapFirst + 2);
    EXPECT_EQ(WaitForRequest(), kCommandReloadData);
    // The swap exchanges numbers and leaves the records in their slots: slot 1 now has number 2
    // and slot 2 has number 1. The page belongs to number 1 and therefore shows slot 2.
    EXPECT_EQ(pc().GRAPHS[1].NUMBER, 2);
    EXPECT_EQ(pc().GRAPHS[2].NUMBER, 1);
    EXPECT_EQ(TitleColour(page), 0x00FF00u) << "the colour of graph 3 (number 2: colour 10)";
    EXPECT_STREQ(TextAt(SavedGraph(1), kYFile).c_str(), "g2.asc");

    // A new graph in its place, and a reload of one graph.
    script().Box("QUENDAL: Nachfrage", "eines neuen Graphen", MBID_YES);
    pm::ChooseMenuItem(Popup(page), ids::kCmdGraphNew);
    ASSERT_TRUE(Pump([&] { return TitleColour(page) == 0xFF0000u; })) << "the colour of number 1";
    // Slot 2, because it holds number 1 since the swap; the new graph takes over that number and
    // with it colour 12.
    EXPECT_STREQ(pc().GRAPHS[2].record.Y_FILE, "NEW_FILE.ASC");
    EXPECT_EQ(pc().GRAPHS[2].record.COLOUR, 12);
    // Cleared first, so that the 1 below can come from the menu command alone.
    pc().GRAPHS[0].RELOAD = 0;
    pm::ChooseMenuItem(Popup(TabPageOf(0)), ids::kCmdGraphReload);
    EXPECT_EQ(WaitForRequest(), kCommandReloadData);
    EXPECT_EQ(pc().GRAPHS[0].RELOAD, 1);
    EXPECT_EQ(pc().GRAPHS[1].RELOAD, 1) << "replaced before";
}

TEST_F(GraphPages, OneGraphsDirectoryOrFileNameServesAllGraphs)
{
    MakeGraphs(3);
    record_fields::CopyText(pc().GRAPHS[0].record.Y_DIRECTORY, "/daten/mess/");
    // Error bars are set for one graph only, yet the loop below expects the error directory in all
    // three records.
    pc().GRAPHS[2].record.ERROR_BARS = 1;
    script().Box("QUENDAL: Nachfrage", "Die Datenpfade (X, Y, Fehlerb.) aller Graphen werden auf\n/daten/mess/\n",
                 MBID_YES);
    pm::ChooseMenuItem(Popup(TabPageOf(0)), ids::kCmdGraphSameDirectories);
    // Graph 3's files page shows its new directory.
    Turn(TabPageOf(2) + 1);
    // Switches the y field over to the directory, which is then compared with the new path.
    pm::Click(Item(TabPageOf(2) + 1, ids::kCmdFilesYMode));
    ASSERT_TRUE(Pump([&] { return Text(TabPageOf(2) + 1, ids::kFilesYName) == "/daten/mess/"; }));
    EXPECT_EQ(pc().DATA_CHANGED, 1);
    for (int n = 0; n < 3; ++n) {
        const std::string record = SavedGraph(n);
        for (const std::size_t field : {kYDirectory, kXDirectory, kErrorDirectory})
            EXPECT_EQ(TextAt(record, field), "/daten/mess/") << n;
        // The directories are common now, but each graph keeps its own file name.
        EXPECT_EQ(TextAt(record, kYFile), "g" + std::to_string(n) + ".asc");
    }
    EXPECT_EQ(TakeRequest(), 0);

    script().Box("QUENDAL: Nachfrage", "Die Datenfilenamen (X, Y, Fehlerb.) aller Graphen werden auf\ng1.asc", MBID_NO);
    pm::ChooseMenuItem(Popup(TabPageOf(1)), ids::kCmdGraphSameNames);
    // Asked counts from the start of the test: the question answered with Yes above is the first,
    // this one the second.
    ASSERT_TRUE(Pump([&] { return script().Asked().size() == 2; }));
    EXPECT_STREQ(pc().GRAPHS[0].record.Y_FILE, "g0.asc") << "No changes nothing";
}

TEST_F(GraphPages, AbsoluteDataDirectoriesBecomeRelativeToTheChosenRoot)
{
    MakeGraphs(3);
    const std::string root = folder_.path().string();
    record_fields::CopyText(pc().GRAPHS[0].record.Y_DIRECTORY, (root + "/daten/").c_str());
    record_fields::CopyText(pc().GRAPHS[0].record.X_DIRECTORY, (root + "/daten/x/").c_str());
    record_fields::CopyText(pc().GRAPHS[1].record.Y_DIRECTORY, "/andere/daten/");
    record_fields::CopyText(pc().GRAPHS[2].record.Y_DIRECTORY, "d:\\mess\\");
    record_fields::CopyText(pc().GRAPHS[2].record.ERROR_DIRECTORY, "schon/relativ/");
    record_fields::CopyText(pc().DIRECTORY, root.c_str());
    // The dialog returns a file path, of which the directory part serves as the root. The box
    // comes up because graph 3 has a path with a drive letter; Yes lets the conversion go on.
    script()
        .File(CP850("Absoluten Wurzelpfad auswählen"), root + "/Filename")
        .Box("QUENDAL: Warnung", "Die Laufwerksbuchstaben der absoluten Pfade", MBID_YES);
    pm::ChooseMenuItem(Popup(TabPageOf(0)), ids::kCmdGraphRelativePaths);
    EXPECT_EQ(WaitForRequest(), kCommandReloadData) << "the page's Apply redraws";
    struct Expected {
        int graph;
        std::size_t field;
        std::string directory;
    };
    // One step up for each slash in the root: a root /a/b has two, so /andere/daten/ becomes
    // ../../andere/daten/.
    int levels = 0;
    for (const char c : root)
        levels += c == '/' ? 1 : 0;
    std::string to_top;
    for (int i = 0; i < levels; ++i)
        to_top += "../";
    for (const Expected& e :
         {Expected{0, kYDirectory, "./daten/"}, Expected{0, kXDirectory, "./daten/x/"},
          Expected{1, kYDirectory, to_top + "andere/daten/"}, Expected{2, kYDirectory, to_top + "mess/"},
          Expected{2, kErrorDirectory, "schon/relativ/"}})
        EXPECT_EQ(TextAt(SavedGraph(e.graph), e.field), e.directory) << e.graph << " " << e.field;
    EXPECT_EQ(pc().PARAMETERS_CHANGED, 1);
}

TEST_F(GraphPages, ADriveOtherThanTheRootsStopsTheConversionWhenTheUserSaysNo)
{
    MakeGraphs(2);
    record_fields::CopyText(pc().GRAPHS[0].record.Y_DIRECTORY, "/daten/a/");
    record_fields::CopyText(pc().GRAPHS[1].record.Y_DIRECTORY, "d:\\mess\\");
    // Against the root /daten, the first graph's /daten/a/ becomes ./a/ before the second graph's
    // drive letter brings up the question.
    script()
        .File(CP850("Absoluten Wurzelpfad auswählen"), "/daten/Filename")
        .Box("QUENDAL: Warnung", "Ignorieren?", MBID_NO);
    pm::ChooseMenuItem(Popup(TabPageOf(0)), ids::kCmdGraphRelativePaths);
    // Two entries: the file dialog counts as well as the box.
    ASSERT_TRUE(Pump([&] { return script().Asked().size() == 2; }));
    // Time for a late conversion or drawing request to turn up, since the checks below expect that
    // nothing more happens.
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_STREQ(pc().GRAPHS[0].record.Y_DIRECTORY, "./a/") << "converted before the question keeps its directory";
    EXPECT_STREQ(pc().GRAPHS[1].record.Y_DIRECTORY, "d:\\mess\\");
    EXPECT_EQ(TakeRequest(), 0);
}

} // namespace
