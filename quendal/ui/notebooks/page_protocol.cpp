// The page protocol's Apply and OK, and the way other notebooks' Applies reach a page.
#include "quendal/ui/notebooks/page_protocol.h"

#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/notebooks/notebook.h"
#include "quendal/ui/resources/ids.h"

#include <array>

namespace page_protocol {

namespace {

// The rows are indexed by notebook number, so their order must stay kCoordinates, kGraphs,
// kAnnotations.
constexpr std::array<Commands, kNotebookCount> kCommands = {{
    {ids::kCmdApplyCoordinates, ids::kCmdOkCoordinates},
    {ids::kCmdApplyGraphs, ids::kCmdOkGraphs},
    {ids::kCmdApplyAnnotations, ids::kCmdOkAnnotations},
}};

// The two notebooks that are asked to store when one notebook's page applies.
struct OtherNotebooks {
    int a, b;
};
OtherNotebooks OthersOf(int notebook)
{
    // The default case serves kAnnotations; FinishApply checks the range first, as a wrong number
    // would land there too.
    switch (notebook) {
    case kCoordinates: return {kGraphs, kAnnotations};
    case kGraphs: return {kCoordinates, kAnnotations};
    default: return {kCoordinates, kGraphs};
    }
}

} // namespace

Commands CommandsOf(int notebook)
{
    // An unknown notebook gets 0 for both commands; IsApplyOrOk and IsOk test for that, so an id
    // of 0 does not match.
    if (notebook < 0 || notebook >= kNotebookCount)
        return {};
    return kCommands[static_cast<std::size_t>(notebook)];
}

ApplyFrom SourceOf(MPARAM mp2)
{
    if (mp2 == ids::kApplyPageLeft)
        return ApplyFrom::PageLeft;
    if (mp2 == ids::kApplyFromOtherNotebook)
        return ApplyFrom::OtherNotebook;
    // Any other value counts as the user's, 0 included, so a sender that wants storing only must
    // pass one of the two marks.
    return ApplyFrom::User;
}

bool IsApplyOrOk(int notebook, MPARAM mp1)
{
    const Commands commands = CommandsOf(notebook);
    const USHORT id = SHORT1FROMMP(mp1);
    return commands.apply != 0 && (id == commands.apply || id == commands.ok);
}

bool IsOk(int notebook, MPARAM mp1)
{
    const Commands commands = CommandsOf(notebook);
    return commands.ok != 0 && SHORT1FROMMP(mp1) == commands.ok;
}

void FinishApply(HWND page, PlotControl& control, int notebook, MPARAM mp1, MPARAM mp2, std::int16_t command)
{
    // This ends the chain: a page told to store by another notebook's Apply stops here and does
    // not ask the others in turn.
    if (StoresOnly(mp2) || notebook < 0 || notebook >= kNotebookCount)
        return;
    const bool ok = IsOk(notebook, mp1);
    const bool closes_first = notebook != kAnnotations;
    // The close is posted, not sent, so CloseNotebook returns without waiting for it to be
    // handled.
    if (ok && closes_first)
        CloseNotebook(control, notebook);
    const OtherNotebooks others = OthersOf(notebook);
    // Comes before the request, so that the redraw is asked for after the other notebooks were
    // told to store.
    QUENDAL_APPLY_OPEN_PAGES(others.a, others.b, &control);
    QUENDAL_REQUEST_DRAWING_RETRY(&control, command, page);
    if (ok && !closes_first)
        CloseNotebook(control, notebook);
}

void CloseNotebook(PlotControl& control, int notebook)
{
    if (notebook < 0 || notebook >= kNotebookCount)
        return;
    // Without a notebook or an owner the close is silently dropped.
    if (NoteBook* book = control.NOTEBOOKS[notebook])
        if (const HWND owner = book->Owner())
            WinPostMsg(owner, ids::kMsgCloseNotebook, MPFROMLONG(notebook), 0);
}

void MinimiseNotebooks(PlotControl& control)
{
    for (NoteBook* book : control.NOTEBOOKS)
        if (book != nullptr)
            book->Minimise();
}

void ApplyOpenPage(PlotControl& control, int notebook, int page)
{
    if (notebook < 0 || notebook >= kNotebookCount)
        return;
    NoteBook* book = control.NOTEBOOKS[notebook];
    if (book == nullptr)
        return;
    // Sent, not posted: the page has handled its Apply when this returns. A page without a window
    // is skipped.
    if (const HWND window = book->PageWindow(page))
        WinSendMsg(window, WM_COMMAND, MPFROMSHORT(CommandsOf(notebook).apply), ids::kApplyFromOtherNotebook);
}

void RefreshExportDialog(HWND dialog) { WinPostMsg(dialog, WM_USER, 0, 0); }

} // namespace page_protocol
