// Dialogs 2400 (export and print), 600 (data monitor) and 2200 (navigation), in dialog units with
// the origin at the bottom left.
#include "quendal/ui/resources/modeless_dialog_templates.h"

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "quendal/ui/resources/ids.h"

#include <mutex>
#include <string>

namespace resources {

namespace {

// Three builder functions each return a complete dialog template: title, frame flags, position,
// size and the list of controls, each control given as id, class, style, text, x, y, width and
// height. Three public functions pass those templates to the window layer under their dialog ids,
// each behind a once_flag of its own, so one dialog can be registered without the others. The
// style constants are shared by the builders; WS_GROUP and BS_DEFAULT are left out of them and
// added at the single controls that start a group or answer Enter.
constexpr ULONG kFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
constexpr ULONG kText = WS_VISIBLE | SS_TEXT;
constexpr ULONG kGroupBox = WS_VISIBLE | SS_GROUPBOX;
// An automatic radio button clears the other radio buttons of its group, so the first one of each
// choice must add WS_GROUP. Without it, two neighbouring choices would act as one.
constexpr ULONG kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr ULONG kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr ULONG kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr ULONG kEntry = WS_VISIBLE | WS_TABSTOP;
constexpr ULONG kSpin = WS_VISIBLE | WS_TABSTOP | SPBS_NUMERICONLY;
// A drop-down list lets the user pick an entry but not type one.
constexpr ULONG kList = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;

// The text of an icon push button: the pointer resource it shows.
std::string IconText(ULONG pointer) { return "#" + std::to_string(pointer); }

// The controls stand in two columns with a margin of 6 units. The left groups end at 6 + 144 =
// 150, the right ones run from 156 to 156 + 138 = 294, and the frame is 300 wide. The file type
// group above spans both columns, from 6 to 6 + 288 = 294.
pm::DialogTemplate ExportDialog()
{
    using namespace ids;
    // Texts with umlauts or ß go through CP850, and a new one needs the same. Controls without a
    // text of their own, such as the width and height fields, are wrapped in pm::Named, which
    // gives them a name. The mnemonics after the tildes (O, A, C, S, G, 1, 2) differ, so each key
    // reaches one button.
    return {CP850("QUENDAL File-Export/Drucken").c_str(),
            kFrame,
            0,
            0,
            300,
            198,
            {
                {kExportTypeGroup, WC_STATIC, kGroupBox, "Filetyp", 6, 162, 288, 32},
                {kExportType, WC_COMBOBOX, kList | WS_GROUP, "", 14, 168, 200, 14},
                {kExportFormatGroup, WC_STATIC, kGroupBox, "Format", 6, 118, 70, 40},
                {kExportPortrait, WC_BUTTON, kRadio | WS_GROUP, "Portrait", 12, 136, 60, 10},
                {kExportLandscape, WC_BUTTON, kRadio, "Landscape", 12, 124, 60, 10},
                {kExportPositionGroup, WC_STATIC, kGroupBox, "Position", 80, 118, 70, 40},
                {kExportTop, WC_BUTTON, kRadio | WS_GROUP, "oben", 86, 136, 60, 10},
                {kExportBottom, WC_BUTTON, kRadio, "unten", 86, 124, 60, 10},
                {kExportSizeGroup, WC_STATIC, kGroupBox, CP850("Größe").c_str(), 6, 74, 144, 40},
                pm::Named({kExportWidth, WC_ENTRYFIELD, kEntry | WS_GROUP, "", 12, 86, 36, 13}, "Breite"),
                {kExportTimes, WC_STATIC, kText, "x", 51, 88, 6, 10},
                pm::Named({kExportHeight, WC_ENTRYFIELD, kEntry, "", 58, 86, 36, 13}, CP850("Höhe").c_str()),
                pm::Named({kExportUnit, WC_COMBOBOX, kList, "", 98, 86, 46, 14}, "Einheit"),
                {kExportFileGroup, WC_STATIC, kGroupBox, "File-Export", 6, 6, 144, 62},
                {kExportOk, WC_BUTTON, kPush | WS_GROUP | BS_DEFAULT, "~OK", 12, 28, 42, 14},
                {kExportApply, WC_BUTTON, kPush, "~Anwenden", 57, 28, 42, 14},
                {kCancelExport, WC_BUTTON, kPush, "~Cancel", 102, 28, 42, 14},
                {kExportAnimationGroup, WC_STATIC, kGroupBox, "FLI-Animation", 156, 74, 138, 84},
                {kExportOptimalScaling, WC_BUTTON, kCheck | WS_GROUP, "optimale Skalierung", 164, 136, 124, 10},
                pm::Named({kExportFrames, WC_SPINBUTTON, kSpin | WS_GROUP, "", 164, 112, 40, 14}, "Anzahl der Bilder"),
                {kExportFramesLabel, WC_STATIC, kText, "Bilder", 208, 114, 40, 10},
                {kExportAnimate, WC_BUTTON, kPush | WS_GROUP, "~Start", 164, 84, 50, 14},
                {kExportPrintGroup, WC_STATIC, kGroupBox, "Vorschau, Drucken", 156, 6, 138, 62},
                {kExportPreview, WC_BUTTON, kPush | WS_GROUP, "~Ghostview", 164, 44, 122, 14},
                {kExportPrint1, WC_BUTTON, kPush, "Druckbefehl ~1", 164, 28, 122, 14},
                {kExportPrint2, WC_BUTTON, kPush, "Druckbefehl ~2", 164, 12, 122, 14},
            }};
}

// The label of a spin button sits 2 units higher than the button so that their middles agree: 92 +
// 10 / 2 and 90 + 14 / 2 are both 97. The three push buttons are spread evenly: they start at 14,
// 83 and 152 and are 54 wide, which leaves margins of 14 and gaps of 15 in the width of 220.
pm::DialogTemplate DataMonitor()
{
    using namespace ids;
    // The update count is a read-only entry field that starts at "0", so the user can't edit it
    // but the program can still set its text.
    return {"QUENDAL: Datenmonitor",
            kFrame,
            0,
            0,
            220,
            112,
            {
                {kMonitorIntervalLabel, WC_STATIC, kText, "Refreshintervall:", 8, 92, 76, 10},
                {kMonitorInterval, WC_SPINBUTTON, kSpin | WS_GROUP, "", 88, 90, 40, 14},
                {kMonitorSecondsLabel, WC_STATIC, kText, "sec", 132, 92, 20, 10},
                {kMonitorUpdatesLabel, WC_STATIC, kText, "Aktualisierungen:", 8, 74, 76, 10},
                {kMonitorUpdates, WC_ENTRYFIELD, kEntry | ES_READONLY, "0", 88, 72, 40, 13},
                {kMonitorTriggerMode, WC_BUTTON, kCheck | WS_GROUP, CP850("Triggerung über Semaphor").c_str(), 8, 54,
                 120, 10},
                pm::Named({kMonitorTrigger, WC_SPINBUTTON, kSpin, "", 132, 52, 34, 14}, "Nummer des Semaphors"),
                {kMonitorExport, WC_BUTTON, kCheck | WS_GROUP, "gleichzeitiger Export von", 8, 36, 120, 10},
                pm::Named({kMonitorExportCount, WC_SPINBUTTON, kSpin, "", 132, 34, 34, 14}, "Anzahl der PPM-Files"),
                {kMonitorExportLabel, WC_STATIC, kText, "PPM-Files", 170, 36, 46, 10},
                {kMonitorStart, WC_BUTTON, kPush | WS_GROUP | BS_DEFAULT, "~Start", 14, 8, 54, 14},
                {kMonitorStop, WC_BUTTON, kPush, "Sto~p", 83, 8, 54, 14},
                {kCancelDataMonitor, WC_BUTTON, kPush, "~Cancel", 152, 8, 54, 14},
            }};
}

// The shift buttons form a cross around x = 70, the middle of their group: up and down run from 56
// to 84, left ends at 50 and right begins at 90. The rows at 76, 57 and 38 are 19 apart, which
// leaves 5 units between buttons 14 high.
pm::DialogTemplate Navigation()
{
    using namespace ids;
    return {"QUENDAL: Datennavigation",
            kFrame,
            0,
            0,
            226,
            150,
            {
                {kNavigationZoomXGroup, WC_STATIC, kGroupBox, "Zoom (x)", 6, 108, 62, 38},
                {kNavigationZoomInX, WC_BUTTON, kPush | WS_GROUP, "~In", 12, 116, 24, 14},
                {kNavigationZoomOutX, WC_BUTTON, kPush, "~Out", 39, 116, 24, 14},
                {kNavigationZoomYGroup, WC_STATIC, kGroupBox, "Zoom (y)", 72, 108, 62, 38},
                {kNavigationZoomInY, WC_BUTTON, kPush | WS_GROUP, "I~n", 78, 116, 24, 14},
                {kNavigationZoomOutY, WC_BUTTON, kPush, "O~ut", 105, 116, 24, 14},
                {kNavigationDivisorGroup, WC_STATIC, kGroupBox, "Zoomfaktor", 138, 108, 82, 38},
                {kNavigationDivisorLabel, WC_STATIC, kText, "2:", 144, 118, 12, 10},
                {kNavigationDivisor, WC_SPINBUTTON, kSpin | WS_GROUP, "", 158, 116, 38, 14},
                {kNavigationShiftGroup, WC_STATIC, kGroupBox, "Shift", 6, 30, 128, 74},
                pm::Named({kNavigationShiftUp, WC_BUTTON, kPush | WS_GROUP | BS_ICON, IconText(kPointerArrowUp), 56, 76,
                           28, 14},
                          "nach oben"),
                pm::Named({kNavigationShiftLeft, WC_BUTTON, kPush, "<<", 22, 57, 28, 14}, "nach links"),
                pm::Named({kNavigationShiftRight, WC_BUTTON, kPush, ">>", 90, 57, 28, 14}, "nach rechts"),
                pm::Named({kNavigationShiftDown, WC_BUTTON, kPush | BS_ICON, IconText(kPointerArrowDown), 56, 38, 28, 14},
                          "nach unten"),
                {kNavigationCursorMode, WC_BUTTON, kCheck | WS_GROUP, "Cursormodus", 140, 88, 82, 10},
                {kNavigationCloseAfterApply, WC_BUTTON, kCheck, CP850("Dialog nach\nAnwenden schließen").c_str(), 140,
                 56, 82, 22},
                {kNavigationApply, WC_BUTTON, kPush | WS_GROUP | BS_DEFAULT, "~Anwenden", 12, 8, 60, 14},
                {kNavigationReset, WC_BUTTON, kPush, "~Reset", 83, 8, 60, 14},
                {kCancelNavigation, WC_BUTTON, kPush, "~Cancel", 154, 8, 60, 14},
            }};
}

} // namespace

// This template isn't part of RegisterAll, so the dialog can't be loaded by its id until this
// function has run.
void RegisterExportDialogTemplate()
{
    static std::once_flag once;
    // The template is built inside the lambda, so later calls don't build it again. A thread that
    // calls during the first registration waits until it is done, and if that one throws, the next
    // call tries again.
    std::call_once(once, [] { pm::RegisterDialogTemplate(ids::kDlgExport, ExportDialog()); });
}

void RegisterDataMonitorTemplate()
{
    static std::once_flag once;
    // The flag belongs to this function alone; sharing one with the other dialogs would leave all
    // but the first of them unregistered.
    std::call_once(once, [] { pm::RegisterDialogTemplate(ids::kDlgDataMonitor, DataMonitor()); });
}

void RegisterNavigationTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] { pm::RegisterDialogTemplate(ids::kDlgNavigation, Navigation()); });
}

} // namespace resources
