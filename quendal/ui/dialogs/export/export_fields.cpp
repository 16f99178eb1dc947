// The fields of the export dialog: sizes, unit and position by file type, the print buttons'
// texts, the animation controls and the pixel size.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/animation_export.h"
#include "quendal/engine/run/command_line.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/dialogs/export/export_dialog.h"
#include "quendal/ui/dialogs/export/export_state.h"
#include "quendal/ui/dialogs/export/export_texts.h"
#include "quendal/ui/dialogs/modeless/modeless_dialog.h"
#include "quendal/ui/resources/ids.h"

namespace export_dialog {

namespace {

using namespace ids;
using page_controls::Enable;
using page_controls::SetSpinLimitsThenValue;
using page_controls::TextOf;
namespace texts = export_texts;

constexpr LONG kFewestFrames = 2;
constexpr LONG kMostFrames = 99;
constexpr std::size_t kButtonTextLength = 20;
constexpr int kAnimationDpi = 72;

bool IsPostScript(int type) { return type == kExportColourPostScript || type == kExportMonoPostScript; }

void AddUnit(HWND hwnd, const char* text)
{
    WinSendDlgItemMsg(hwnd, kExportUnit, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text));
}

// Shows the unit entry whose text is `text`; one that is not in the list is added.
void ShowUnit(HWND hwnd, const std::string& text)
{
    const LONG count = LONGFROMMR(WinSendDlgItemMsg(hwnd, kExportUnit, LM_QUERYITEMCOUNT, 0, 0));
    for (LONG item = 0; item < count; ++item) {
        char entry[32] = {};
        WinSendDlgItemMsg(hwnd, kExportUnit, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(item), sizeof entry),
                          MPFROMP(entry));
        if (text == entry) {
            WinSendDlgItemMsg(hwnd, kExportUnit, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(item)), TRUE);
            return;
        }
    }
    AddUnit(hwnd, text.c_str());
    WinSendDlgItemMsg(hwnd, kExportUnit, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(count)), TRUE);
}

void ShowSize(HWND hwnd, const char* width, const char* height)
{
    WinSetDlgItemText(hwnd, kExportWidth, width);
    WinSetDlgItemText(hwnd, kExportHeight, height);
}

void SetReadOnly(HWND hwnd, bool readOnly)
{
    for (const ULONG id : {kExportWidth, kExportHeight})
        WinSendDlgItemMsg(hwnd, id, EM_SETREADONLY, MPFROMSHORT(readOnly ? 1 : 0), 0);
}

// A print button names its call: the program without its folder, then the call's arguments, at
// most 20 characters. The folder is cut from the program alone, so that an argument that is a
// path ("-d /dev/lp0") is shown as it stands; a program whose only separator is its first or
// second character is shown whole.
std::string ProgramButtonText(const char* call, const char* fallback)
{
    const auto words = SplitProgramCall(call);
    if (!words)
        return std::string(call).substr(0, kButtonTextLength); // an open quote: the call as typed
    if (words->empty())
        return fallback;
    const std::string& program = words->front();
    const std::size_t separator = program.rfind('/');
    std::string text = separator != std::string::npos && separator > 1 ? program.substr(separator + 1) : program;
    for (std::size_t k = 1; k < words->size(); ++k)
        text += ' ' + (*words)[k];
    return text.substr(0, kButtonTextLength);
}

void ShowFields(HWND dialog, int type, int pixelWidth, int pixelHeight, int dpi, bool portrait)
{
    Enable(dialog, {kExportWidth, kExportHeight}, true);
    Enable(dialog, {kExportTop, kExportBottom}, false);
    while (LONGFROMMR(WinSendDlgItemMsg(dialog, kExportUnit, LM_DELETEITEM, 0, 0)) != LIT_ERROR) { }
    WinSetDlgItemText(dialog, kExportTop, texts::kTop.c_str());
    const bool postScript = IsPostScript(type);
    Enable(dialog, {kExportPreview, kExportPrint1, kExportPrint2}, postScript);
    Enable(dialog, {kExportPortrait, kExportLandscape}, type != kExportPpm);
    if (type == kExportPpm) {
        SetReadOnly(dialog, false);
        AddUnit(dialog, texts::kPixel.c_str());
        ShowUnit(dialog, texts::kPixel.c_str());
        ShowSize(dialog, std::to_string(pixelWidth).c_str(), std::to_string(pixelHeight).c_str());
    } else if (IsJpegExportType(type)) {
        Enable(dialog, {kExportWidth, kExportHeight}, false);
        AddUnit(dialog, texts::kDpi300.c_str());
        AddUnit(dialog, texts::kDpi72.c_str());
        char shown[32];
        std::snprintf(shown, sizeof shown, texts::kDpiFormat.c_str(), dpi);
        ShowUnit(dialog, shown);
        WinSetDlgItemText(dialog, kExportTop, texts::kWysiwyg.c_str());
        Enable(dialog, {kExportTop}, true);
    } else {
        SetReadOnly(dialog, true);
        AddUnit(dialog, texts::kInch.c_str());
        ShowUnit(dialog, texts::kInch.c_str());
        ShowSize(dialog, portrait ? "5.625" : "7.5", portrait ? "7.5" : "10");
        Enable(dialog, {kExportTop, kExportBottom}, portrait);
    }
}

} // namespace

