// Pictures of the graph notebook with 30 graphs (121 tabs) in both styles, as the notebook
// module builds it.
#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/gui_fixture.h"
#include "tests/ui/test_pages.h"

#include <QLabel>
#include <QTabBar>

#include <memory>
#include <string>
#include <vector>

namespace {

using ui_test::Pump;

// Builds one notebook of 121 pages and takes pictures of it in the tabbed and the classic style.
// Each pass sets the style while the notebook is closed, opens it, turns to a page near the end
// and to the style page, and closes it again. Page windows appear only as messages run, so each
// picture waits for its page.
class NotebookPictures : public ui_test::GuiTest {
protected:
    // "~Allgemein", then per graph its major tab and the three minor pages.
    void AddGraphNotebook()
    {
        std::vector<NoteBookPage> pages{test_pages::Recording("~Allgemein", BKA_MAJOR, pc(), 0, "Allgemein")};
        for (int n = 1; n <= 30; ++n) {
            // Each string has its own heap object, so the pointer taken below stays valid while
            // texts_ grows.
            texts_.push_back(std::make_unique<std::string>("Graph " + std::to_string(n)));
            const char* graph = texts_.back()->c_str();
            pages.push_back(test_pages::Recording(graph, BKA_MAJOR, pc(), 0, graph));
            pages.push_back(test_pages::Recording("~Files", BKA_MINOR, pc()));
            pages.push_back(test_pages::Recording("~Daten", BKA_MINOR, pc()));
            pages.push_back(test_pages::Recording("D~arstellung", BKA_MINOR, pc()));
        }
        pages[4] = test_pages::Style(pc(), BKA_MINOR); // "D~arstellung" of graph 1
        ASSERT_EQ(book(1).AddPages(pages.data(), static_cast<int>(pages.size())), 1);
    }
    std::vector<std::unique_ptr<std::string>> texts_;
};

TEST_F(NotebookPictures, TheGraphNotebookWith121TabsIsReadableInBothStyles)
{
    AddGraphNotebook();
    // One general page and 30 times 4: 1 + 120 = 121.
    ASSERT_EQ(book(1).PageCount(), 121);
    for (const bool tabbed : {true, false}) {
        book(1).SetTabbedStyle(tabbed);
        Open(1, 2);
        ASSERT_TRUE(Pump([&] { return book(1).PageWindow(1) != 0; }));
        // Pages are turned to by numbers from 1 but looked up from 0, so page 120 is window 119,
        // "~Daten" of graph 30.
        ASSERT_EQ(book(1).TurnToPage(120), 1u);
        ASSERT_TRUE(Pump([&] { return book(1).PageWindow(119) != 0; }));
        Picture(book(1).Frame(), tabbed ? "ui_notebook_tabbed_121" : "ui_notebook_classic_121");
        ASSERT_EQ(book(1).TurnToPage(5), 1u);
        ASSERT_TRUE(Pump([&] { return book(1).PageWindow(4) != 0; }));
        Picture(book(1).Frame(), tabbed ? "ui_notebook_tabbed_style_page" : "ui_notebook_classic_style_page");
        EXPECT_EQ(book(1).Close(0, 1), 1);
        ASSERT_TRUE(WaitClosed(1));
    }
}

} // namespace
