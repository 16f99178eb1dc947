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
#include "quendal/ui/resources/page_templates.h"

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
// The four sides run from 1 to 4 without a gap. Left, the 2, has no constant of its own because
// the code reaches it only through its radio button.
constexpr std::int16_t kRight = 1;
constexpr std::int16_t kTop = 3;
constexpr std::int16_t kBottom = 4;

// These four ids must stay consecutive and in the order of POSITION, because ShowPosition and
// OnControl convert between id and position by adding and subtracting.
constexpr ULONG kRightRadio = ids::kZLegendFirstPosition;
constexpr ULONG kLeftRadio = ids::kZLegendFirstPosition + 1;
constexpr ULONG kTopRadio = ids::kZLegendFirstPosition + 2;
constexpr ULONG kBottomRadio = ids::kZLegendFirstPosition + 3;

using V = ZLegendPageValues;
using kit = page_kit::Rows<V>;

// The position radios and the switch are the page's: they show and set POSITION together.
constexpr page_kit::Row<V> kRows[] = {
    kit::GroupBox(texts::kZLabelGroup, {4, 140, 172, 32}, ids::kStaticLabel),
    kit::Entry<&V::LABEL>(ids::kZLegendLabel, {10, 146, 160, 12}, Scale::Text, kLabelLimit).Group(),
    kit::OwnCheckBox(ids::kZLegendShown, texts::kZLegendShown, {8, 126, 110, 10}).Group(),
    kit::GroupBox(texts::kPositionGroup, {4, 90, 172, 32}, ids::kStaticLabel),
    kit::OwnRadio(kRightRadio, texts::kRight, {10, 98, 40, 10}).Group(),
    kit::OwnRadio(kLeftRadio, texts::kLeft, {50, 98, 40, 10}),
    kit::OwnRadio(kTopRadio, texts::kTop, {90, 98, 40, 10}),
    kit::OwnRadio(kBottomRadio, texts::kBottom, {130, 98, 40, 10}),
    kit::Label(texts::kBoxScale, {8, 73, 112, 10}, ids::kStaticLabel),
    kit::Spin<&V::BOX_SCALE>(ids::kZLegendBoxScale, {124, 72, 36, 13}, kSmallestBox, kLargestBox, Scale::Percent)
        .Group(),
    kit::Label(texts::kBoxOffset, {8, 57, 114, 10}, ids::kStaticLabel),
    kit::Spin<&V::BOX_OFFSET>(ids::kZLegendBoxOffset, {124, 56, 36, 13}, -kLargestOffset, kLargestOffset,
                              Scale::Percent)
        .Group(),
    kit::Label(texts::kLegendFont, {8, 41, 40, 10}, ids::kStaticLabel),
    kit::Fonts<&V::FONT>(ids::kZLegendFont, {50, 40, 70, 13}).Group(),
    kit::Label(texts::kZFontSize, {8, 25, 60, 10}, ids::kStaticLabel),
    kit::Spin<&V::FONT_SIZE>(ids::kZLegendFontSize, {70, 24, 32, 13}, 0, kLargestPoints, Scale::Points).Group(),
    kit::Apply(ids::kCmdApplyCoordinates, {6, 4, 56, 14}),
    kit::Ok(ids::kCmdOkCoordinates, {68, 4, 56, 14}),
};
static_assert(page_kit::IdsAreUnique<V>(kRows));

struct State {
    // The position at the last showing or applying of the page; Apply compares with it to
    // recognise a removed or moved bar.
    std::int16_t shown_position = kNoBar;
    // The side the bar had when the switch was turned off, put back when the user declines the
    // deletion.
    std::int16_t position_before_off = kRight;
};

State& PageState()
{
    static State state;
    return state;
}

// True for 1 to 4; 0 and values outside the range count as no bar.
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
    // All four are cleared first, so that position 0 leaves no radio button checked.
    Check(page, {kRightRadio, kLeftRadio, kTopRadio, kBottomRadio}, false);
    // The first radio button stands for position 1, hence the subtraction: 3 (top) checks the
    // first id plus 2.
    if (IsBar(position))
        Check(page, ids::kZLegendFirstPosition + static_cast<ULONG>(position - kRight), true);
    Check(page, ids::kZLegendShown, IsBar(position));
}

void Show(HWND page, State& s)
{
    const PlotControl& pc = zlegend_values::Control();
    ZLegendPageValues& v = zlegend_values::Values();
    // A top or bottom position becomes right in the shared values before anything is shown; the
    // legend itself changes only when they are stored.
    if (KindOf(pc) == kPlotPolarContour && (v.POSITION == kTop || v.POSITION == kBottom))
        v.POSITION = kRight;
    page_kit::ShowRows<ZLegendPageValues>(page, kRows, v);
    const bool bar = IsBar(v.POSITION);
    EnableBarControls(page, pc, bar);
    // Without a bar there is nothing to apply. Switching the bar on enables both buttons again,
    // and switching it off leaves them enabled so that the removal can be applied.
    Enable(page, {ids::kCmdApplyCoordinates, ids::kCmdOkCoordinates}, bar);
    ShowPosition(page, v.POSITION);
    s.shown_position = v.POSITION;
}

// Follows the switch in the shared values only; the question about deleting and the storing wait
// for Apply.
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
    // A bar switched on starts at the right, a side also offered beside a polar plot, whatever
    // side it had before.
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
    // The question comes only when a bar that was shown would go; a bar switched on and off again
    // without applying is dropped silently. The answer 0 means no and brings the bar back.
    if (v.POSITION == kNoBar && IsBar(s.shown_position) &&
        QUENDAL_ASK_YES_NO(texts::kQuestionTitle.c_str(), texts::kAskDeleteZLegend.c_str(), page) == 0) {
        v.POSITION = s.position_before_off;
        ShowPosition(page, v.POSITION);
        EnableBarControls(page, pc, true);
    }
    // Without a bar the controls are not read, so label, box and font keep their last values in
    // the shared copy.
    if (IsBar(v.POSITION))
        page_kit::ReadRows<ZLegendPageValues>(page, kRows, v);
    // Storing comes before the layout below, which works on the legend in the control block and
    // needs the new position there.
    const int stored = zlegend_values::Store(pc);
    // Taken before shown_position is overwritten, otherwise no move would be found. From 1 to 3
    // counts as a move, and so does 0 to 1.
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

// A click on a radio button only changes the shared POSITION: the first id plus 3 gives 4, bottom.
// The plot waits for Apply.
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
    // Reads the legend anew at each showing, so changes in the shared values that were not stored
    // are lost.
    zlegend_values::Load(zlegend_values::Control());
    Show(page, PageState());
}

constexpr page_kit::PageHandlers kHandlers{
    page_protocol::kCoordinates, zlegend_values::KeepControl, ShowPage, Apply, OnControl, nullptr};

} // namespace

pm::DialogTemplate ZLegendPageTemplate()
{
    return page_kit::TemplateOf<V>(kRows, resources::kCoordinatePageWidth, resources::kCoordinatePageHeight);
}

MRESULT ZLegendPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
