// The templates of the contour pages (dialogs 1800, 1900, 2000, 2100) and their popup menus 192
// and 305, in dialog units with the origin at the bottom left of a page of the contour notebook.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/ui/resources/contour_texts.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/page_templates.h"

#include <string>
#include <vector>

namespace resources {

namespace {

namespace texts = contour_texts;
using pm::DialogItem;
using pm::DialogTemplate;

// Positions on these pages are plain numbers measured against this size, so a new width or height
// moves nothing by itself. The groups run from x 2 to 178, which leaves 2 units free on either
// side, and the highest ones end at y 166 of 168.
constexpr LONG kPageWidth = 180;
constexpr LONG kPageHeight = 168;

// WS_GROUP is left out on purpose: it is added where a new cursor-key group begins. Controls
// without it join the group of the control before them, so the arrow keys move between them.
constexpr ULONG kTab = WS_VISIBLE | WS_TABSTOP;
constexpr ULONG kPush = kTab | BS_PUSHBUTTON;
constexpr ULONG kCheck = kTab | BS_AUTOCHECKBOX;
// A label of 10 units raised by 1 sits in the middle of a row of 12, which is why Label adds 1 to
// its y.
constexpr LONG kRow = 12;   // entries, lists, spin buttons and small buttons
constexpr LONG kLabel = 10; // labels and check boxes

// Takes the finished list by value, so a builder moves its items in and must not use its own
// vector afterwards. The order of the items is also the tab order, so a control has to be inserted
// where the user should reach it.
DialogTemplate Page(std::vector<DialogItem> items)
{
    return DialogTemplate{"", 0, 0, 0, kPageWidth, kPageHeight, std::move(items)};
}

// Pass the y of the row, not of the text: for a row at 20 the label covers 21 to 31 beside an
// entry covering 20 to 32. Labels whose text never has to be reached can share the default id; one
// that is to be changed at run time needs its own.
DialogItem Label(const char* text, LONG x, LONG y, LONG cx, ULONG id = ids::kUnnamedControl)
{
    return {id, WC_STATIC, WS_VISIBLE | SS_TEXT, text, x, y + 1, cx, kLabel};
}

DialogItem GroupBox(const char* text, LONG x, LONG y, LONG cx, LONG cy, ULONG id = ids::kUnnamedControl)
{
    return {id, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, text, x, y, cx, cy};
}

// `extra` carries WS_GROUP for the first entry of a row or WS_DISABLED for one that starts greyed
// out.
DialogItem Entry(ULONG id, LONG x, LONG y, LONG cx, ULONG extra = 0)
{
    return {id, WC_ENTRYFIELD, kTab | extra, "", x, y, cx, kRow};
}

DialogItem Push(ULONG id, const char* text, LONG x, LONG y, LONG cx, ULONG extra = 0)
{
    return {id, WC_BUTTON, kPush | extra, text, x, y, cx, kRow};
}

// Unlike Label, this takes y as it is, so a caller lines the box up itself: on the symbol page the
// box at 144 stands beside a button at 143. WS_GROUP makes each box a group of its own, so the
// arrow keys do not run from one box to the next.
DialogItem CheckBox(ULONG id, const char* text, LONG x, LONG y, LONG cx, ULONG extra = 0)
{
    return {id, WC_BUTTON, kCheck | WS_GROUP | extra, text, x, y, cx, kLabel};
}

DialogItem Spin(ULONG id, LONG x, LONG y, LONG cx)
{
    return {id, WC_SPINBUTTON, kTab | WS_GROUP | SPBS_NUMERICONLY, "", x, y, cx, kRow};
}

// The Apply (default) and OK buttons of the notebook's pages, at the bottom left.
void AddApplyAndOk(std::vector<DialogItem>& items)
{
    // The template is built just for its items; its own size is dropped. The page builders call
    // this last, which puts the two buttons at the end of the tab order.
    const DialogTemplate protocol = ProtocolPageTemplate(ids::kCmdApplyGraphs, ids::kCmdOkGraphs);
    items.insert(items.end(), protocol.items.begin(), protocol.items.end());
}

// A file's top row in its group: the name/directory switch, the entry and Browse.
void AddFileRow(std::vector<DialogItem>& items, USHORT mode, ULONG entry, USHORT browse, LONG x, LONG y, LONG cx)
{
    // The button shows just an arrow sign, so it gets a spoken name. It also opens the cursor-key
    // group that the entry and Browse then share.
    items.push_back(pm::Named(Push(mode, CP850("»").c_str(), x, y, 12, WS_GROUP), "Name/Verzeichnis"));
    // The 58 units are 14 for the switch and its gap, 40 for Browse and 4 between entry and
    // Browse. With x 6 and cx 168 the entry covers 20 to 130 and Browse 134 to 174.
    items.push_back(Entry(entry, x + 14, y, cx - 58));
    items.push_back(Push(browse, texts::kBrowse.c_str(), x + cx - 40, y, 40));
}

// A file's group: the name row, then its type list with a push button beside it.
struct FileGroup {
    // The groups are filled in by position, and most members are plain numbers, so two swapped ids
    // would still compile. The USHORT members are the ids of the push buttons, the ULONG ones
    // those of the group frame, the entry and the type list.
    const char* title;
    ULONG group;
    USHORT mode;
    ULONG entry;
    USHORT browse;
    ULONG type;
    // The button beside the type list differs by group: the count switch for the Z file, "Copy Z"
    // for the XY file.
    USHORT button;
    const char* button_text;
};

void AddFileGroup(std::vector<DialogItem>& items, const FileGroup& g, LONG bottom, LONG height)
{
    // The rows hang from the top edge, so a group can grow downwards for more position rows. The Z
    // group (108, 58) gets its name row at 140 and its type row at 126, the XY group (34, 70) gets
    // them at 78 and 64.
    const LONG top_row = bottom + height - 26;
    items.push_back(GroupBox(g.title, 2, bottom, 176, height, g.group));
    AddFileRow(items, g.mode, g.entry, g.browse, 6, top_row, 168);
    items.push_back(Label(texts::kType.c_str(), 6, top_row - 14, 18));
    // A CBS_DROPDOWNLIST lets the user pick a type but not type one in.
    items.push_back({g.type, WC_COMBOBOX, kTab | WS_GROUP | CBS_DROPDOWNLIST, "", 24, top_row - 14, 98, kRow});
    items.push_back(Push(g.button, g.button_text, 128, top_row - 14, 46));
}

// The first record (or column) and the first element (or line) of one axis.
struct PositionRow {
    // As in FileGroup, the order of the members is all that tells the ids apart.
    const char* label;
    ULONG label_id;
    // Moves everything to its right, so it decides where the whole row ends.
    LONG label_width;
    ULONG record;
    const char* element_label;
    ULONG element_label_id;
    ULONG element;
};

void AddPositionRow(std::vector<DialogItem>& items, const PositionRow& r, LONG y)
{
    // With a label width of 46 the first entry covers 52 to 72, the second label 76 to 120 and the
    // second entry 120 to 140. With 30 the row ends at 124.
    const LONG record_x = 6 + r.label_width;
    items.push_back(Label(r.label, 6, y, r.label_width, r.label_id));
    items.push_back(Entry(r.record, record_x, y, 20, WS_GROUP));
    items.push_back(Label(r.element_label, record_x + 24, y, 44, r.element_label_id));
    items.push_back(Entry(r.element, record_x + 68, y, 20));
}

// The rows of a group are added by separate calls, so their y values have to fit the bottom and
// height given to AddFileGroup just before.
DialogTemplate FilesPage()
{
    std::vector<DialogItem> items;
    AddFileGroup(items,
                 {texts::kZName.c_str(), ids::kContourZGroup, ids::kCmdContourZMode, ids::kContourZName,
                  ids::kCmdContourZBrowse, ids::kContourZType, ids::kCmdContourCountSwitch, texts::kCount.c_str()},
                 108, 58);
    // The narrow label of 30 is needed here: the row then ends at 124 and leaves room for the
    // point count at 128.
    AddPositionRow(items,
                   {texts::kColumn.c_str(), ids::kContourZRecordLabel, 30, ids::kContourZRecord,
                    texts::kZFirstElement.c_str(), ids::kUnnamedControl, ids::kContourZElement},
                   111);
    // Stands right below the count button, with the same x and width. A button is its caption
    // instead of a label, hence the name of its own.
    items.push_back(pm::Named(Entry(ids::kContourCount, 128, 111, 46), "Anzahl der Punkte"));

    AddFileGroup(items,
                 {texts::kXYGroup.c_str(), ids::kContourXYGroup, ids::kCmdContourXYMode, ids::kContourXYName,
                  ids::kCmdContourXYBrowse, ids::kContourXYType, ids::kCmdContourCopyZ, texts::kCopyZ.c_str()},
                 34, 70);
    // The rows start with the column texts. The labels of both entries have ids here, while the
    // element label of the Z row has none.
    AddPositionRow(items,
                   {texts::kXColumn.c_str(), ids::kContourXRecordLabel, 46, ids::kContourXRecord,
                    texts::kFirstElement.c_str(), ids::kContourXElementLabel, ids::kContourXElement},
                   51);
    AddPositionRow(items,
                   {texts::kYColumn.c_str(), ids::kContourYRecordLabel, 46, ids::kContourYRecord,
                    texts::kFirstElement.c_str(), ids::kContourYElementLabel, ids::kContourYElement},
                   38);

    // This row lies between the XY group, which begins at 34, and the Apply and OK buttons. Both
    // its labels have ids, so the row can be addressed as a whole.
    items.push_back(Label(texts::kBlockSize.c_str(), 6, 20, 42, ids::kContourBlockLabel));
    items.push_back(Entry(ids::kContourBlockSize, 48, 20, 36, WS_GROUP));
    items.push_back(Label(texts::kBytes.c_str(), 88, 20, 20, ids::kContourBlockUnit));
    AddApplyAndOk(items);
    return Page(std::move(items));
}

// One axis of the data page: factor and offset on the top row, the transform below.
void AddAxisGroup(std::vector<DialogItem>& items, const char* title, ULONG group, int axis, LONG y)
{
    // Added to the three first ids below, so factors, offsets and transforms each need three
    // consecutive ids in the order X, Y, Z. Axis 2 uses the first factor id plus 2.
    const auto a = static_cast<ULONG>(axis);
    items.push_back(GroupBox(title, 2, y, 176, 42, group));
    items.push_back(Label(texts::kFactor.c_str(), 8, y + 20, 40));
    items.push_back(Entry(ids::kContourFirstFactor + a, 48, y + 20, 40, WS_GROUP));
    items.push_back(Label(texts::kOffset.c_str(), 94, y + 20, 36));
    items.push_back(Entry(ids::kContourFirstOffset + a, 130, y + 20, 42));
    // The list after this label is a CBS_DROPDOWN, so text can be typed in as well as picked,
    // unlike the type lists of the files page.
    items.push_back(Label(texts::kTransform.c_str(), 8, y + 5, 46));
    items.push_back(
        {ids::kContourFirstTransform + a, WC_COMBOBOX, kTab | WS_GROUP | CBS_DROPDOWN, "", 54, y + 5, 118, kRow});
}

DialogTemplate DataPage()
{
    std::vector<DialogItem> items;
    // Groups of 42 units placed 46 apart leave gaps of 4. The number before the y must match the
    // axis in the title, as it selects the ids.
    AddAxisGroup(items, texts::kXData.c_str(), ids::kContourXDataGroup, 0, 122);
    AddAxisGroup(items, texts::kYData.c_str(), ids::kContourYDataGroup, 1, 76);
    // The Z frame needs no id of its own: contour_texts.h has other titles (R, Phi) for the first
    // two axes only.
    AddAxisGroup(items, texts::kZData.c_str(), ids::kUnnamedControl, 2, 30);
    AddApplyAndOk(items);
    return Page(std::move(items));
}

DialogTemplate SymbolAndLinePage()
{
    std::vector<DialogItem> items = {
        GroupBox(texts::kSymbols.c_str(), 2, 116, 176, 50),
        CheckBox(ids::kContourSymbolsOn, texts::kOnOff.c_str(), 8, 144, 40),
        Push(ids::kCmdContourSymbol, texts::kSymbol.c_str(), 52, 143, 34, WS_GROUP),
        {ids::kContourSymbolPicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 90, 141, 16, 16},
        Push(ids::kCmdContourSymbolColour, texts::kColour.c_str(), 114, 143, 30),
        {ids::kContourSymbolSwatch, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 148, 144, 24, kLabel},
        Label(texts::kSymbolHeight.c_str(), 8, 122, 44),
        Spin(ids::kContourSymbolHeight, 52, 122, 34),
        Label(texts::kInterval.c_str(), 98, 122, 36),
        Spin(ids::kContourSymbolInterval, 134, 122, 38),

        GroupBox(texts::kContourLines.c_str(), 2, 34, 176, 78),
        CheckBox(ids::kContourLinesOn, texts::kOnOff.c_str(), 8, 90, 40),
        CheckBox(ids::kContourLevelsRelative, texts::kLevelsRelative.c_str(), 52, 90, 120),
        GroupBox(texts::kLevelGroup.c_str(), 6, 56, 168, 30, ids::kContourLevelGroup),
    };
    // Added after the list above so that the tab order reaches the level file after the check
    // boxes of the lines. Its 160 units from x 10 keep it inside the inner frame, which covers 6
    // to 174.
    AddFileRow(items, ids::kCmdContourLevelMode, ids::kContourLevelName, ids::kCmdContourLevelBrowse, 10, 62, 160);
    items.push_back(Push(ids::kCmdContourLineStyle, texts::kLine.c_str(), 8, 40, 30, WS_GROUP));
    items.push_back({ids::kContourLinePicture, WC_STATIC, WS_VISIBLE | SS_ICON, "", 42, 40, 24, kRow});
    items.push_back(Label(texts::kLineWidth.c_str(), 84, 40, 46));
    items.push_back(Spin(ids::kContourLineWidth, 130, 40, 42));
    // Lies below the frame of the contour lines (from 34) because it belongs to neither group.
    items.push_back(CheckBox(ids::kContourClipData, texts::kClipData.c_str(), 8, 21, 120));
    AddApplyAndOk(items);
    return Page(std::move(items));
}

// The colour page: the switches of the areas on top, then the five zones and the five support
// points as columns under their row labels.
constexpr LONG kColumnX = 44;
// 24 units of control and a gap of 2. The five columns begin at 44, 70, 96, 122 and 148, and the
// last ends at 172, inside the frame that ends at 178.
constexpr LONG kColumnStep = 26;
constexpr LONG kColumnWidth = 24;

// Zones and support points share these positions, so column n of one stands exactly above column n
// of the other.
LONG ColumnX(int column) { return kColumnX + kColumnStep * column; }

DialogTemplate ColourPage()
{
    // The row labels stop at x 42, just before the first column. The colour count is split over
    // two lines of 8 units (64 to 80) because its text has to fit beside a single entry at 66.
    std::vector<DialogItem> items = {
        GroupBox(texts::kColourAreas.c_str(), 2, 130, 176, 36),
        CheckBox(ids::kContourAreasOn, texts::kOnOff.c_str(), 8, 146, 38),
        CheckBox(ids::kContourZonesRelative, texts::kZonesRelative.c_str(), 50, 146, 120),
        CheckBox(ids::kContourColourCentre, texts::kColourCentre.c_str(), 8, 134, 68),
        pm::Named(Entry(ids::kContourCentreValue, 78, 133, 30), "Farbmittelpunkt"),
        CheckBox(ids::kContourBorderLines, texts::kBorderLines.c_str(), 116, 134, 56),

        GroupBox(texts::kColourZones.c_str(), 2, 62, 176, 66),
        Label(texts::kZMin.c_str(), 6, 94, 36),
        Label(texts::kZMax.c_str(), 6, 80, 36),
        {ids::kUnnamedControl, WC_STATIC, WS_VISIBLE | SS_TEXT, texts::kColourCountTop.c_str(), 6, 72, 36, 8},
        {ids::kUnnamedControl, WC_STATIC, WS_VISIBLE | SS_TEXT, texts::kColourCountBottom.c_str(), 6, 64, 36, 8},

        GroupBox(texts::kSupportPoints.c_str(), 2, 20, 176, 40),
        Label(texts::kHue.c_str(), 6, 38, 36),
        Label(texts::kPosition.c_str(), 6, 24, 36),
    };
    // The columns show no texts of their own: each control is named by its row and column.
    for (int zone = 0; zone < 5; ++zone) {
        // A zone owns four consecutive ids: the check box, then Z-Min, Z-Max and the colour count
        // at +1 to +3. The step must therefore be at least 4, or the zones would share ids.
        const ULONG check = ids::kContourFirstZone + ids::kContourZoneStep * static_cast<ULONG>(zone);
        const LONG x = ColumnX(zone);
        const std::string name = texts::ZoneName(zone);
        items.push_back(pm::Named(
            {check, WC_BUTTON, kTab | WS_GROUP | BS_AUTOCHECKBOX | WS_DISABLED, "", x + 8, 108, 12, kLabel}, name));
        // In the first zone this entry starts disabled; in the other four it starts enabled.
        items.push_back(pm::Named(Entry(check + 1, x, 94, kColumnWidth, zone == 0 ? WS_DISABLED : 0), name + " Z-Min"));
        items.push_back(pm::Named(Entry(check + 2, x, 80, kColumnWidth), name + " Z-Max"));
        items.push_back(pm::Named(Entry(check + 3, x, 66, kColumnWidth), name + " Anzahl Farben"));
    }
    for (int point = 0; point < 5; ++point) {
        // A support point owns three consecutive ids: the check box, the colour button at +1 and
        // the position at +2, so the step must be at least 3.
        const ULONG check = ids::kContourFirstPoint + ids::kContourPointStep * static_cast<ULONG>(point);
        const LONG x = ColumnX(point);
        items.push_back(pm::Named(
            {check, WC_BUTTON, kTab | WS_GROUP | BS_AUTOCHECKBOX | WS_DISABLED, "", x, 38, 10, kLabel},
            texts::SupportPointName(point)));
        // Check box (10), gap (1) and button (13) fill the column width of 24. No colour is known
        // yet, so the name is just "Farbton" and the number.
        items.push_back(pm::Named(Push(check + 1, "", x + 11, 38, 13), texts::HueName(point, std::nullopt)));
        // As with Z-Min, the first column's entry starts disabled and the others enabled.
        items.push_back(pm::Named(Entry(check + 2, x, 24, kColumnWidth, point == 0 ? WS_DISABLED : 0),
                                  "Position " + std::to_string(point + 1)));
    }
    AddApplyAndOk(items);
    return Page(std::move(items));
}

} // namespace

// The builders run when this is called, not when a page opens, so the templates hold starting
// texts and states. Anything that depends on the current data has to be set later through the
// control ids.
void RegisterContourPageTemplates()
{
    pm::RegisterDialogTemplate(ids::kPageContourFiles, FilesPage());
    pm::RegisterDialogTemplate(ids::kPageContourData, DataPage());
    pm::RegisterDialogTemplate(ids::kPageContourStyle1, SymbolAndLinePage());
    pm::RegisterDialogTemplate(ids::kPageContourStyle2, ColourPage());
    pm::RegisterMenu(ids::kMenuContourFilesPopup, {{texts::kRelativePaths.c_str(), ids::kCmdContourRelativePaths}});
    pm::RegisterMenu(ids::kMenuPalettePopup, {{texts::kLoadPalette.c_str(), ids::kCmdPaletteLoad},
                                              {texts::kSavePalette.c_str(), ids::kCmdPaletteSave}});
}

} // namespace resources
