// Page "~Text" (dialog 900): axis labels, title, axis numbers with their fonts and sizes, the
// decimals of the axis numbers and the parameter file's name on the page.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/notebooks/coordinate/plot_kinds.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_kit.h"

namespace {

using namespace coordinate_pages;
using namespace page_controls;
using page_kit::Scale;
namespace texts = coordinate_texts;

constexpr LONG kLabelLimit = 99;
constexpr LONG kLargestSize = 24;
constexpr LONG kMostDecimals = 10;

constexpr page_kit::Row<CoordinateSystemRecord> kRows[] = {
    page_kit::Entry<&CoordinateSystemRecord::X_LABEL>(ids::kTextXLabel, Scale::Text, kLabelLimit),
    page_kit::Entry<&CoordinateSystemRecord::Y_LABEL>(ids::kTextYLabel, Scale::Text, kLabelLimit),
    page_kit::Entry<&CoordinateSystemRecord::TITLE>(ids::kTextTitle, Scale::Text, kLabelLimit),
    page_kit::Spin<&CoordinateSystemRecord::LABEL_FONT_SIZE>(ids::kTextLabelSize, 0, kLargestSize, Scale::Points),
    page_kit::Spin<&CoordinateSystemRecord::NUMBERS_FONT_SIZE>(ids::kTextNumbersSize, 0, kLargestSize, Scale::Points),
    page_kit::Fonts<&CoordinateSystemRecord::LABEL_FONT>(ids::kTextLabelFont),
    page_kit::Fonts<&CoordinateSystemRecord::TITLE_FONT>(ids::kTextTitleFont),
    page_kit::Fonts<&CoordinateSystemRecord::NUMBERS_FONT>(ids::kTextNumbersFont),
    page_kit::Spin<&CoordinateSystemRecord::X_DECIMALS>(ids::kTextXDecimals, 0, kMostDecimals),
    page_kit::Spin<&CoordinateSystemRecord::Y_DECIMALS>(ids::kTextYDecimals, 0, kMostDecimals),
    page_kit::CheckBox<&CoordinateSystemRecord::SHOW_FILE_NAME>(ids::kTextShowFileName),
};
constexpr page_kit::PageTable<CoordinateSystemRecord> kTable{
    kRows,
    [](PlotControl& pc, CoordinateSystemRecord& v) { pc.COORDINATE_SYSTEM.GetPage<TextPageFields>(v); },
    [](PlotControl& pc, const CoordinateSystemRecord& v) { return pc.COORDINATE_SYSTEM.SetPage<TextPageFields>(v); },
};

page_kit::PageRecord<CoordinateSystemRecord>& Record()
{
    static page_kit::PageRecord<CoordinateSystemRecord> record(kTable);
    return record;
}

// Polar plots label phi and R and show no file name and no y decimals.
void ShowForKind(HWND page, const PlotControl& pc)
{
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
    record.Store(page);
    if (IsContour(pc)) {
        // Labels that come or go move the plot beside the colour bar.
        if (pc.PARAMETERS_CHANGED != 0)
            pc.Z_LEGEND.LayoutViewports(pc.COORDINATE_SYSTEM, KindOf(pc));
        pc.Z_LEGEND.record.NUMBERS_FONT = record.values().NUMBERS_FONT;
    }
    std::int16_t command = IsContour(pc) ? kCommandRedrawAnnotations : kCommandRedraw;
    if (pc.DATA_CHANGED != 0)
        command = kCommandReloadData;
    page_protocol::FinishApply(page, pc, page_protocol::kCoordinates, mp1, mp2, command);
}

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

void OnControl(HWND page, USHORT id, USHORT code)
{
    if (id == ids::kTextShowFileName && code == BN_CLICKED)
        WinPostMsg(page, WM_COMMAND, MPFROMSHORT(ids::kCmdApplyCoordinates), 0);
}

constexpr page_kit::PageHandlers kHandlers{page_protocol::kCoordinates, Keep, ShowPage, Apply, OnControl, nullptr};

} // namespace

MRESULT AxisTextPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
