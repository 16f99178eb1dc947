// Dialogs 800, 700, 900, 500, 3100 and 1700, the pages of the coordinate-system notebook, and
// popup menu 300 of the legend page.
#include "platform/pm/menu.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/resources/page_templates.h"
#include "quendal/ui/resources/page_template_items.h"

#include <string>

namespace resources {

namespace {

using namespace page_items;
namespace texts = coordinate_texts;

// Short names for the size shared by the pages of this notebook. The positions below are plain
// numbers, so the page must stay at least 176 wide and 174 high for the groups to fit.
constexpr LONG kPageWidth = kCoordinatePageWidth;
constexpr LONG kPageHeight = kCoordinatePageHeight;

// The page builders call this last, so the two buttons end the tab order after the page's own
// controls. Just the items of the borrowed template are copied; its size is not used.
void AddButtons(pm::DialogTemplate& t)
{
    const pm::DialogTemplate buttons = ProtocolPageTemplate(ids::kCmdApplyCoordinates, ids::kCmdOkCoordinates);
    t.items.insert(t.items.end(), buttons.items.begin(), buttons.items.end());
}

// One axis in a group from `bottom` up: its range and ticks, each with "Automatik", the tick side,
// and the scaling when it has one (`linear` not 0).
struct AxisIds {
    // Filled in by position, and all of these are plain numbers, so a swapped pair would compile
    // and connect the wrong controls. A `linear` of 0 also means that `log` is not read.
    ULONG group, range_auto, min, max, ticks_auto, major, minor, inside, outside, linear, log;
    const char* title;
    const char* min_text;
    const char* max_text;
};

// Adds the controls row by row, from the range at the top to the tick side at the bottom, and this
// is also the tab order.
void AddAxis(pm::DialogTemplate& t, const AxisIds& a, LONG bottom)
{
    // The rows are 16 units apart. For a bottom of 104 they lie at 142, 126 and 110, in a frame
    // that ends at 166.
    const LONG range = bottom + 38, ticks = bottom + 22, sides = bottom + 6;
    t.items.push_back(Group(a.group, a.title, 4, bottom, 172, 62));
    t.items.push_back(CheckBox(a.range_auto, texts::kAutomatic.c_str(), 10, range, 52));
    // Fixed labels share one id, so they cannot be addressed singly; a label that changes at run
    // time needs an id of its own.
    t.items.push_back(Label(ids::kStaticLabel, a.min_text, 62, range, 24));
    // Entries sit 1 unit lower than their labels to line the texts up. The tick row repeats the x
    // positions of the range row, so the four entries form two columns.
    t.items.push_back(Entry(a.min, 86, range - 1, 30));
    t.items.push_back(Label(ids::kStaticLabel, a.max_text, 119, range, 25));
    t.items.push_back(Entry(a.max, 145, range - 1, 28));
    t.items.push_back(CheckBox(a.ticks_auto, texts::kAutomatic.c_str(), 10, ticks, 52));
    t.items.push_back(Label(ids::kStaticLabel, texts::kMajor.c_str(), 62, ticks, 24));
    t.items.push_back(Entry(a.major, 86, ticks - 1, 30));
    t.items.push_back(Label(ids::kStaticLabel, texts::kMinor.c_str(), 119, ticks, 25));
    t.items.push_back(Entry(a.minor, 145, ticks - 1, 28));
    // The last argument marks the first button of a set. The tick side and the scaling both start
    // with true, so they stay two independent choices although they share a row.
    t.items.push_back(Radio(a.inside, texts::kInside.c_str(), 10, sides, 36, true));
    t.items.push_back(Radio(a.outside, texts::kOutside.c_str(), 46, sides, 40));
    // The Z axis comes through here: its frame ends with the tick side, and its page has a check
    // box for the logarithmic scale.
    if (a.linear == 0)
        return;
    t.items.push_back(Radio(a.linear, texts::kLinear.c_str(), 88, sides, 34, true));
    t.items.push_back(Radio(a.log, texts::kLogarithmic.c_str(), 122, sides, 52));
}

// The frames of 62 units at 104 and 38 leave a gap of 4 (100 to 104), and the polar check box fits
// between the lower frame and the buttons.
pm::DialogTemplate AxesPage()
{
    pm::DialogTemplate t = Page(kPageWidth, kPageHeight);
    AddAxis(t,
            {ids::kAxesXGroup, ids::kAxesXRangeAuto, ids::kAxesXMin, ids::kAxesXMax, ids::kAxesXTicksAuto,
             ids::kAxesXMajor, ids::kAxesXMinor, ids::kAxesXInside, ids::kAxesXOutside, ids::kAxesXLinear,
             ids::kAxesXLog, texts::kXAxis.c_str(), texts::kMin.c_str(), texts::kMax.c_str()},
            104);
    AddAxis(t,
            {ids::kAxesYGroup, ids::kAxesYRangeAuto, ids::kAxesYMin, ids::kAxesYMax, ids::kAxesYTicksAuto,
             ids::kAxesYMajor, ids::kAxesYMinor, ids::kAxesYInside, ids::kAxesYOutside, ids::kAxesYLinear,
             ids::kAxesYLog, texts::kYAxis.c_str(), texts::kMin.c_str(), texts::kMax.c_str()},
            38);
    t.items.push_back(CheckBox(ids::kAxesPolar, texts::kPolar.c_str(), 8, 24, 100));
    AddButtons(t);
    return t;
}

pm::DialogTemplate DisplayPage()
{
    pm::DialogTemplate t = Page(kPageWidth, kPageHeight);
    t.items.push_back(Label(ids::kStaticLabel, texts::kAxisRatio.c_str(), 8, 152, 112));
    t.items.push_back(Spin(ids::kDisplayAxisRatio, 122, 151, 40));
    t.items.push_back(Button(ids::kCmdDisplayForeground, texts::kForeground.c_str(), 8, 128, 84));
    t.items.push_back(Swatch(ids::kDisplayForegroundSwatch, 98, 130));
    t.items.push_back(Button(ids::kCmdDisplayBackground, texts::kBackground.c_str(), 8, 110, 84));
    t.items.push_back(Swatch(ids::kDisplayBackgroundSwatch, 98, 112));
    t.items.push_back(Group(ids::kStaticLabel, texts::kGridGroup.c_str(), 4, 24, 88, 80));
    // The order must match the consecutive ids from kDisplayFirstGrid, since the index picks both
    // the text and the id. The array has five texts, so kDisplayGridCount must not be larger.
    const char* grids[] = {texts::kNoGrid.c_str(), texts::kMajorXY.c_str(), texts::kMinorXMajorY.c_str(),
                           texts::kMinorYMajorX.c_str(), texts::kMinorXY.c_str()};
    // The rows run downwards in steps of 13: 82, 69, 56, 43 and 30, in a frame that begins at 24.
    // A sixth row would fall to 17, below the frame.
    for (int k = 0; k < ids::kDisplayGridCount; ++k)
        t.items.push_back(Radio(ids::kDisplayFirstGrid + static_cast<ULONG>(k), grids[k], 10, 82 - 13 * k, 80, k == 0));
    t.items.push_back(Group(ids::kStaticLabel, texts::kZeroLinesGroup.c_str(), 96, 24, 80, 80));
    // The same rule as for the grids, with four texts: their order follows the ids, and
    // kDisplayZeroLinesCount must not exceed 4.
    const char* lines[] = {texts::kNoZeroLines.c_str(), texts::kYZero.c_str(), texts::kXZero.c_str(),
                           texts::kBothZero.c_str()};
    // k == 0 starts a new set, so the zero lines are chosen independently of the grid beside them.
    for (int k = 0; k < ids::kDisplayZeroLinesCount; ++k)
        t.items.push_back(
            Radio(ids::kDisplayFirstZeroLines + static_cast<ULONG>(k), lines[k], 102, 82 - 13 * k, 72, k == 0));
    AddButtons(t);
    return t;
}

pm::DialogTemplate AxisTextPage()
{
    pm::DialogTemplate t = Page(kPageWidth, kPageHeight);
    // This id also names the X frame of the axes page. That is no conflict, because a control id
    // has to be unique within its own dialog only; the label can be reached through it here.
    t.items.push_back(Label(ids::kAxesXGroup, texts::kXLabel.c_str(), 8, 161, 18));
    t.items.push_back(Entry(ids::kTextXLabel, 28, 160, 146));
    t.items.push_back(Label(ids::kAxesYGroup, texts::kYLabel.c_str(), 8, 147, 18));
    t.items.push_back(Entry(ids::kTextYLabel, 28, 146, 146));
    t.items.push_back(Label(ids::kStaticLabel, texts::kFontSize.c_str(), 8, 133, 44));
    t.items.push_back(Spin(ids::kTextLabelSize, 52, 132, 30));
    t.items.push_back(Label(ids::kStaticLabel, texts::kFont.c_str(), 88, 133, 20));
    t.items.push_back(FontList(ids::kTextLabelFont, 108, 132, 66));

    // The title has a font list but no size control of its own: a label takes the place where the
    // other blocks have a spin button.
    t.items.push_back(Group(ids::kStaticLabel, texts::kTitleGroup.c_str(), 4, 88, 172, 40));
    t.items.push_back(Entry(ids::kTextTitle, 10, 106, 160));
    t.items.push_back(Label(ids::kStaticLabel, texts::kFontSizeAbove.c_str(), 10, 93, 74));
    t.items.push_back(Label(ids::kStaticLabel, texts::kFont.c_str(), 88, 93, 20));
    t.items.push_back(FontList(ids::kTextTitleFont, 108, 92, 64));

    // Three rows, 13 units apart (63, 50 and 37), with the spin buttons 1 unit below their labels.
    t.items.push_back(Group(ids::kStaticLabel, texts::kNumbersGroup.c_str(), 4, 33, 172, 53));
    t.items.push_back(Label(ids::kStaticLabel, texts::kFontSize.c_str(), 10, 64, 42));
    t.items.push_back(Spin(ids::kTextNumbersSize, 52, 63, 30));
    t.items.push_back(Label(ids::kStaticLabel, texts::kFont.c_str(), 88, 64, 20));
    t.items.push_back(FontList(ids::kTextNumbersFont, 108, 63, 64));
    // The two decimals labels have their own ids, unlike the fixed labels above, so they can be
    // addressed together with their spin buttons.
    t.items.push_back(Label(ids::kTextXDecimalsLabel, texts::kXDecimals.c_str(), 10, 51, 124));
    t.items.push_back(Spin(ids::kTextXDecimals, 136, 50, 30));
    t.items.push_back(Label(ids::kTextYDecimalsLabel, texts::kYDecimals.c_str(), 10, 38, 124));
    t.items.push_back(Spin(ids::kTextYDecimals, 136, 37, 30));

    t.items.push_back(CheckBox(ids::kTextShowFileName, texts::kShowFileName.c_str(), 8, 21, 140));
    AddButtons(t);
    return t;
}

pm::DialogTemplate LegendPage()
{
    pm::DialogTemplate t = Page(kPageWidth, kPageHeight);
    t.items.push_back(Group(ids::kStaticLabel, texts::kLegendEntries.c_str(), 4, 100, 172, 74));
    // The number of rows is limited by the frame, which begins at 100: rows 0 to 3 lie at 152,
    // 139, 126 and 113, and a fifth would land on its lower edge.
    for (int row = 0; row < ids::kLegendRows; ++row) {
        const LONG y = 152 - 13 * row;
        // The number label and the entry of a row are each found by adding the same step to their
        // first id, so row 2 uses both first ids plus twice the step.
        const ULONG step = ids::kLegendRowStep * static_cast<ULONG>(row);
        // The page writes the graph numbers; until then the rows count from 1.
        t.items.push_back(Label(ids::kLegendFirstNumber + step, std::to_string(row + 1).c_str(), 8, y + 1, 14));
        // Covers 22 to 122 and so stops short of the check box and the two buttons at 126.
        t.items.push_back(Entry(ids::kLegendFirstEntry + step, 22, y, 100));
    }
    t.items.push_back(CheckBox(ids::kLegendAutomatic, texts::kAutomatic.c_str(), 126, 153, 48));
    t.items.push_back(Button(ids::kCmdLegendRowsBack, texts::kRowsBack.c_str(), 126, 130, 22));
    t.items.push_back(Button(ids::kCmdLegendRowsForward, texts::kRowsForward.c_str(), 150, 130, 22));

    t.items.push_back(Group(ids::kStaticLabel, texts::kPositionGroup.c_str(), 4, 62, 172, 37));
    // The four corners have consecutive ids that run by column: top left, bottom left, top right,
    // bottom right. Moving a button on the page must not change its offset.
    const ULONG corner = ids::kLegendFirstPosition;
    t.items.push_back(Radio(corner, texts::kTopLeft.c_str(), 10, 80, 54, true));
    t.items.push_back(Radio(corner + 1, texts::kBottomLeft.c_str(), 10, 66, 54));
    t.items.push_back(Radio(corner + 2, texts::kTopRight.c_str(), 66, 80, 56));
    t.items.push_back(Radio(corner + 3, texts::kBottomRight.c_str(), 66, 66, 56));
    // Belongs to the same set as the corners, since no new set starts here, but has an id of its
    // own that need not follow theirs.
    t.items.push_back(Radio(ids::kLegendFreePosition, texts::kFree.c_str(), 124, 80, 50));
    t.items.push_back(CheckBox(ids::kLegendOn, texts::kLegendOn.c_str(), 124, 66, 50));

    // The last three rows step by 14 units (48, 34 and 20), with the check boxes for the texts and
    // the 3D look to the right of the lower two.
    t.items.push_back(Label(ids::kStaticLabel, texts::kBoxLength.c_str(), 6, 49, 36));
    t.items.push_back(Spin(ids::kLegendBoxLength, 42, 48, 30));
    t.items.push_back(Label(ids::kStaticLabel, texts::kLineSpacing.c_str(), 80, 49, 50));
    t.items.push_back(Spin(ids::kLegendLineSpacing, 132, 48, 30));
    t.items.push_back(Label(ids::kStaticLabel, texts::kLegendFontSize.c_str(), 6, 35, 58));
    t.items.push_back(Spin(ids::kLegendFontSize, 64, 34, 28));
    t.items.push_back(CheckBox(ids::kLegendPlainTexts, texts::kColouredTexts.c_str(), 112, 35, 64));
    t.items.push_back(Label(ids::kStaticLabel, texts::kLegendFont.c_str(), 6, 21, 36));
    t.items.push_back(FontList(ids::kLegendFont, 42, 20, 66));
    t.items.push_back(CheckBox(ids::kLegend3DLook, texts::k3DLook.c_str(), 112, 21, 64));
    AddButtons(t);
    return t;
}

pm::DialogTemplate ZAxisPage()
{
    pm::DialogTemplate t = Page(kPageWidth, kPageHeight);
    // The two zeros leave out the scaling buttons, and the frame takes the shared label id. The
    // ids and texts of the Z axis otherwise go through the same layout as X and Y.
    AddAxis(t,
            {ids::kStaticLabel, ids::kZAxisRangeAuto, ids::kZAxisMin, ids::kZAxisMax, ids::kZAxisTicksAuto,
             ids::kZAxisMajor, ids::kZAxisMinor, ids::kZAxisInside, ids::kZAxisOutside, 0, 0,
             texts::kZRangeGroup.c_str(), texts::kZMin.c_str(), texts::kZMax.c_str()},
            104);
    // Takes the place of the linear and logarithmic buttons of the other axes.
    t.items.push_back(CheckBox(ids::kZAxisLog, texts::kZLog.c_str(), 8, 90, 130));
    t.items.push_back(CheckBox(ids::kZAxisColourTicks, texts::kColourTicks.c_str(), 8, 76, 80));
    t.items.push_back(CheckBox(ids::kZAxisGrid, texts::kLineGrid.c_str(), 92, 76, 80));
    t.items.push_back(Group(ids::kStaticLabel, texts::kInterpolationGroup.c_str(), 4, 40, 172, 32));
    // Built with the helper of the font lists, though this list belongs to the interpolation. A
    // change to that helper therefore affects this control too.
    t.items.push_back(FontList(ids::kZAxisInterpolation, 10, 46, 110));
    t.items.push_back(Label(ids::kStaticLabel, texts::kZDecimals.c_str(), 8, 24, 120));
    t.items.push_back(Spin(ids::kZAxisDecimals, 130, 23, 30));
    AddButtons(t);
    return t;
}

pm::DialogTemplate ZLegendPage()
{
    pm::DialogTemplate t = Page(kPageWidth, kPageHeight);
    t.items.push_back(Group(ids::kStaticLabel, texts::kZLabelGroup.c_str(), 4, 140, 172, 32));
    t.items.push_back(Entry(ids::kZLegendLabel, 10, 146, 160));
    t.items.push_back(CheckBox(ids::kZLegendShown, texts::kZLegendShown.c_str(), 8, 126, 110));
    t.items.push_back(Group(ids::kStaticLabel, texts::kPositionGroup.c_str(), 4, 90, 172, 32));
    // The order right, left, top, bottom is tied to consecutive ids from kZLegendFirstPosition;
    // reordering the texts alone would give the buttons the wrong meaning.
    const char* sides[] = {texts::kRight.c_str(), texts::kLeft.c_str(), texts::kTop.c_str(), texts::kBottom.c_str()};
    // The buttons stand side by side at x 10, 50, 90 and 130, each 40 wide, so the last ends at
    // 170 inside the frame that ends at 176.
    for (int k = 0; k < 4; ++k)
        t.items.push_back(
            Radio(ids::kZLegendFirstPosition + static_cast<ULONG>(k), sides[k], 10 + 40 * k, 98, 40, k == 0));
    // The four rows below the frame are 16 units apart (72, 56, 40 and 24), with each label 1 unit
    // above its control.
    t.items.push_back(Label(ids::kStaticLabel, texts::kBoxScale.c_str(), 8, 73, 112));
    t.items.push_back(Spin(ids::kZLegendBoxScale, 124, 72, 36));
    t.items.push_back(Label(ids::kStaticLabel, texts::kBoxOffset.c_str(), 8, 57, 114));
    t.items.push_back(Spin(ids::kZLegendBoxOffset, 124, 56, 36));
    t.items.push_back(Label(ids::kStaticLabel, texts::kLegendFont.c_str(), 8, 41, 40));
    t.items.push_back(FontList(ids::kZLegendFont, 50, 40, 70));
    t.items.push_back(Label(ids::kStaticLabel, texts::kZFontSize.c_str(), 8, 25, 60));
    t.items.push_back(Spin(ids::kZLegendFontSize, 70, 24, 32));
    AddButtons(t);
    return t;
}

std::vector<pm::MenuTemplateItem> LegendPopup()
{
    // The items appear in the menu in this order, and each carries the command id sent when it is
    // chosen.
    return {{std::string(texts::kLegendFromFile.c_str()), ids::kCmdLegendFromFile},
            {std::string(texts::kLegendDefaults.c_str()), ids::kCmdLegendDefaults}};
}

} // namespace

// The pages are built here once and stored under their ids, so they carry starting texts; current
// values are written into the controls later. A new page of the notebook needs its builder and its
// id added here.
void RegisterCoordinatePageTemplates()
{
    pm::RegisterDialogTemplate(ids::kPageXYAxes, AxesPage());
    pm::RegisterDialogTemplate(ids::kPageCoordinateDisplay, DisplayPage());
    pm::RegisterDialogTemplate(ids::kPageAxisText, AxisTextPage());
    pm::RegisterDialogTemplate(ids::kPageLegend, LegendPage());
    pm::RegisterDialogTemplate(ids::kPageZAxis, ZAxisPage());
    pm::RegisterDialogTemplate(ids::kPageZLegend, ZLegendPage());
    pm::RegisterMenu(ids::kMenuLegendPopup, LegendPopup());
}

} // namespace resources
