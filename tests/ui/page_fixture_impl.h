// The page fixture's members, for the two kinds of test that use it (without and with the
// presenter): each instantiates it once.
#pragma once

#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/page_templates.h"
#include "quendal/ui/notebooks/annotations/annotation_pages.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/page_templates.h"
#include "tests/ui/page_fixture.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace page_test {

namespace fixture_detail {

// Opens notebooks of the page procedures on the test's control block and drives them as a user
// would. SetUp gives the process its own folder and names the parameter file there. The Open
// functions build a list of pages for OpenWith, which hands it to the notebook and waits until the
// wanted page stands; TurnTo, Spin and ApplyFrom then work on the open notebook. Saved writes the
// block to disk and returns the bytes, so a test can check what an Apply stored.
inline constexpr ULONG kFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_DLGBORDER | FCF_TASKLIST;

// The page gets the address of pc, so the block must outlive the notebook. The texts go in as
// plain pointers; OpenAnnotations shows how texts built at run time are kept.
inline NoteBookPage PageOf(PFNWP procedure, const char* tab, const char* status, ULONG dialog, ULONG focus,
                           USHORT style, PlotControl& pc)
{
    return NoteBookPage{procedure, tab, status, dialog, focus, 0, style, &pc};
}

} // namespace fixture_detail

using fixture_detail::kFrameFlags;
using fixture_detail::PageOf;

template <typename Base>
void PagesOn<Base>::SetUp()
{
    Base::SetUp();
    resources::RegisterCoordinatePagePopup();
    notebook_pages::RegisterTemplates();
    // The process id keeps test programs that run at the same time out of each other's folder.
    folder_ = ::testing::TempDir() + "/page_tests_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder_);
    PlotControl& pc = this->pc();
    std::strcpy(pc.DIRECTORY, folder_.c_str());
    std::strcpy(pc.PARAMETER_FILE, "pages.bpr");
    this->DrawingIdle();
}

// The folder goes last, so it still exists while the base shuts down.
template <typename Base>
void PagesOn<Base>::TearDown()
{
    Base::TearDown();
    std::filesystem::remove_all(folder_);
}

// Pages count from 1 here and from 0 in NOTEBOOK_PAGE: opening at page 3 stores 2. The frames
// stand 100 units apart, notebook 2 at x = 202.
template <typename Base>
void PagesOn<Base>::OpenWith(int notebook, const std::vector<NoteBookPage>& pages, LONG cx, LONG cy, int page)
{
    ASSERT_EQ(this->book(notebook).AddPages(pages.data(), static_cast<int>(pages.size())), 1);
    this->book(notebook).SetTitleAndFrame("QUENDAL: pages", {2 + 100 * notebook, 2, cx, cy}, kFrameFlags);
    this->pc().NOTEBOOK_PAGE[notebook] = page - 1;
    // Counted before Show, so that a page change from earlier in the test cannot end the wait
    // below.
    const std::size_t turns = this->EventsOf(ids::kMsgPageChanged).size();
    ASSERT_TRUE(Until([&] { return this->book(notebook).Show(page) == 1; }));
    // A notebook shown at a later page turns to it from the first: its page change has reached the
    // owner, and the page its refresh, once the owner has heard of it.
    ASSERT_TRUE(Until([&] {
        return Page(notebook, page) != 0 && (page == 1 || this->EventsOf(ids::kMsgPageChanged).size() > turns);
    }));
}

