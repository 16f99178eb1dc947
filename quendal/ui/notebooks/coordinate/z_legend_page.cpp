// Page "~Z-Legende" (dialog 1700, three-dimensional plots): the colour bar's label, its position
// beside the plot, its box and its font.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/notebooks/coordinate/plot_kinds.h"
#include "quendal/ui/notebooks/coordinate/zlegend_values.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_kit.h"

namespace {

using namespace coordinate_pages;
using namespace page_controls;
using page_kit::Scale;
namespace texts = coordinate_texts;

constexpr LONG kLabelLimit = 99;
constexpr LONG kSmallestBox = 10;
constexpr LONG kLargestBox = 100;
constexpr LONG kLargestOffset = 100;
constexpr LONG kLargestPoints = 90;

// ZLegendRecord.POSITION.
constexpr std::int16_t kNoBar = 0;
constexpr std::int16_t kRight = 1;
constexpr std::int16_t kTop = 3;
constexpr std::int16_t kBottom = 4;

constexpr ULONG kRightRadio = ids::kZLegendFirstPosition;
constexpr ULONG kLeftRadio = ids::kZLegendFirstPosition + 1;
constexpr ULONG kTopRadio = ids::kZLegendFirstPosition + 2;
constexpr ULONG kBottomRadio = ids::kZLegendFirstPosition + 3;

constexpr page_kit::Row<ZLegendPageValues> kRows[] = {
    page_kit::Entry<&ZLegendPageValues::LABEL>(ids::kZLegendLabel, Scale::Text, kLabelLimit),
    page_kit::Spin<&ZLegendPageValues::BOX_SCALE>(ids::kZLegendBoxScale, kSmallestBox, kLargestBox, Scale::Percent),
    page_kit::Spin<&ZLegendPageValues::BOX_OFFSET>(ids::kZLegendBoxOffset, -kLargestOffset, kLargestOffset,
                                                   Scale::Percent),
    page_kit::Fonts<&ZLegendPageValues::FONT>(ids::kZLegendFont),
    page_kit::Spin<&ZLegendPageValues::FONT_SIZE>(ids::kZLegendFontSize, 0, kLargestPoints, Scale::Points),
};

struct State {
    std::int16_t shown_position = kNoBar;
    std::int16_t position_before_off = kRight;
};

State& PageState()
{
    static State state;
    return state;
}

bool IsBar(std::int16_t position) { return position >= kRight && position <= kBottom; }

// The controls of a bar that is shown; above and below are not offered beside a polar plot.
void EnableBarControls(HWND page, const PlotControl& pc, bool bar)
{
    Enable(page,
           {ids::kZLegendLabel, kRightRadio, kLeftRadio, ids::kZLegendBoxScale, ids::kZLegendBoxOffset,
            ids::kZLegendFont, ids::kZLegendFontSize},
           bar);
    Enable(page, {kTopRadio, kBottomRadio}, bar && KindOf(pc) != kPlotPolarContour);
}

void ShowPosition(HWND page, std::int16_t position)
{
    Check(page, {kRightRadio, kLeftRadio, kTopRadio, kBottomRadio}, false);
    if (IsBar(position))
        Check(page, ids::kZLegendFirstPosition + static_cast<ULONG>(position - kRight), true);
    Check(page, ids::kZLegendShown, IsBar(position));
}

void Show(HWND page, State& s)
{
    const PlotControl& pc = zlegend_values::Control();
    ZLegendPageValues& v = zlegend_values::Values();
    if (KindOf(pc) == kPlotPolarContour && (v.POSITION == kTop || v.POSITION == kBottom))
        v.POSITION = kRight;
    page_kit::ShowRows<ZLegendPageValues>(page, kRows, v);
    const bool bar = IsBar(v.POSITION);
    EnableBarControls(page, pc, bar);
    Enable(page, {ids::kCmdApplyCoordinates, ids::kCmdOkCoordinates}, bar);
    ShowPosition(page, v.POSITION);
    s.shown_position = v.POSITION;
}

void SwitchBar(HWND page, State& s)
{
    ZLegendPageValues& v = zlegend_values::Values();
    if (!IsChecked(page, ids::kZLegendShown)) {
        if (IsBar(v.POSITION))
            s.position_before_off = v.POSITION;
        v.POSITION = kNoBar;
        EnableBarControls(page, zlegend_values::Control(), false);
        return;
    }
    v.POSITION = kRight;
    ShowPosition(page, v.POSITION);
    EnableBarControls(page, zlegend_values::Control(), true);
    Enable(page, {ids::kCmdApplyCoordinates, ids::kCmdOkCoordinates}, true);
}

void Apply(HWND page, MPARAM mp1, MPARAM mp2)
{
    State& s = PageState();
    PlotControl& pc = zlegend_values::Control();
    ZLegendPageValues& v = zlegend_values::Values();
    if (v.POSITION == kNoBar && IsBar(s.shown_position) &&
        QUENDAL_ASK_YES_NO(texts::kQuestionTitle.c_str(), texts::kAskDeleteZLegend.c_str(), page) == 0) {
        v.POSITION = s.position_before_off;
        ShowPosition(page, v.POSITION);
        EnableBarControls(page, pc, true);
    }
    if (IsBar(v.POSITION))
        page_kit::ReadRows<ZLegendPageValues>(page, kRows, v);
    const int stored = zlegend_values::Store(pc);
    const bool moved = v.POSITION != s.shown_position;
    s.shown_position = v.POSITION;
    if (moved) {
        // The bar takes its room on another side: the plot moves, and is drawn again even when the
        // page is only being left.
        pc.Z_LEGEND.LayoutViewports(pc.COORDINATE_SYSTEM, KindOf(pc));
        if (page_protocol::StoresOnly(mp2))
            QUENDAL_REQUEST_DRAWING_RETRY(&pc, zlegend_values::RedrawCommand(pc, stored), page);
    }
    page_protocol::FinishApply(page, pc, page_protocol::kCoordinates, mp1, mp2,
                               zlegend_values::RedrawCommand(pc, stored));
}

void OnControl(HWND page, USHORT id, USHORT code)
{
    State& s = PageState();
    if (code != BN_CLICKED)
        return;
    ZLegendPageValues& v = zlegend_values::Values();
    if (id == ids::kZLegendShown)
        SwitchBar(page, s);
    else if (id >= kRightRadio && id <= kBottomRadio)
        v.POSITION = static_cast<std::int16_t>(id - kRightRadio + kRight);
}

void ShowPage(HWND page, MPARAM)
{
    zlegend_values::Load(zlegend_values::Control());
    Show(page, PageState());
}

constexpr page_kit::PageHandlers kHandlers{
    page_protocol::kCoordinates, zlegend_values::KeepControl, ShowPage, Apply, OnControl, nullptr};

} // namespace

MRESULT ZLegendPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
