// The control dialog's procedure: its messages and the command table.
#include "quendal/ui/dialogs/control/control_dialog.h"

#include "platform/pm/dialog.h"
#include "platform/pm/file_dialog.h"
#include "quendal/engine/files/history.h"
#include "quendal/ui/dialogs/control/control_internal.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/dialogs/small/small_dialogs.h"
#include "quendal/ui/resources/ids.h"

namespace control {

// Routes the control dialog's messages to functions that work on one State shared by every part of
// the dialog. WM_INITDLG has to arrive first, because it stores the control block and the window
// handle; without them commands and program messages fall to the default procedure. WM_COMMAND
// goes through OnCommand, which sorts out the history ranges and the menu window's commands before
// its switch. Keys and drag messages are dealt with ahead of that check.
State& TheState()
{
    static State state;
    return state;
}

namespace {

using namespace ids;

// The commands the menu window carries out itself.
bool BelongsToMenuWindow(USHORT id)
{
    // The default branch accepts a whole range, so the ids from kPopDefaultPaths to kPopAutoClose
    // must stay together. An unrelated command numbered between them would be forwarded and never
    // reach the switch in OnCommand.
    switch (id) {
    case kCmdManual:
    case kCmdPreview:
    case kPopDataInfo:
    case kPopRereadSettings:
    case kPopWarnOverwrite: return true;
    default: return id >= kPopDefaultPaths && id <= kPopAutoClose;
    }
}

// The program asks for a start page in the high word of a command of its own; menus and buttons
// name their source in the low word and never do.
int StartPageOf(MPARAM mp2) { return SHORT1FROMMP(mp2) == CMDSRC_OTHER ? SHORT2FROMMP(mp2) : 0; }

void OnCommand(State& s, USHORT id, MPARAM mp1, MPARAM mp2)
{
    PlotControl& pc = *s.pc;
    // Passed on as the owner of questions for popup commands such as kPopLoad, while kCmdLoad
    // passes the dialog.
    const HWND graphWindow = pc.PLOT_WINDOW;
    // The whole of mp2 is compared, not just its low word; the result matters to the save commands
    // alone.
    const bool closeAfterwards = mp2 == kSourceClose;
    // The offset from the first id is the history slot: kCmdHistoryFirst + 2 loads slot 2.
    // LoadHistoryEntry checks the slot, notes the file as pending and posts kCmdLoad, so the load
    // itself comes back through this function later.
    if (id >= kCmdHistoryFirst && id <= kCmdHistoryLast) {
        LoadHistoryEntry(s, id - kCmdHistoryFirst);
        return;
    }
    if (id >= kPopHistoryFirst && id <= kPopHistoryLast) {
        LoadHistoryEntry(s, id - kPopHistoryFirst);
        return;
    }
    // Both parameters travel on unchanged, so the menu window still sees the source of the
    // command.
    if (BelongsToMenuWindow(id)) {
        WinPostMsg(MenuFrame(), WM_COMMAND, mp1, mp2);
        return;
    }
    switch (id) {
    case kCmdExit:
    case kPopExit: WinPostMsg(MenuFrame(), WM_CLOSE, 0, 0); break;
    case kCmdNew:
    case kPopNew: OpenNewFile(pc); break;
    case kCmdNewGraphs:
    case kCmdNewContour:
    case kCmdNewTemplate: NewParameterFile(s, id); break;
    case kCmdLoad: Load(s, s.dialog); break;
    case kPopLoad: Load(s, graphWindow); break;
    case kCmdSave: Save(s, false, s.dialog, closeAfterwards); break;
    case kPopSave: Save(s, false, s.dialog, closeAfterwards); break;
    case kCmdSaveAs: Save(s, true, s.dialog, closeAfterwards); break;
    case kPopSaveAs: Save(s, true, graphWindow, closeAfterwards); break;
    case kCmdCoordinateSystem: OpenCoordinateSystemNotebook(s, false, s.dialog); break;
    case kPopCoordinateSystem: OpenCoordinateSystemNotebook(s, false, graphWindow); break;
    case kCmdLegend: OpenCoordinateSystemNotebook(s, true, s.dialog); break;
    case kPopLegend: OpenCoordinateSystemNotebook(s, true, graphWindow); break;
    // A new graph file posts this command with CMDSRC_OTHER and 3, which opens the notebook at
    // page 3; from a menu or button the page is 0.
    case kCmdGraphs: OpenGraphsNotebook(s, StartPageOf(mp2), s.dialog); break;
    case kPopGraphs: OpenGraphsNotebook(s, 0, graphWindow); break;
    case kCmdAnnotations:
    case kPopAnnotations: OpenAnnotationsNotebook(s, s.dialog); break;
    case kCmdCoordinateSystemAndGraphs:
    case kPopCoordinateSystemAndGraphs:
        // Sent rather than posted, so the coordinate system command has returned before the graphs
        // command starts. Both pass through ControlDialogProc again and use the popup ids, which
        // makes the graph window the owner.
        WinSendMsg(s.dialog, WM_COMMAND, MPFROMSHORT(kPopCoordinateSystem), 0);
        WinSendMsg(s.dialog, WM_COMMAND, MPFROMSHORT(kPopGraphs), 0);
        break;
    case kCmdReloadData:
    case kCmdReloadParameters: Reload(s, id); break;
    case kCmdScaleWindow: OpenScaleWindow(pc); break;
    case kCmdRedraw: Redraw(s); break;
    case kCmdShowMenuWindow: ShowMenuWindow(MenuWindowShow::ToTop); break;
    case kCmdHideMenuWindow: ShowMenuWindow(MenuWindowShow::Hide); break;
    case kCmdClone: Clone(s); break;
    case kCmdExport:
    case kPopExport: OpenExport(s); break;
    case kCmdDataMonitor:
    case kPopDataMonitor: OpenMonitor(s); break;
    case kCmdNavigation:
    case kPopNavigation: OpenNavigation(s); break;
    default: break; // every other command is ignored
    }
}

void OnPageEvent(State& s, control_messages::PageEvent event, MPARAM value)
{
    using control_messages::PageEvent;
    // Depending on the event this is a flag, a graph number or a pair count: AddGraph with 3 adds
    // the pages of graph 3, while ShowContour ignores it.
    const int number = static_cast<int>(LONGFROMMP(value));
    switch (event) {
    case PageEvent::RebuildCoordinateSystem: RebuildCoordinateSystemPages(s, number != 0); break;
    case PageEvent::ResetGraphs: ResetGraphPages(s, number != 0); break;
    case PageEvent::AddGraph: AddGraphPages(s, number); break;
    case PageEvent::ShowContour: ShowContourPages(s); break;
    case PageEvent::EnsureAnnotations: EnsureAnnotationPages(s, number); break;
    }
}

MRESULT OnDragOver(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    auto* info = PVOIDFROMMP<DRAGINFO>(mp1);
    // Looks at the first dragged item alone and offers a copy if its true type is "Plain Text";
    // anything else gets the default answer. Whether the file is a parameter file is not decided
    // until Drop reads its header.
    if (info != nullptr && DrgAccessDraginfo(info)) {
        const DRAGITEM* item = DrgQueryDragitemPtr(info, 0);
        if (item != nullptr && DrgVerifyTrueType(item, "Plain Text"))
            return MPFROM2SHORT(DOR_DROP, DO_COPY);
    }
    return WinDefDlgProc(hwnd, DM_DRAGOVER, mp1, mp2);
}

bool IsKey(MPARAM mp1, MPARAM mp2, USHORT key, USHORT shifts)
{
    // Matches key presses, not releases, and the shift keys must agree exactly: with VK_F4 and
    // KC_ALT, Ctrl+Alt+F4 fails because the masked flags also hold KC_CTRL.
    const USHORT flags = SHORT1FROMMP(mp1);
    return (flags & KC_VIRTUALKEY) != 0 && (flags & KC_KEYUP) == 0 && SHORT2FROMMP(mp2) == key &&
           (flags & (KC_SHIFT | KC_CTRL | KC_ALT)) == shifts;
}

} // namespace

} // namespace control

