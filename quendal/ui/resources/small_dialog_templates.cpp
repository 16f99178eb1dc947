// Dialogs 1300 (About), 2600 (new file) and 400 (scale window).
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/resources.h"

namespace resources {

namespace {

// Three builders return the templates of small dialogs as plain data, and one function registers
// them under their ids. The style constants hold what controls of a kind share; WS_GROUP and
// BS_DEFAULT are added where a group starts or a button is the default. Nothing here reacts to
// input, so initial values and the enabling of fields are left to run time.
constexpr ULONG kFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
constexpr ULONG kText = WS_VISIBLE | SS_TEXT;
constexpr ULONG kGroupBox = WS_VISIBLE | SS_GROUPBOX;
constexpr ULONG kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr ULONG kPush = WS_VISIBLE | BS_PUSHBUTTON;

// The version line is empty in the template, so its text has to be set at run time. The button is
// centred: (160 - 50) / 2 = 55.
pm::DialogTemplate About()
{
    return {"Produktinformation",
            kFrame,
            0,
            0,
            160,
            78,
            {
                {ids::kAboutIcon, WC_STATIC, WS_VISIBLE | SS_ICON, "", 10, 44, 20, 20},
                {ids::kAboutProduct, WC_STATIC, kText, "QUENDAL", 40, 54, 110, 10},
                {ids::kAboutVersion, WC_STATIC, kText, "", 40, 42, 110, 10},
                {ids::kAboutOk, WC_BUTTON, kPush | BS_DEFAULT | WS_GROUP, "~Ok", 55, 8, 50, 14},
            }};
}

// There are two independent choices, the template and the kind of graph, and each starts with a
// radio button that has WS_GROUP. WS_GROUP on the count label ends the second choice, which keeps
// the spin button and the check box out of the radio group.
pm::DialogTemplate NewFile()
{
    return {std::string(CP850("Neues Grafikfenster öffnen")),
            kFrame,
            0,
            0,
            200,
            128,
            {
                {ids::kNewTemplateGroup, WC_STATIC, kGroupBox, "Vorlage", 6, 90, 188, 34},
                {ids::kNewStandard, WC_BUTTON, kRadio | WS_GROUP, "Standard", 14, 104, 80, 10},
                {ids::kNewFromTemplate, WC_BUTTON, kRadio, "Vorlage laden", 100, 104, 88, 10},
                {ids::kNewOptionsGroup, WC_STATIC, kGroupBox, "Optionen", 6, 30, 188, 56},
                {ids::kNewGraphs, WC_BUTTON, kRadio | WS_GROUP, "2D-Graph(en)", 14, 66, 80, 10},
                {ids::kNewContour, WC_BUTTON, kRadio, "3D-Kontur", 100, 66, 88, 10},
                {ids::kNewCountLabel, WC_STATIC, kText | WS_GROUP, "Anzahl:", 14, 50, 36, 10},
                {ids::kNewGraphCount, WC_SPINBUTTON, WS_VISIBLE | SPBS_NUMERICONLY, "", 52, 48, 36, 13},
                {ids::kNewPolar, WC_BUTTON, WS_VISIBLE | BS_AUTOCHECKBOX, "Polarkoordinaten", 100, 50, 88, 10},
                {ids::kNewOk, WC_BUTTON, kPush | BS_DEFAULT | WS_GROUP, "~Ok", 40, 8, 50, 14},
                {ids::kNewCancel, WC_BUTTON, kPush, "~Cancel", 110, 8, 50, 14},
            }};
}

// The five sizes are one radio group, which ends at the width field with its WS_GROUP. The last
// button has no text and is only 12 wide because the two entry fields stand beside it, so it gets
// its name through pm::Named. Both fields start disabled and accept no input until they are
// enabled at run time.
pm::DialogTemplate ScaleWindow()
{
    return {
        "Fenster skalieren",
        kFrame,
        0,
        0,
        176,
        130,
        {
            {ids::kScaleGroup, WC_STATIC, kGroupBox, std::string(CP850("Neue Fenstergröße (Pixel)")), 6, 30, 164, 96},
            {ids::kScale1024, WC_BUTTON, kRadio | WS_GROUP, "1024 x 768", 14, 100, 70, 10},
            {ids::kScale800, WC_BUTTON, kRadio, "800 x 600", 14, 86, 70, 10},
            {ids::kScale640, WC_BUTTON, kRadio, "640 x 480", 14, 72, 70, 10},
            {ids::kScale400, WC_BUTTON, kRadio, "400 x 300", 14, 58, 70, 10},
            pm::Named({ids::kScaleOwn, WC_BUTTON, kRadio, "", 14, 42, 12, 10}, CP850("eigene Größe").c_str()),
            pm::Named({ids::kScaleWidth, WC_ENTRYFIELD, WS_VISIBLE | WS_DISABLED | WS_GROUP, "", 30, 41, 50, 12},
                      "Breite"),
            {ids::kScaleTimes, WC_STATIC, kText, "x", 86, 42, 8, 10},
            pm::Named({ids::kScaleHeight, WC_ENTRYFIELD, WS_VISIBLE | WS_DISABLED, "", 96, 41, 50, 12},
                      CP850("Höhe").c_str()),
            {ids::kScaleOk, WC_BUTTON, kPush | BS_DEFAULT | WS_GROUP, "~OK", 28, 8, 50, 14},
            {ids::kScaleCancel, WC_BUTTON, kPush, "~Cancel", 98, 8, 50, 14},
        }};
}

} // namespace

// There is no once_flag here; RegisterAll has one around its call to this function.
void RegisterSmallDialogTemplates()
{
    pm::RegisterDialogTemplate(ids::kDlgAbout, About());
    pm::RegisterDialogTemplate(ids::kDlgNewFile, NewFile());
    pm::RegisterDialogTemplate(ids::kDlgScaleWindow, ScaleWindow());
}

} // namespace resources
