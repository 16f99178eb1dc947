// Opening, placing, restoring and closing the three notebooks, and what their threads report back:
// page changes and their end.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/pm/dialog.h"
#include "quendal/ui/dialogs/control/control_internal.h"
#include "quendal/ui/dialogs/control/notebook_placement.h"
#include "quendal/ui/notebooks/layouts/page_table.h"
#include "quendal/ui/dialogs/control/plot_kind_texts.h"
#include "quendal/ui/common/window_titles.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

namespace control {

namespace {

constexpr ULONG kNotebookFrameFlags =
    FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_DLGBORDER | FCF_TASKLIST | FCF_ICON;
constexpr NoteBookFrame kGraphsFrame{2, 2, 184, 172};
constexpr NoteBookFrame kContourFrame{2, 2, 180, 168};
constexpr int kFirstPage = 1;
constexpr int kLegendPage2D = 4;
constexpr int kLegendPage3D = 5;
constexpr int kPagesPerPair = 2;
// A notebook whose previous thread still ends is waited for this long before it is shown; then it
// is only brought forward.
constexpr int kShowWaitSteps = 100;
constexpr ULONG kShowWaitMs = 30;
// An open command while a file is being read waits for the new pages: it comes again after this.
constexpr ULONG kLoadWaitMs = 30;

NoteBook* Book(State& s, int notebook) { return s.pc->NOTEBOOKS[notebook]; }
bool IsOpen(const State& s, int notebook) { return s.pc->NOTEBOOK_PAGE[notebook] != -1; }
bool AllClosed(const State& s)
{
    return !IsOpen(s, page_protocol::kCoordinates) && !IsOpen(s, page_protocol::kGraphs) &&
           !IsOpen(s, page_protocol::kAnnotations);
}
bool IsThreeDimensional(const PlotControl& pc) { return pc.ContourPlot(); }

// The program's index of a notebook that names itself by its module index.
int ProgramIndexOf(State& s, LONG moduleIndex)
{
    for (int k = 0; k < kNotebookCount; ++k)
        if (NoteBook* book = Book(s, k); book != nullptr && book->Index() == moduleIndex)
            return k;
    return -1;
}

void PlaceAndTitle(State& s, int notebook)
{
    std::array<bool, 3> open{};
    for (int k = 0; k < kNotebookCount; ++k)
        open[static_cast<std::size_t>(k)] = IsOpen(s, k);
    NoteBookFrame& frame = s.frames[static_cast<std::size_t>(notebook)];
    const NotebookPosition position = PlaceNotebook(notebook, open, s.frames);
    frame.x = position.x;
    frame.y = position.y;
    Book(s, notebook)
        ->SetTitleAndFrame(NotebookTitle(*s.pc, notebook, s.notebookOneName).c_str(), frame, kNotebookFrameFlags);
}

// A closed notebook whose last thread still ends is shown once that thread is gone; the wait
// serves the messages the thread sends on its way out. False when it did not end in time: the
// notebook is then only brought forward.
bool PreviousThreadEnded(State& s, int notebook)
{
    NoteBook* book = Book(s, notebook);
    for (int step = 0; book->IsShown() && step < kShowWaitSteps; ++step)
        WinWaitServing(kShowWaitMs);
    if (!book->IsShown())
        return true;
    book->Restore();
    return false;
}

// Shows a closed notebook at a page. Only once it is shown does it count as open, so that the end
// of its previous thread cannot close it again.
void ShowAt(State& s, int notebook, int page)
{
    NoteBook* book = Book(s, notebook);
    if (book->Show(page) == 0)
        return;
    if (AllClosed(s) && s.pc->UI_STATE == kUiIdle)
        s.pc->UI_STATE = kUiNotebooksOpen;
    s.pc->NOTEBOOK_PAGE[notebook] = page <= book->PageCount() ? page - 1 : 0;
}

// A load changes the notebooks' pages from the drawing thread: an open command waits for it.
bool WaitsForALoad(State& s, USHORT command, MPARAM mp2)
{
    const std::int16_t drawing = s.pc->COMMAND;
    if (drawing != kCommandLoadAndDraw && drawing != kCommandRestartInPlace)
        return false;
    WinWaitServing(kLoadWaitMs);
    WinPostMsg(s.dialog, WM_COMMAND, MPFROMSHORT(command), mp2);
    return true;
}

enum class Opening {
    Refused, // not now: a load is still giving the pages, the file stays a text file, the old thread stays
    WasOpen, // the notebook was open and comes forward
    Closed,  // the notebook is closed and may be set up and shown
};

// What every open command checks first. A command that comes while a file is being read is taken
// again later with `command` and `mp2`.
Opening Prepare(State& s, int notebook, USHORT command, MPARAM mp2, HWND questionOwner)
{
    NoteBook* book = Book(s, notebook);
    if (book == nullptr || WaitsForALoad(s, command, mp2) || !EnsureBinaryFile(s, questionOwner))
        return Opening::Refused;
    if (IsOpen(s, notebook)) {
        book->Restore();
        return Opening::WasOpen;
    }
    return PreviousThreadEnded(s, notebook) ? Opening::Closed : Opening::Refused;
}

void SendToPage(State& s, int notebook, int page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (const HWND window = Book(s, notebook)->PageWindow(page))
        WinSendMsg(window, msg, mp1, mp2);
}

void Apply(State& s, int notebook, int page)
{
    SendToPage(s, notebook, page, WM_COMMAND, MPFROMSHORT(page_protocol::CommandsOf(notebook).apply),
               ids::kApplyPageLeft);
}

void Refresh(State& s, int notebook, int page) { SendToPage(s, notebook, page, ids::kMsgRefreshPage, 0, 0); }

// The pairs at the end whose text is off and whose vector is hidden do not count; one always does.
void DropEmptyTrailingPairs(PlotControl& pc)
{
    int count = std::clamp(pc.ANNOTATION_COUNT.load(), 1, MAX_NR_OF_TEXTS);
    while (count > 1 && !pc.TEXTS[count - 1].ACTIVE && pc.VECTORS[count - 1].record.SHOW == 0)
        --count;
    pc.ANNOTATION_COUNT = count;
}

void CloseQuietly(State& s, int notebook, int wait)
{
    if (NoteBook* book = Book(s, notebook); book != nullptr && IsOpen(s, notebook)) {
        book->Close(0, wait);
        s.pc->NOTEBOOK_PAGE[notebook] = -1;
    }
    if (AllClosed(s) && s.pc->UI_STATE == kUiNotebooksOpen)
        s.pc->UI_STATE = kUiIdle;
}

} // namespace

void OpenCoordinateSystemNotebook(State& s, bool atLegendPage, HWND questionOwner)
{
    const int legendPage = IsThreeDimensional(*s.pc) ? kLegendPage3D : kLegendPage2D;
    const USHORT command = atLegendPage ? ids::kPopLegend : ids::kPopCoordinateSystem;
    switch (Prepare(s, page_protocol::kCoordinates, command, 0, questionOwner)) {
    case Opening::Refused: return;
    case Opening::WasOpen:
        if (atLegendPage)
            Book(s, page_protocol::kCoordinates)->TurnToPage(legendPage);
        return;
    case Opening::Closed: break;
    }
    PlaceAndTitle(s, page_protocol::kCoordinates);
    ShowAt(s, page_protocol::kCoordinates, atLegendPage ? legendPage : kFirstPage);
}

void OpenGraphsNotebook(State& s, int startPage, HWND questionOwner)
{
    const MPARAM startAgain = MPFROM2SHORT(CMDSRC_OTHER, static_cast<USHORT>(startPage));
    if (Prepare(s, page_protocol::kGraphs, ids::kCmdGraphs, startAgain, questionOwner) != Opening::Closed)
        return;
    PlotControl& pc = *s.pc;
    NoteBookFrame& frame = s.frames[page_protocol::kGraphs];
    const NoteBookFrame size = IsThreeDimensional(pc) ? kContourFrame : kGraphsFrame;
    frame.cx = size.cx;
    frame.cy = size.cy;
    s.notebookOneName = PlotKindTextsFor(pc.Kind()).notebookOneName;
    if (!IsThreeDimensional(pc))
        Book(s, page_protocol::kGraphs)->SetTabbedStyle(pc.TABBED_NOTEBOOKS != 0);
    PlaceAndTitle(s, page_protocol::kGraphs);
    ShowAt(s, page_protocol::kGraphs, startPage != 0 ? startPage : kFirstPage);
}

void OpenAnnotationsNotebook(State& s, HWND questionOwner)
{
    if (Prepare(s, page_protocol::kAnnotations, ids::kPopAnnotations, 0, questionOwner) != Opening::Closed)
        return;
    NoteBook* book = Book(s, page_protocol::kAnnotations);
    book->SetTabbedStyle(s.pc->TABBED_NOTEBOOKS != 0);
    PlaceAndTitle(s, page_protocol::kAnnotations);
    DropEmptyTrailingPairs(*s.pc);
    while (book->PageCount() > kPagesPerPair * s.pc->ANNOTATION_COUNT && book->PageCount() > kPagesPerPair)
        book->DeletePages(kPagesPerPair);
    ShowAt(s, page_protocol::kAnnotations, kFirstPage);
}

void CloseNotebookOnRequest(State& s, int notebook)
{
    if (notebook < 0 || notebook >= kNotebookCount || Book(s, notebook) == nullptr)
        return;
    Book(s, notebook)->Close(1, 0);
    s.pc->NOTEBOOK_PAGE[notebook] = -1;
}

void CloseNotebooksForNewFile(State& s)
{
    for (int k = 0; k < kNotebookCount; ++k)
        CloseQuietly(s, k, 1);
}

void CloseNotebooksForShutdown(State& s)
{
    for (int k = 0; k < kNotebookCount; ++k)
        CloseQuietly(s, k, 0);
}

void RestoreNotebook(State& s, int notebook)
{
    if (notebook >= 0 && notebook < kNotebookCount && Book(s, notebook) != nullptr && Book(s, notebook)->IsShown())
        Book(s, notebook)->Restore();
}

void FollowLayoutMode(State& s)
{
    if (s.pc->LAYOUT_MODE == 0)
        CloseQuietly(s, page_protocol::kAnnotations, 0);
    if (s.pc->NOTEBOOK_PAGE[page_protocol::kCoordinates] == 1)
        Refresh(s, page_protocol::kCoordinates, 1);
}

void OnNotebookEnded(State& s, int moduleIndex)
{
    const int notebook = ProgramIndexOf(s, moduleIndex);
    if (notebook < 0)
        return;
    PlotControl& pc = *s.pc;
    pc.NOTEBOOK_PAGE[notebook] = -1;
    if (AllClosed(s) && pc.UI_STATE == kUiNotebooksOpen)
        pc.UI_STATE = kUiIdle;
    // A kind change on the coordinate pages that no drawing took is taken back.
    if (pc.KindChangePending() && !IsOpen(s, page_protocol::kCoordinates)) {
        switch (pc.PLOT_KIND) {
        case -kPlotPolarGraphs: pc.PLOT_KIND = kPlotGraphs; break;
        case -kPlotContour: pc.PLOT_KIND = kPlotPolarContour; break;
        case -kPlotPolarContour: pc.PLOT_KIND = kPlotContour; break;
        default: break;
        }
    }
}

void OnNotebookTurned(State& s, int moduleIndex, int oldPage, int newPage)
{
    const int notebook = ProgramIndexOf(s, moduleIndex);
    PlotControl& pc = *s.pc;
    switch (notebook) {
    case page_protocol::kCoordinates:
        if (IsOpen(s, notebook) && oldPage != newPage)
            Apply(s, notebook, oldPage);
        pc.NOTEBOOK_PAGE[notebook] = newPage;
        // Turning to the first page sends no refresh.
        if (newPage != 0)
            Refresh(s, notebook, newPage);
        break;
    case page_protocol::kGraphs:
        if (!IsThreeDimensional(pc)) {
            if (newPage > 0 && pc.CURRENT_GRAPH != (newPage - 1) / kPagesPerGraph)
                pc.CURRENT_GRAPH = (newPage - 1) / kPagesPerGraph;
            // A graph's tab page has nothing to store; the general page counts as none.
            const bool tabPage = oldPage > 0 && (oldPage - 1) % kPagesPerGraph == 0;
            if (!tabPage && IsOpen(s, notebook))
                Apply(s, notebook, oldPage);
        } else if (IsOpen(s, notebook)) {
            Apply(s, notebook, oldPage);
        }
        pc.NOTEBOOK_PAGE[notebook] = newPage;
        Refresh(s, notebook, newPage);
        break;
    case page_protocol::kAnnotations:
        if (IsOpen(s, notebook) && oldPage != newPage)
            Apply(s, notebook, oldPage);
        pc.NOTEBOOK_PAGE[notebook] = newPage;
        Refresh(s, notebook, newPage);
        break;
    default: break;
    }
}

void UpdateNotebookTitles(State& s)
{
    for (int k = 0; k < kNotebookCount; ++k)
        if (IsOpen(s, k) && Book(s, k) != nullptr)
            Book(s, k)->SetTitleAndFrame(NotebookTitle(*s.pc, k, s.notebookOneName).c_str(),
                                         s.frames[static_cast<std::size_t>(k)], kNotebookFrameFlags);
}

} // namespace control
