// Page "~Text" (dialog 900): axis labels, title, axis numbers with their fonts and sizes, the
// decimals of the axis numbers and the parameter file's name on the page.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/notebooks/coordinate/plot_kinds.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/resources/page_templates.h"

namespace {

using namespace coordinate_pages;
using namespace page_controls;
using page_kit::Scale;
namespace texts = coordinate_texts;

// One table of rows describes the page: the dialog template is built from it, and the page record
// shows and stores the coordinate system's fields through it. PageProcedure routes messages to the
// handlers below: Keep takes the control block, ShowPage fills the controls and adapts them to the
// plot kind, and Apply stores them and picks how much to redraw. They share the single record
// behind Record(), so Keep must have succeeded before the others use its control block.
constexpr LONG kLabelLimit = 99;
constexpr LONG kLargestSize = 24;
constexpr LONG kMostDecimals = 10;

using R = CoordinateSystemRecord;
using kit = page_kit::Rows<R>;

// Each box is x, y, width, height, with y counted from the bottom of the page, so the first rows
// stand at the top. The axis and decimals labels have ids of their own because ShowForKind changes
// their text or state; labels that stay as they are share kStaticLabel.
constexpr page_kit::Row<R> kRows[] = {
    kit::Label(texts::kXLabel, {8, 161, 18, 10}, ids::kAxesXGroup),
    kit::Entry<&R::X_LABEL>(ids::kTextXLabel, {28, 160, 146, 12}, Scale::Text, kLabelLimit).Group(),
    kit::Label(texts::kYLabel, {8, 147, 18, 10}, ids::kAxesYGroup),
    kit::Entry<&R::Y_LABEL>(ids::kTextYLabel, {28, 146, 146, 12}, Scale::Text, kLabelLimit).Group(),
    kit::Label(texts::kFontSize, {8, 133, 44, 10}, ids::kStaticLabel),
    kit::Spin<&R::LABEL_FONT_SIZE>(ids::kTextLabelSize, {52, 132, 30, 13}, 0, kLargestSize, Scale::Points).Group(),
    kit::Label(texts::kFont, {88, 133, 20, 10}, ids::kStaticLabel),
    kit::Fonts<&R::LABEL_FONT>(ids::kTextLabelFont, {108, 132, 66, 13}).Group(),

    kit::GroupBox(texts::kTitleGroup, {4, 88, 172, 40}, ids::kStaticLabel),
    kit::Entry<&R::TITLE>(ids::kTextTitle, {10, 106, 160, 12}, Scale::Text, kLabelLimit).Group(),
    kit::Label(texts::kFontSizeAbove, {10, 93, 74, 10}, ids::kStaticLabel),
    kit::Label(texts::kFont, {88, 93, 20, 10}, ids::kStaticLabel),
    kit::Fonts<&R::TITLE_FONT>(ids::kTextTitleFont, {108, 92, 64, 13}).Group(),

    kit::GroupBox(texts::kNumbersGroup, {4, 33, 172, 53}, ids::kStaticLabel),
    kit::Label(texts::kFontSize, {10, 64, 42, 10}, ids::kStaticLabel),
    kit::Spin<&R::NUMBERS_FONT_SIZE>(ids::kTextNumbersSize, {52, 63, 30, 13}, 0, kLargestSize, Scale::Points).Group(),
    kit::Label(texts::kFont, {88, 64, 20, 10}, ids::kStaticLabel),
    kit::Fonts<&R::NUMBERS_FONT>(ids::kTextNumbersFont, {108, 63, 64, 13}).Group(),
    kit::Label(texts::kXDecimals, {10, 51, 124, 10}, ids::kTextXDecimalsLabel),
    kit::Spin<&R::X_DECIMALS>(ids::kTextXDecimals, {136, 50, 30, 13}, 0, kMostDecimals).Group(),
    kit::Label(texts::kYDecimals, {10, 38, 124, 10}, ids::kTextYDecimalsLabel),
    kit::Spin<&R::Y_DECIMALS>(ids::kTextYDecimals, {136, 37, 30, 13}, 0, kMostDecimals).Group(),

    kit::CheckBox<&R::SHOW_FILE_NAME>(ids::kTextShowFileName, texts::kShowFileName, {8, 21, 140, 10}).Group(),
    kit::Apply(ids::kCmdApplyCoordinates, {6, 4, 56, 14}),
    kit::Ok(ids::kCmdOkCoordinates, {68, 4, 56, 14}),
};
static_assert(page_kit::IdsAreUnique<R>(kRows));
// These two checks tie the rows to TextPageFields, so that the table and the field list are
// changed together.
static_assert(page_kit::BindsOnly<TextPageFields>(kRows));
static_assert(page_kit::Covers<TextPageFields, record_fields::Members<>>(kRows));

// Reading and writing name the same field list, so the page exchanges the same part of the record
// in both directions.
constexpr page_kit::PageTable<CoordinateSystemRecord> kTable{
    kRows,
    [](PlotControl& pc, CoordinateSystemRecord& v) { pc.COORDINATE_SYSTEM.GetPage<TextPageFields>(v); },
    [](PlotControl& pc, const CoordinateSystemRecord& v) { return pc.COORDINATE_SYSTEM.SetPage<TextPageFields>(v); },
};

// Built at the first call and kept until the program ends, so the values and the control block
// outlive a single message.
page_kit::PageRecord<CoordinateSystemRecord>& Record()
{
    static page_kit::PageRecord<CoordinateSystemRecord> record(kTable);
    return record;
}

// Polar plots label phi and R and show no file name and no y decimals.
void ShowForKind(HWND page, const PlotControl& pc)
{
    // The captions are set for both kinds, since the plot kind may differ from the last time the
    // page was shown. X_DECIMALS serves R in a polar plot, so its field stays enabled while the y
    // decimals are switched off.
    const bool polar = IsPolarPlotKind(pc);
    SetText(page, ids::kAxesXGroup, polar ? texts::kPhiLabel.c_str() : texts::kXLabel.c_str());
    SetText(page, ids::kAxesYGroup, polar ? texts::kRLabel.c_str() : texts::kYLabel.c_str());
    SetText(page, ids::kTextXDecimalsLabel, polar ? texts::kRDecimals.c_str() : texts::kXDecimals.c_str());
    Enable(page, {ids::kTextShowFileName, ids::kTextYDecimals, ids::kTextYDecimalsLabel}, !polar);
}

void Apply(HWND page, MPARAM mp1, MPARAM mp2)
{
    page_kit::PageRecord<CoordinateSystemRecord>& record = Record();
    PlotControl& pc = record.Control();
    // Storing comes first: the legend's font below is taken from the values just read from the
    // page.
    record.Store(page);
    if (IsContour(pc)) {
        // Labels that come or go move the plot beside the colour bar.
        if (pc.PARAMETERS_CHANGED != 0)
            pc.Z_LEGEND.LayoutViewports(pc.COORDINATE_SYSTEM, KindOf(pc));
        // The colour bar's numbers follow the font of the axis numbers at every Apply, changed or
        // not.
        pc.Z_LEGEND.record.NUMBERS_FONT = record.values().NUMBERS_FONT;
    }
    // Pending new data outranks the plot kind: a contour with DATA_CHANGED set gets
    // kCommandReloadData, not just its annotations redrawn.
    std::int16_t command = IsContour(pc) ? kCommandRedrawAnnotations : kCommandRedraw;
    if (pc.DATA_CHANGED != 0)
        command = kCommandReloadData;
    page_protocol::FinishApply(page, pc, page_protocol::kCoordinates, mp1, mp2, command);
}

// False when no control block came with the message; ShowPage and Apply dereference it without a
// check of their own.
bool Keep(MPARAM init_parameter)
{
    Record().Keep(init_parameter);
    return Record().HasControl();
}

void ShowPage(HWND page, MPARAM)
{
    Record().Refresh(page);
    ShowForKind(page, Record().Control());
}

// A click on the file name box applies the page at once. The command is posted, not sent, so the
// box's notification returns before Apply runs.
void OnControl(HWND page, USHORT id, USHORT code)
{
    if (id == ids::kTextShowFileName && code == BN_CLICKED)
        WinPostMsg(page, WM_COMMAND, MPFROMSHORT(ids::kCmdApplyCoordinates), 0);
}

// Filled by position, so the order must match PageHandlers; the closing nullptr means the page has
// no command handler of its own.
constexpr page_kit::PageHandlers kHandlers{page_protocol::kCoordinates, Keep, ShowPage, Apply, OnControl, nullptr};

} // namespace

pm::DialogTemplate AxisTextPageTemplate()
{
    // Uses the same rows that bind the fields, so a control's id and its field are set in one
    // place.
    return page_kit::TemplateOf<R>(kRows, resources::kCoordinatePageWidth, resources::kCoordinatePageHeight);
}

MRESULT AxisTextPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
