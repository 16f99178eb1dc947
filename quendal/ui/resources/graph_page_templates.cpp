// The templates of the graph pages (dialogs 1100, 1200, 1400, 1500, 1600) and their popup menu
// 150, in dialog units with the origin at the bottom left of a page of the graph notebook.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/page_templates.h"

#include <string>

namespace resources {

namespace {

using pm::DialogItem;
using pm::DialogTemplate;

// All coordinates below must fit into this area. Most group boxes are 180 wide at x = 2, which
// leaves 2 units on either side.
constexpr LONG kPageWidth = 184;
constexpr LONG kPageHeight = 172;

// The styles build on each other. Controls made with kTab are reached with the Tab key, while
// kText and kGroup leave WS_TABSTOP out so that the keyboard passes over labels and frames.
constexpr ULONG kTab = WS_VISIBLE | WS_TABSTOP;
constexpr ULONG kText = WS_VISIBLE | SS_TEXT;
constexpr ULONG kGroup = WS_VISIBLE | SS_GROUPBOX;
constexpr ULONG kPush = kTab | BS_PUSHBUTTON;
constexpr ULONG kCheck = kTab | BS_AUTOCHECKBOX;
constexpr ULONG kSpin = kTab | SPBS_NUMERICONLY;
// The user can only pick from the list. A box that also accepts typed text needs CBS_DROPDOWN
// instead, as the transform on the data page has.
constexpr ULONG kDropList = kTab | CBS_DROPDOWNLIST;
constexpr LONG kRow = 12;    // entries, lists and spin buttons
// Two units higher than a row, so a button beside an entry or spin button sits one unit lower to
// stay centred: y = 89 next to y = 90.
constexpr LONG kButton = 14; // push buttons
constexpr LONG kLabel = 10;

// Takes the items by value, so a page builder can move its finished list in without copying it.
// The page has no title and starts at 0, 0.
DialogTemplate Page(std::vector<DialogItem> items)
{
    return DialogTemplate{"", 0, 0, 0, kPageWidth, kPageHeight, std::move(items)};
}

// The caller passes the y of the row, not of the text. The 10-unit label is raised by 1 to centre
// it in a 12-unit row: row 90 gives a label from 91 to 101. Only labels that other code must reach
// get an id of their own.
DialogItem Label(const char* text, LONG x, LONG y, LONG cx, ULONG id = ids::kUnnamedControl)
{
    return {id, WC_STATIC, kText, text, x, y + 1, cx, kLabel};
}

// Unlike Label, this uses y unchanged: it is the bottom edge of the frame, because the origin is
// at the bottom left.
DialogItem GroupBox(const char* text, LONG x, LONG y, LONG cx, LONG cy, ULONG id = ids::kUnnamedControl)
{
    return {id, WC_STATIC, kGroup, text, x, y, cx, cy};
}

DialogItem Entry(ULONG id, LONG x, LONG y, LONG cx) { return {id, WC_ENTRYFIELD, kTab, "", x, y, cx, kRow}; }

// The Apply (default) and OK buttons of a page.
void AddApplyAndOk(std::vector<DialogItem>& items, LONG x, LONG y, LONG cx, bool stacked)
{
    // BS_DEFAULT lets Enter press Apply. WS_GROUP starts a new group here and is left out for OK,
    // so the arrow keys move between the two buttons.
    items.push_back({ids::kCmdApplyGraphs, WC_BUTTON, kPush | BS_DEFAULT | WS_GROUP, "~Anwenden", x, y, cx, kButton});
    const LONG ok_x = stacked ? x : x + cx + 4;
    // Going down means subtracting, since y grows upwards. With y = 22 the stacked OK button lands
    // at 22 - 14 - 4 = 4, so a stacked pair needs y of at least 18 to stay on the page.
    const LONG ok_y = stacked ? y - kButton - 4 : y;
    items.push_back({ids::kCmdOkGraphs, WC_BUTTON, kPush, "~Ok", ok_x, ok_y, cx, kButton});
}

DialogTemplate GeneralPage()
{
    // The order of the items is also the Tab order. WS_GROUP on the first check box only keeps the
    // three together as one group. Their rows are 11 apart for a height of 10, leaving one unit
    // between them.
    std::vector<DialogItem> items = {
        GroupBox("Automatik", 4, 118, 176, 50),
        {ids::kGeneralVaryColour, WC_BUTTON, kCheck | WS_GROUP, "Vorgabe der Farben", 12, 144, 160, kLabel},
        {ids::kGeneralVaryLineStyle, WC_BUTTON, kCheck, "Vorgabe des Linienstils", 12, 133, 160, kLabel},
        {ids::kGeneralVarySymbol, WC_BUTTON, kCheck, "Vorgabe des Symbolstils", 12, 122, 160, kLabel},
        GroupBox("Manipulation", 4, 62, 176, 52),
        Label("Graph Nr. ", 12, 90, 44),
        {ids::kGeneralAddPosition, WC_SPINBUTTON, kSpin | SPBS_JUSTRIGHT | WS_GROUP, "", 58, 90, 36, kRow},
        {ids::kCmdGeneralAdd, WC_BUTTON, kPush, CP850("~Hinzufügen").c_str(), 104, 89, 68, kButton},
        Label("Graph Nr. ", 12, 70, 44),
        {ids::kGeneralDeleteNumber, WC_SPINBUTTON, kSpin | SPBS_JUSTRIGHT | WS_GROUP, "", 58, 70, 36, kRow},
        {ids::kCmdGeneralDelete, WC_BUTTON, kPush, CP850("~Löschen").c_str(), 104, 69, 68, kButton},
        GroupBox("Statistik", 4, 14, 176, 44),
        Label("Anzahl Graphen:", 12, 34, 130),
        {ids::kGeneralGraphCount, WC_STATIC, kText, "1", 148, 35, 24, kLabel},
        Label("Anzahl dargestellter Graphen:", 12, 20, 130),
        {ids::kGeneralShownCount, WC_STATIC, kText, "1", 148, 21, 24, kLabel},
    };
    return Page(std::move(items));
}

DialogTemplate TabPage()
{
    // The two pictures carry the same ids as those on the display page, so the same code can
    // address them on either page. The ids do not clash, because each page is a dialog of its own.
    // Frame and title are both centred on x = 92, half the page width.
    std::vector<DialogItem> items = {
        GroupBox("", 20, 36, 144, 110),
        {ids::kTabTitle, WC_STATIC, kText, "Graph 1", 66, 122, 52, 12},
        {ids::kGraphSymbolPicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 56, 86, 16, 16},
        {ids::kGraphLinePicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 96, 88, 24, 12},
        {ids::kTabShowGraph, WC_BUTTON, kCheck | WS_GROUP, "Graph darstellen", 44, 50, 110, kLabel},
    };
    return Page(std::move(items));
}

// One file's group: its name/directory switch, entry and Browse button on the top row.
void AddFileRow(std::vector<DialogItem>& items, USHORT mode, ULONG entry, USHORT browse, LONG y)
{
    // The caption is only an arrow-like sign, so pm::Named attaches a readable name to the button.
    // The row runs from 6 to 18 for the switch, 20 to 138 for the entry and 142 to 178 for Browse,
    // inside a frame that ends at 182.
    items.push_back(
        pm::Named({mode, WC_BUTTON, kPush | WS_GROUP, CP850("»").c_str(), 6, y, 12, kRow}, "Name/Verzeichnis"));
    items.push_back(Entry(entry, 20, y, 118));
    items.push_back({browse, WC_BUTTON, kPush, "Browse", 142, y, 36, kRow});
}

// The first record (or column) and the first element of a file.
void AddPositionRow(std::vector<DialogItem>& items, ULONG label, ULONG record, ULONG element, LONG y)
{
    // This label takes an id, unlike the one for the starting point, so that page code can reach
    // it.
    items.push_back(Label("Spalte:", 6, y, 32, label));
    items.push_back(Entry(record, 38, y, 26));
    items.push_back(Label("Anfangspkt.:", 68, y, 44));
    // Ends at 138, which keeps the column from 142 free; the y group puts the point count there.
    items.push_back(Entry(element, 112, y, 26));
}

DialogTemplate FilesPage()
{
    // The three groups are stacked from the top down. The x group repeats the y group 52 units
    // lower (rows 150, 136, 123 become 98, 84, 71), so a change to one group's rows should be made
    // in the other too.
    std::vector<DialogItem> items = {GroupBox("Datenfile (Y-Achse)", 2, 120, 180, 50, ids::kFilesYGroup)};
    AddFileRow(items, ids::kCmdFilesYMode, ids::kFilesYName, ids::kCmdFilesYBrowse, 150);
    items.push_back(Label("Typ:", 6, 136, 16));
    items.push_back({ids::kFilesYType, WC_COMBOBOX, kDropList, "", 24, 136, 114, kRow});
    // A push button in the place of a label: it stands directly above the count entry and serves
    // as its caption.
    items.push_back({ids::kCmdFilesCountSwitch, WC_BUTTON, kPush, "Anzahl:", 142, 136, 36, kRow});
    AddPositionRow(items, ids::kFilesYRecordLabel, ids::kFilesYRecord, ids::kFilesYElement, 123);
    // The entry has no static label of its own, so it is given a name here.
    items.push_back(pm::Named(Entry(ids::kFilesCount, 142, 123, 36), "Anzahl der Punkte"));

    items.push_back(GroupBox("Datenfile (X-Achse)", 2, 68, 180, 50, ids::kFilesXGroup));
    AddFileRow(items, ids::kCmdFilesXMode, ids::kFilesXName, ids::kCmdFilesXBrowse, 98);
    items.push_back(Label("Typ:", 6, 84, 16));
    items.push_back({ids::kFilesXType, WC_COMBOBOX, kDropList, "", 24, 84, 114, kRow});
    items.push_back({ids::kCmdFilesCopy, WC_BUTTON, kPush, "Copy Y", 142, 84, 36, kRow});
    AddPositionRow(items, ids::kFilesXRecordLabel, ids::kFilesXRecord, ids::kFilesXElement, 71);

    // Without a type row this group needs 14 units less than the others, 36 instead of 50.
    items.push_back(GroupBox("Datenfile (Fehlerbalken)", 2, 30, 180, 36, ids::kFilesErrorGroup));
    AddFileRow(items, ids::kCmdFilesErrorMode, ids::kFilesErrorName, ids::kCmdFilesErrorBrowse, 46);
    AddPositionRow(items, ids::kFilesErrorRecordLabel, ids::kFilesErrorRecord, ids::kFilesErrorElement, 33);

    items.push_back(Label("Blockl.:", 4, 16, 30, ids::kFilesBlockLabel));
    items.push_back(Entry(ids::kFilesBlockSize, 34, 16, 34));
    items.push_back(Label("Byte", 70, 16, 18, ids::kFilesBlockUnit));
    items.push_back({ids::kFilesColumnWise, WC_BUTTON, kCheck | WS_GROUP, "Y-Daten spaltenw.", 92, 17, 88, kLabel});
    // The buttons reach from 1 to 15, just below the block size row at 16; a larger y would
    // overlap it.
    AddApplyAndOk(items, 4, 1, 50, false);
    return Page(std::move(items));
}

// A factor and an offset ("Multiplik.:", "Summand:") on one row.
void AddScalingRow(std::vector<DialogItem>& items, ULONG factor, ULONG offset, LONG y, LONG width)
{
    // The 90 units are what the two entries cannot use: 46 up to the first entry, a gap of 4, 36
    // for the second label and 4 at the end. Width 176 gives entries of 43, ending at 172; width
    // 136 gives 23, ending at 132. An odd remainder is cut off, and a width of 90 or less leaves
    // no room for entries.
    const LONG entry = (width - 90) / 2;
    items.push_back(Label("Multiplik.:", 6, y, 40));
    items.push_back(Entry(factor, 46, y, entry));
    items.push_back(Label("Summand:", 50 + entry, y, 36));
    items.push_back(Entry(offset, 86 + entry, y, entry));
}

DialogTemplate DataPage()
{
    std::vector<DialogItem> items = {GroupBox("Daten (Y-Achse)", 2, 118, 180, 52, ids::kDataYGroup)};
    AddScalingRow(items, ids::kDataYFactor, ids::kDataYOffset, 148, 176);
    items.push_back(Label("Darstellung:", 6, 134, 44));
    // CBS_DROPDOWN keeps the field editable, so a transform can be typed as well as chosen.
    items.push_back({ids::kDataTransform, WC_COMBOBOX, kTab | CBS_DROPDOWN, "", 50, 134, 126, kRow});
    items.push_back({ids::kDataYToAll, WC_BUTTON, kCheck | WS_GROUP, "auf alle Graphen anwenden", 6, 121, 170, kLabel});

    items.push_back(GroupBox("Daten (X-Achse)", 2, 40, 180, 76, ids::kDataXGroup));
    AddScalingRow(items, ids::kDataXFactor, ids::kDataXOffset, 94, 176);
    items.push_back(Label("Darstellung:", 6, 81, 44));
    items.push_back({ids::kDataXPart, WC_COMBOBOX, kDropList, "", 50, 81, 80, kRow});
    items.push_back(Label("Anfangs-:", 6, 68, 40));
    // Width 43 and the label at 93 repeat the columns that AddScalingRow computes for width 176,
    // so the rows line up. If that formula changes, these numbers must follow.
    items.push_back(Entry(ids::kDataXStart, 46, 68, 43));
    items.push_back(Label("Endpunkt:", 93, 68, 36, ids::kDataXEndLabel));
    items.push_back(Entry(ids::kDataXEnd, 129, 68, 47));
    items.push_back(
        {ids::kDataAutoRange, WC_BUTTON, kCheck | WS_GROUP, "Anfangs- und Endpunkt automatisch", 6, 55, 170, kLabel});
    items.push_back({ids::kDataXToAll, WC_BUTTON, kCheck, "auf alle Graphen anwenden", 6, 43, 170, kLabel});

    // Narrower than the other groups: it ends at 140 and leaves the right edge for the stacked
    // buttons. That is why its scaling row is given 136 instead of 176.
    items.push_back(GroupBox("Daten (Fehlerbalken)", 2, 2, 138, 36));
    AddScalingRow(items, ids::kDataErrorFactor, ids::kDataErrorOffset, 18, 136);
    items.push_back(
        {ids::kDataErrorToAll, WC_BUTTON, kCheck | WS_GROUP, "auf alle Graphen anwenden", 6, 6, 130, kLabel});
    AddApplyAndOk(items, 144, 22, 38, true);
    return Page(std::move(items));
}

// A label and a spin button on the right half of the display page.
void AddSpinRow(std::vector<DialogItem>& items, const char* label, ULONG spin, LONG y)
{
    items.push_back(Label(label, 96, y, 44));
    // WS_GROUP makes each spin button a group of its own, so the arrow keys do not carry the focus
    // from one to the next.
    items.push_back({spin, WC_SPINBUTTON, kSpin | WS_GROUP, "", 140, y, 38, kRow});
}

DialogTemplate DisplayPage()
{
    // The pictures and the swatch are centred on their buttons: the symbol button covers 117 to
    // 131 and its picture 116 to 132, the colour button 81 to 95 and its swatch 83 to 93. Move a
    // button and its picture together.
    std::vector<DialogItem> items = {
        GroupBox("Graph", 2, 60, 180, 110),
        Label("Typ:", 6, 150, 22),
        {ids::kStyleType, WC_COMBOBOX, kDropList | WS_GROUP, "", 30, 150, 120, kRow},
        Label("Stil:", 6, 136, 22),
        {ids::kStyleLines, WC_COMBOBOX, kDropList | WS_GROUP, "", 30, 136, 120, kRow},
        {ids::kCmdStyleSymbol, WC_BUTTON, kPush | WS_GROUP, "Symbol:", 6, 117, 44, kButton},
        {ids::kGraphSymbolPicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 54, 116, 16, 16},
        {ids::kCmdStyleLine, WC_BUTTON, kPush, "Linie:", 6, 99, 44, kButton},
        {ids::kGraphLinePicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 54, 100, 24, 12},
        {ids::kCmdStyleColour, WC_BUTTON, kPush, "Farbe:", 6, 81, 44, kButton},
        {ids::kStyleColourSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 54, 83, 24, 10},
    };
    // The first three spin rows are one unit above the buttons on the left (117, 99, 81), which
    // centres 12 units on 14. The fourth has no button beside it and follows after 16 units
    // instead of 18.
    AddSpinRow(items, CP850("Säulenbr.:").c_str(), ids::kStyleBarWidth, 118);
    AddSpinRow(items, "Punktinterv.:", ids::kStyleStep, 100);
    AddSpinRow(items, CP850("Symbolhöhe:").c_str(), ids::kStyleSymbolHeight, 82);
    AddSpinRow(items, "Liniendicke:", ids::kStyleLineWidth, 66);
    items.push_back(GroupBox("Fehlerbalken", 2, 22, 180, 36));
    items.push_back({ids::kStyleErrorBars, WC_BUTTON, kCheck | WS_GROUP, "an/aus", 8, 33, 50, kLabel});
    items.push_back({ids::kCmdStyleErrorColour, WC_BUTTON, kPush, "Farbe:", 70, 31, 44, kButton});
    items.push_back({ids::kStyleErrorColourSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 118, 33, 24, 10});
    AddApplyAndOk(items, 4, 3, 50, false);
    return Page(std::move(items));
}

std::vector<pm::MenuTemplateItem> GraphPopup()
{
    using pm::MenuTemplateItem;
    const MenuTemplateItem separator{"", 0, MIS_SEPARATOR};
    // The same rows under the same menu number are built in graph_page_popup.cpp, so a changed row
    // concerns both places. The number 10 is literal text in this template.
    return {
        {"Graph 10 ~ersetzen durch", ids::kPopGraphReplace, MIS_TEXT, 0, {{"neuen Graph", ids::kCmdGraphNew}}},
        {"Graph 10 ~tauschen mit", ids::kPopGraphSwap, MIS_TEXT | MIS_SUBMENU, 0, {}},
        {"~Datenfiles von Graph 10 neu laden", ids::kCmdGraphReload},
        separator,
        {"Alle Daten~pfade an Graph 10 (Y-Achse) angleichen", ids::kCmdGraphSameDirectories},
        {"Alle Daten~filenamen an Graph 10 (Y-Achse) angleichen", ids::kCmdGraphSameNames},
        separator,
        {"~Alle absoluten Datenpfade in relative umwandeln", ids::kCmdGraphRelativePaths},
    };
}

} // namespace

void RegisterGraphPageTemplates()
{
    // Each builder's result is handed over under its dialog number from ids.h. The order of these
    // calls does not matter to the builders, as they share only constants.
    pm::RegisterDialogTemplate(ids::kPageGraphsGeneral, GeneralPage());
    pm::RegisterDialogTemplate(ids::kPageGraphTab, TabPage());
    pm::RegisterDialogTemplate(ids::kPageGraphFiles, FilesPage());
    pm::RegisterDialogTemplate(ids::kPageGraphData, DataPage());
    pm::RegisterDialogTemplate(ids::kPageGraphStyle, DisplayPage());
    pm::RegisterMenu(ids::kMenuGraphPopup, GraphPopup());
}

} // namespace resources