// A page's number depends on the layout: the text page is 4 with Contour, where the Z axis has a
// page of its own, and 3 otherwise.
template <typename Base>
void PagesOn<Base>::OpenCoordinates(Layout layout, int page)
{
    PlotControl& pc = this->pc();
    std::vector<NoteBookPage> pages;
    if (layout == Layout::Contour) {
        pages = {
            PageOf(XYAxesPageProc, "~XY-Achsen", "Seite 1/5", ids::kPageXYAxes, ids::kFocusXYAxes, BKA_MAJOR, pc),
            PageOf(ZAxisPageProc, "~Z-Achse", "Seite 2/5", ids::kPageZAxis, ids::kFocusZAxis, BKA_MAJOR, pc),
            PageOf(CoordinateDisplayPageProc, "~Darstellung", "Seite 3/5", ids::kPageCoordinateDisplay,
                   ids::kFocusCoordinateDisplay, BKA_MAJOR, pc),
            PageOf(AxisTextPageProc, "~Text", "Seite 4/5", ids::kPageAxisText, ids::kFocusAxisText, BKA_MAJOR, pc),
            PageOf(ZLegendPageProc, "~Z-Legende", "Seite 5/5", ids::kPageZLegend, ids::kFocusZLegend, BKA_MAJOR, pc)};
    } else {
        pages = {PageOf(XYAxesPageProc, "~Achsen", "Seite 1/4", ids::kPageXYAxes, ids::kFocusXYAxes, BKA_MAJOR, pc),
                 PageOf(CoordinateDisplayPageProc, "~Darstellung", "Seite 2/4", ids::kPageCoordinateDisplay,
                        ids::kFocusCoordinateDisplay, BKA_MAJOR, pc),
                 PageOf(AxisTextPageProc, "~Text", "Seite 3/4", ids::kPageAxisText, ids::kFocusAxisText, BKA_MAJOR, pc),
                 PageOf(LegendPageProc, "~Legende", "Seite 4/4", ids::kPageLegend, ids::kFocusLegend, BKA_MAJOR, pc)};
    }
    OpenWith(0, pages, 180, 176, page);
}

// Text n is page 2n - 1 and vector n is page 2n, so the third vector is page 6.
template <typename Base>
void PagesOn<Base>::OpenAnnotations(int pairs, int page)
{
    // Static, because the pages hold pointers into these strings after the function returns. The
    // next call replaces them.
    static std::vector<std::string> names;
    names.clear();
    // Without room for both names of each pair, a push_back could move the strings and leave the
    // earlier c_str() pointers dangling.
    names.reserve(2 * static_cast<std::size_t>(pairs));
    std::vector<NoteBookPage> pages;
    for (int n = 1; n <= pairs; ++n) {
        names.push_back("Text " + std::to_string(n));
        pages.push_back(PageOf(TextPageProc, names.back().c_str(), names.back().c_str(), ids::kPageText,
                               ids::kFocusText, BKA_MAJOR, this->pc()));
        names.push_back("Vektor " + std::to_string(n));
        pages.push_back(PageOf(VectorPageProc, names.back().c_str(), names.back().c_str(), ids::kPageVector,
                               ids::kFocusVector, BKA_MINOR, this->pc()));
    }
    OpenWith(2, pages, 180, 156, page);
}

template <typename Base>
void PagesOn<Base>::TurnTo(int notebook, int page)
{
    // No page change would follow a turn to the current page, and the wait below would fail.
    if (this->pc().NOTEBOOK_PAGE[notebook] == page - 1)
        return;
    const std::size_t turns = this->EventsOf(ids::kMsgPageChanged).size();
    // Posted as the user's turn, so it reaches the notebook after the clicks and keys before it.
    const HWND control = WinWindowFromID(this->book(notebook).Client(), ids::kNotebookControl);
    // Page ids are found by walking from the first page: page 3 takes two BKA_NEXT steps.
    auto id = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
    for (int k = 1; k < page; ++k)
        id = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, MPFROMLONG(id), MPFROM2SHORT(BKA_NEXT, 0)));
    ASSERT_NE(id, 0u) << "no page " << page;
    pm::TurnPage(control, id);
    ASSERT_TRUE(Until([&] {
        return this->EventsOf(ids::kMsgPageChanged).size() > turns && this->pc().NOTEBOOK_PAGE[notebook] == page - 1;
    }));
}

template <typename Base>
LONG PagesOn<Base>::Spin(HWND page, ULONG id)
{
    LONG value = 0;
    WinSendDlgItemMsg(page, id, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    return value;
}

// Sent, not posted, so the page has handled the command on return. source travels as mp2 and says
// who asks: 0 is the button.
template <typename Base>
void PagesOn<Base>::ApplyFrom(HWND page, int notebook, MPARAM source)
{
    WinSendMsg(page, WM_COMMAND, MPFROMSHORT(page_protocol::CommandsOf(notebook).apply), source);
}

template <typename Base>
std::string PagesOn<Base>::Saved()
{
    PlotControl& pc = this->pc();
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(QUENDAL_SAVE_PARAMETER_FILE(&pc), 0);
    std::ifstream in(std::string(pc.DIRECTORY) + "/" + pc.PARAMETER_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace page_test