MRESULT ControlDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    using namespace control;
    State& s = TheState();
    switch (msg) {
    case WM_INITDLG:
        // A dialog created again starts without the pending load, frames or notebook name of the
        // previous one. The reset must precede the next two assignments, which it would otherwise
        // wipe out.
        s = State{};
        s.pc = PVOIDFROMMP<PlotControl>(mp2);
        s.dialog = hwnd;
        GivePagesFirstLayout(s);
        return 0;
    case WM_CHAR:
        // Alt+F4 closes the menu window's frame, not this dialog; returning 1 marks the key as
        // processed.
        if (IsKey(mp1, mp2, VK_F4, KC_ALT)) {
            WinPostMsg(MenuFrame(), WM_CLOSE, 0, 0);
            return 1;
        }
        if (IsKey(mp1, mp2, VK_F1, 0)) {
            WinPostMsg(MenuFrame(), WM_COMMAND, MPFROMSHORT(ids::kCmdManual), 0);
            return 1;
        }
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case DM_DRAGOVER: return OnDragOver(hwnd, mp1, mp2);
    case DM_DROP:
        // This switch runs before the check for a control block below, so the drop needs its own.
        if (s.pc != nullptr)
            Drop(s, PVOIDFROMMP<DRAGINFO>(mp1));
        return 0;
    default: break;
    }
    // Messages that arrive before WM_INITDLG, or for a window other than the stored dialog, must
    // not reach the handlers below, which dereference s.pc unchecked.
    if (s.pc == nullptr || hwnd != s.dialog)
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    // Commands are never passed on: the default dialog procedure would dismiss the dialog.
    case WM_COMMAND: OnCommand(s, SHORT1FROMMP(mp1), mp1, mp2); return 0;
    case ids::kMsgTakeLogText: TakeLogText(s); return 0;
    case ids::kMsgShowMenuWindow: ShowMenuWindow(MenuWindowShow::Show); return 0;
    case ids::kMsgPopupMenu: ShowPopupMenu(s); return 0;
    case ids::kMsgScrollLog: ScrollLogToEnd(s); return 0;
    case ids::kMsgCloseNotebook: CloseNotebookOnRequest(s, static_cast<int>(LONGFROMMP(mp1))); return 0;
    case ids::kMsgActivateMenuWindow: ShowMenuWindow(MenuWindowShow::Activate); return 0;
    case ids::kMsgNotebookEnded: OnNotebookEnded(s, static_cast<int>(LONGFROMMP(mp1))); return 0;
    // mp1 is the notebook index; mp2 packs the old page in its low word and the new page in its
    // high word.
    case ids::kMsgPageChanged:
        OnNotebookTurned(s, static_cast<int>(LONGFROMMP(mp1)), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        return 0;
    case control_messages::kRebuildPages: OnPageEvent(s, static_cast<control_messages::PageEvent>(mp1), mp2); return 0;
    case control_messages::kRemoveHistoryEntry:
        // The message carries just a pointer, so the sender's string must stay alive until this
        // has been handled; a null pointer is ignored.
        if (const auto* name = PVOIDFROMMP<const std::string>(mp1))
            RemoveFromHistory(*s.pc, name->c_str());
        return 0;
    case control_messages::kLayoutModeChanged: FollowLayoutMode(s); return 0;
    case control_messages::kCloseNotebooksForShutdown: CloseNotebooksForShutdown(s); return 0;
    case control_messages::kRestoreNotebook: RestoreNotebook(s, static_cast<int>(LONGFROMMP(mp1))); return 0;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
