// The export dialog's procedure: its opening, the type list and the choices of the controls.
#include "quendal/ui/dialogs/export/export_dialog.h"

#include <array>
#include <string>

#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/dialogs/export/export_state.h"
#include "quendal/ui/dialogs/export/export_texts.h"
#include "quendal/ui/dialogs/modeless/modeless_dialog.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/modeless_dialog_templates.h"

namespace export_dialog {

namespace {

using namespace ids;
using page_controls::Check;
using page_controls::IsChecked;
using page_controls::TextOf;
namespace texts = export_texts;

// Nine characters hold at most 999999999, which still fits an int, so the casts in ChooseType lose
// nothing.
constexpr LONG kSizeFieldLength = 9;
// The longest type text has 36 characters; a limit below that would cut it, and it would match no
// entry of kTypes.
constexpr std::size_t kTypeTextLength = 37;
constexpr std::size_t kDpiTextLength = 19;

// The type list, indexed by PlotControl.EXPORT_TYPE.
constexpr std::array<const char*, 5> kTypes = {texts::kTypeColourPostScript.c_str(), texts::kTypeMonoPostScript.c_str(),
                                               texts::kTypePpm.c_str(), texts::kTypeColourJpeg.c_str(),
                                               texts::kTypeMonoJpeg.c_str()};

bool IsPostScript(int type) { return type == kExportColourPostScript || type == kExportMonoPostScript; }

// Takes its values from the dialog's state and not from the control block, so a choice still
// waiting for a running export is shown as well.
void UpdateFields(HWND hwnd, const State& s)
{
    UpdateExportFields(hwnd, s.type, s.pixelWidth, s.pixelHeight, s.choices.dpi, s.choices.portrait != 0);
}

// s.pc has to be set first, because LoadChoices and CommitChoices both go through it.
void InitDialog(HWND hwnd, PlotControl& pc)
{
    State& s = TheState();
    s.pc = &pc;
    // The state outlives the dialog, so a wait left over from an earlier opening is dropped here.
    s.actionPending = s.animationCheckPending = false;
    LoadChoices(s);
    // CloseModelessDialog sets this back to kLockFree.
    pc.LOCK_STATE = kLockExportDialog;
    // Each text is added at the end, so that its position equals its type number; the selection
    // below relies on this.
    for (const char* type : kTypes)
        WinSendDlgItemMsg(hwnd, kExportType, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(type));
    WinSendDlgItemMsg(hwnd, kExportType, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(s.type)), TRUE);
    for (const ULONG field : {kExportWidth, kExportHeight})
        WinSendDlgItemMsg(hwnd, field, EM_SETTEXTLIMIT, MPFROMSHORT(kSizeFieldLength), 0);
    // LoadChoices put the dialog's own type in place of the block's, so this brings the block into
    // line, unless an export is running; then the type waits in s.choices.
    CommitChoices(s);
    UpdateFields(hwnd, s);
    Refresh(hwnd, s);
    Check(hwnd, kExportOptimalScaling, pc.OPTIMAL_SCALING != 0);
    Check(hwnd, pc.PORTRAIT != 0 ? kExportPortrait : kExportLandscape, true);
    // With any other placement neither button is checked.
    if (pc.PAGE_PLACEMENT == kPageTop || pc.PAGE_PLACEMENT == kPageBottom)
        Check(hwnd, pc.PAGE_PLACEMENT == kPageTop ? kExportTop : kExportBottom, true);
}

// A new file type: a pixel size typed for PPM is kept for the next time PPM is chosen.
void ChooseType(HWND hwnd, State& s)
{
    // The type is found by its text, not by the index of the selection; a text that matches no
    // entry leaves the type as it was.
    const std::string text = TextOf(hwnd, kExportType).substr(0, kTypeTextLength);
    for (std::size_t type = 0; type < kTypes.size(); ++type) {
        if (text != kTypes[type])
            continue;
        // The fields must be read before UpdateFields overwrites them, and s.type must still hold
        // the old type here.
        if (s.type == kExportPpm && static_cast<int>(type) != kExportPpm) {
            const auto width = LeadingNumber(TextOf(hwnd, kExportWidth));
            const auto height = LeadingNumber(TextOf(hwnd, kExportHeight));
            // Both sides are kept or neither: 800 by 0 leaves an earlier 640 by 480 in place. The
            // upper limit is checked in ReadPixelSize, not here.
            if (width && height && *width >= 1 && *height >= 1) {
                s.pixelWidth = static_cast<int>(*width);
                s.pixelHeight = static_cast<int>(*height);
            }
        }
        // Two copies are set: s.type is the one LoadChoices restores at the next opening,
        // s.choices.type the one CommitChoices writes to the control block.
        s.type = s.choices.type = static_cast<std::int16_t>(type);
        break;
    }
    CommitChoices(s);
    UpdateFields(hwnd, s);
    EnableAnimationControls(hwnd, s);
}

// Repeats for a click what ShowFields does for a change of type, so the enabled buttons and the
// sizes in both must agree.
void ChoosePortrait(HWND hwnd, State& s, bool portrait)
{
    s.choices.portrait = portrait ? 1 : 0;
    CommitChoices(s);
    if (portrait) {
        if (IsPostScript(s.type)) {
            WinEnableControl(hwnd, kExportTop, TRUE);
            WinEnableControl(hwnd, kExportBottom, TRUE);
        }
    } else {
        // The JPEG types come after PPM in the list. For them ShowFields turns this button into
        // the "wysiwyg" choice, which stays available in landscape too.
        if (s.type <= kExportPpm)
            WinEnableControl(hwnd, kExportTop, FALSE);
        WinEnableControl(hwnd, kExportBottom, FALSE);
    }
    if (IsPostScript(s.type)) {
        WinSetDlgItemText(hwnd, kExportWidth, portrait ? "5.625" : "7.5");
        WinSetDlgItemText(hwnd, kExportHeight, portrait ? "7.5" : "10");
    }
}

// Only the JPEG types have resolutions in the unit list; for the others it shows just a unit of
// length.
void ChooseResolution(HWND hwnd, State& s)
{
    if (s.type != kExportColourJpeg && s.type != kExportMonoJpeg)
        return;
    const auto dpi = LeadingNumber(TextOf(hwnd, kExportUnit).substr(0, kDpiTextLength));
    // The upper bound is that of the 16-bit field: "300 dpi" gives 300, while 40000 is ignored and
    // the former resolution stays.
    if (dpi && *dpi >= 1 && *dpi <= SHRT_MAX)
        s.choices.dpi = static_cast<std::int16_t>(*dpi);
    CommitChoices(s);
    // A colour JPEG can be animated at 72 dpi only, so a new resolution can switch these controls
    // on or off.
    EnableAnimationControls(hwnd, s);
}

// Every choice goes into s.choices before CommitChoices is called, so one made during an export is
// kept until a later commit.
void OnControl(HWND hwnd, State& s, USHORT id, USHORT code)
{
    switch (id) {
    case kExportType:
        if (code == CBN_ENTER)
            ChooseType(hwnd, s);
        break;
    case kExportUnit:
        if (code == CBN_ENTER)
            ChooseResolution(hwnd, s);
        break;
    case kExportPortrait:
    case kExportLandscape:
        if (code == BN_CLICKED)
            ChoosePortrait(hwnd, s, id == kExportPortrait);
        break;
    case kExportTop:
    case kExportBottom:
        if (code == BN_CLICKED) {
            // For JPEG the top button reads "wysiwyg", but it still stores kPageTop.
            s.choices.placement = id == kExportTop ? kPageTop : kPageBottom;
            CommitChoices(s);
        }
        break;
    case kExportOptimalScaling:
        if (code == BN_CLICKED) {
            s.choices.optimalScaling = IsChecked(hwnd, kExportOptimalScaling) ? 1 : 0;
            CommitChoices(s);
        }
        break;
    default: break;
    }
}

// Commands without a case also end here with 0: passed on to WinDefDlgProc, they would dismiss the
// dialog.
MRESULT OnCommand(HWND hwnd, State& s, USHORT command)
{
    switch (command) {
    case kExportOk:
        // The dialog closes only if an export was started, so after a failure the entries can be
        // corrected. Apply ignores the result and stays open.
        if (StartExport(hwnd, s))
            Close(hwnd, s);
        break;
    case kExportApply: StartExport(hwnd, s); break;
    case kCancelExport:
    case DID_CANCEL: Close(hwnd, s); break;
    case kExportPreview: StartPreview(hwnd, s, WatchAction::Viewer); break;
    case kExportPrint1: StartPreview(hwnd, s, WatchAction::Print1); break;
    case kExportPrint2: StartPreview(hwnd, s, WatchAction::Print2); break;
    case kExportAnimate: StartAnimation(hwnd, s); break;
    default: break;
    }
    return 0;
}

} // namespace

} // namespace export_dialog

HWND OpenExportDialog(HWND owner, PlotControl& control)
{
    // Has to come before the opening, which loads the dialog by its id.
    resources::RegisterExportDialogTemplate();
    return OpenModelessDialog(control, owner, ExportDialogProc, ids::kDlgExport, DialogPlace::Centred);
}

MRESULT ExportDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    using namespace export_dialog;
    // One static state serves every message, and its pc is valid only after WM_INITDLG; the cases
    // below count on that message coming first.
    State& s = TheState();
    switch (msg) {
    // mp2 carries the control block that OpenModelessDialog passed to WinLoadDlg.
    case WM_INITDLG: InitDialog(hwnd, *PVOIDFROMMP<PlotControl>(mp2)); return 0;
    case ids::kMsgRefresh: Refresh(hwnd, s); return 0;
    case WM_COMMAND: return OnCommand(hwnd, s, SHORT1FROMMP(mp1));
    case WM_CONTROL: OnControl(hwnd, s, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)); return 0;
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == ids::kTimerExportWatch)
            Watch(hwnd, s);
        return 0;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