State& TheState()
{
    static State state;
    return state;
}

namespace {

// Each choice and the control block's field it waits for.
using ChoiceFields =
    record_fields::PairedMembers<record_fields::Pair<&Choices::type, &PlotControl::EXPORT_TYPE>,
                                 record_fields::Pair<&Choices::portrait, &PlotControl::PORTRAIT>,
                                 record_fields::Pair<&Choices::placement, &PlotControl::PAGE_PLACEMENT>,
                                 record_fields::Pair<&Choices::dpi, &PlotControl::DPI>,
                                 record_fields::Pair<&Choices::optimalScaling, &PlotControl::OPTIMAL_SCALING>>;

} // namespace

void LoadChoices(State& s)
{
    ChoiceFields::CopyToLeft(s.choices, *s.pc);
    s.choices.type = s.type; // the type the dialog kept, not the one the control block holds
}

void CommitChoices(State& s)
{
    PlotControl& pc = *s.pc;
    if (pc.Exporting())
        return;
    ChoiceFields::CopyToRight(pc, s.choices);
}

void EnableAnimationControls(HWND hwnd, State& s)
{
    const int type = s.type;
    bool allowed = type == kExportPpm || (type == kExportColourJpeg && s.choices.dpi == kAnimationDpi);
    if (allowed) {
        s.animationCheckPending = false;
        const bool asked = WithIdlePlot(*s.pc, [&] { allowed = QUENDAL_PREPARE_ANIMATION(s.pc, 0) != 0; });
        if (!asked) {
            // The watch asks once the drawing has ended; until then the controls stay as they are.
            s.animationCheckPending = true;
            WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kTimerExportWatch, 60);
            return;
        }
    }
    Enable(hwnd, {kExportFrames, kExportAnimate, kExportOptimalScaling}, allowed);
}

void Refresh(HWND hwnd, State& s)
{
    const PlotControl& pc = *s.pc;
    WinSetDlgItemText(hwnd, kExportPrint1,
                      ProgramButtonText(pc.PROGRAM_CALLS[kCallPrint1], texts::kPrint1.c_str()).c_str());
    WinSetDlgItemText(hwnd, kExportPrint2,
                      ProgramButtonText(pc.PROGRAM_CALLS[kCallPrint2], texts::kPrint2.c_str()).c_str());
    SetSpinLimitsThenValue(hwnd, kExportFrames, kFewestFrames, kMostFrames, s.frames);
    EnableAnimationControls(hwnd, s);
}

bool ReadPixelSize(HWND hwnd, State& s)
{
    const auto width = LeadingNumber(TextOf(hwnd, kExportWidth));
    const auto height = LeadingNumber(TextOf(hwnd, kExportHeight));
    const auto fits = [](const std::optional<long>& side) { return side && *side >= 1 && *side <= kMaxWindowSide; };
    if (!fits(width) || !fits(height)) {
        QUENDAL_SHOW_INFO(texts::kBadSize.c_str(), 0, hwnd);
        return false;
    }
    s.pixelWidth = static_cast<int>(*width);
    s.pixelHeight = static_cast<int>(*height);
    return true;
}

} // namespace export_dialog

void UpdateExportFields(HWND dialog, int type, int pixelWidth, int pixelHeight, int dpi, bool portrait)
{
    export_dialog::ShowFields(dialog, type, pixelWidth, pixelHeight, dpi, portrait);
}
