// Page "Vektor n" (dialog 3000): an arrow of the plot with its heads, line width and colour; its
// Apply places a new vector with two clicks in the graph window, or moves one with a click.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/notebooks/annotations/annotation_pages.h"
#include "quendal/ui/notebooks/annotations/annotation_pairs.h"
#include "quendal/ui/resources/annotation_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_kit.h"

namespace {

using namespace page_controls;
namespace texts = annotation_texts;

constexpr LONG kThinnest = 3;
constexpr LONG kThickest = 20;

// How the next Apply of the user places the vector.
enum class Placement : std::int16_t { None = 0, New = 1, Move = 2 };

using kit = page_kit::Rows<VectorPage>;

constexpr ULONG kFirstHead = ids::kVectorPageFirstHead;

// Whether the vector is shown, placed again or moved: the page's.
constexpr page_kit::Row<VectorPage> kRows[] = {
    kit::GroupBox(texts::kVectorGroup, {4, 20, 172, 134}, ids::kStaticLabel),
    kit::OwnCheckBox(ids::kVectorPageShow, texts::kShowVector, {10, 132, 110, 10}).Group(),
    kit::Radio<&VectorPage::HEAD>(kFirstHead, 0, texts::kNoHead, {10, 114, 130, 10}).Group(),
    kit::Radio<&VectorPage::HEAD>(kFirstHead + 1, 1, texts::kOneHead, {10, 102, 130, 10}),
    kit::Radio<&VectorPage::HEAD>(kFirstHead + 2, 2, texts::kTwoHeads, {10, 90, 130, 10}),
    kit::Label(texts::kLineWidth, {10, 73, 44, 10}, ids::kVectorPageWidthLabel),
    kit::Spin<&VectorPage::LINE_WIDTH>(ids::kVectorPageWidth, {56, 72, 30, 13}, kThinnest, kThickest).Group(),
    kit::Button(ids::kCmdVectorPageColour, texts::kColour, {10, 54, 40, 14}).Group(),
    kit::Swatch<&VectorPage::COLOUR>(ids::kVectorPageColourSwatch, {54, 56, 24, 10}),
    kit::OwnCheckBox(ids::kVectorPagePlace, texts::kPlaceAgain, {10, 38, 100, 10}).Group(),
    kit::OwnCheckBox(ids::kVectorPageMove, texts::kMove, {10, 26, 100, 10}).Group(),
    kit::Apply(ids::kCmdApplyAnnotations, {6, 3, 50, 14}),
    kit::Ok(ids::kCmdOkAnnotations, {60, 3, 44, 14}).Group(),
    kit::Button(ids::kCmdAddAnnotationPair, texts::kAdd, {108, 3, 66, 14}).Group(),
};
static_assert(page_kit::IdsAreUnique<VectorPage>(kRows));

constexpr page_kit::PageTable<VectorPage> kTable{
    kRows,
    [](PlotControl& pc, VectorPage& v) { pc.VECTORS[annotation_pairs::PairOf(pc)].GetPage(v); },
    // The page's own Apply stores with the placement mode; this serves the kit's reading only.
    [](PlotControl&, const VectorPage&) { return 0; },
};

struct State {
    page_kit::PageRecord<VectorPage> record{kTable};
    StyleRequest colour;
    bool show = false; // "Vektor darstellen" as ticked
    Placement placement = Placement::None;
};

State& PageState()
{
    static State state;
    return state;
}

void EnableStyle(HWND page, bool show)
{
    Enable(page,
           {ids::kVectorPageWidth, ids::kVectorPageWidthLabel, ids::kCmdVectorPageColour, ids::kVectorPageFirstHead,
            ids::kVectorPageFirstHead + 1, ids::kVectorPageFirstHead + 2},
           show);
}

// "neu positionieren" and "verschieben": at most one of them is ticked.
void ShowPlacement(HWND page, const State& s)
{
    Check(page, ids::kVectorPagePlace, s.placement == Placement::New);
    Check(page, ids::kVectorPageMove, s.placement == Placement::Move);
}

void ClearPlacement(HWND page, State& s, bool enable)
{
    s.placement = Placement::None;
    Enable(page, {ids::kVectorPagePlace, ids::kVectorPageMove}, enable);
    ShowPlacement(page, s);
}

void Refresh(HWND page, State& s)
{
    s.record.Refresh(page);
    s.show = s.record.values().SHOW != 0;
    Check(page, ids::kVectorPageShow, s.show);
    EnableStyle(page, s.show);
    ClearPlacement(page, s, s.show);
    // A vector that is not shown would be placed anew when it is switched on.
    Check(page, ids::kVectorPagePlace, !s.show);
}

void SwitchShown(HWND page, State& s)
{
    const PlotControl& pc = s.record.Control();
    s.show = IsChecked(page, ids::kVectorPageShow);
    EnableStyle(page, s.show);
    if (!s.show || pc.VECTORS[annotation_pairs::PairOf(pc)].record.SHOW != 0) {
        ClearPlacement(page, s, s.show);
        return;
    }
    // A vector that has no place yet gets one with the mouse.
    s.placement = Placement::New;
    Enable(page, {ids::kVectorPagePlace, ids::kVectorPageMove}, false);
    ShowPlacement(page, s);
}

void TogglePlacement(HWND page, State& s, Placement clicked)
{
    s.placement = s.placement == clicked ? Placement::None : clicked;
    ShowPlacement(page, s);
}

void Apply(HWND page, MPARAM mp1, MPARAM mp2)
{
    State& s = PageState();
    PlotControl& pc = s.record.Control();
    VectorPage& v = s.record.values();
    const int pair = annotation_pairs::PairOf(pc);
    const page_protocol::ApplyFrom from = page_protocol::SourceOf(mp2);
    s.record.Read(page);
    if (from == page_protocol::ApplyFrom::PageLeft)
        s.placement = Placement::None;
    // Only the user's Apply starts a placement, and a vector is shown only once it has its place:
    // a vector marked for placement while nothing waits for the mouse would hold up a later
    // drawing, and one switched on without a place would be drawn nowhere.
    const bool user = from == page_protocol::ApplyFrom::User;
    if (from != page_protocol::ApplyFrom::PageLeft && (user || s.placement == Placement::None))
        v.SHOW = s.show ? 1 : 0;
    const Placement placement = user ? s.placement : Placement::None;
    page_kit::NoteChange(pc, pc.VECTORS[pair].SetPage(static_cast<int>(placement), v));
    if (!user) {
        if (from == page_protocol::ApplyFrom::PageLeft)
            CloseStyleDialog(s.colour);
        if (pc.UI_STATE == kUiPlacingLegend)
            ClearPlacement(page, s, true);
        return;
    }
    annotation_pairs::CountPair(pc, pair);
    if (placement != Placement::None) {
        ClearPlacement(page, s, true);
        annotation_pairs::ArmPlacement(pc, s.colour,
                                       placement == Placement::New ? kUiPlacingNewVector : kUiMovingVector);
    }
    page_protocol::FinishApply(page, pc, page_protocol::kAnnotations, mp1, mp2, kCommandRedrawAnnotations);
}

void OnControl(HWND page, USHORT id, USHORT code)
{
    State& s = PageState();
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case ids::kVectorPageShow: SwitchShown(page, s); return;
    case ids::kVectorPagePlace: TogglePlacement(page, s, Placement::New); return;
    case ids::kVectorPageMove: TogglePlacement(page, s, Placement::Move); return;
    default: return;
    }
}

void OnCommand(HWND page, USHORT id)
{
    State& s = PageState();
    switch (id) {
    case ids::kCmdAddAnnotationPair: annotation_pairs::AddAnnotationPair(page, s.record.Control()); return;
    case ids::kCmdVectorPageColour:
        OpenStyleDialog(StyleDialog::Colour, page, s.colour, &s.record.values().COLOUR, ids::kVectorPageColourSwatch,
                        ids::kCmdApplyAnnotations, texts::kVectorColourTitle.c_str());
        return;
    default: return;
    }
}

bool Keep(MPARAM init_parameter)
{
    State& s = PageState();
    s.record.Keep(init_parameter);
    s.colour.open = 0;
    return s.record.HasControl();
}

void ShowPage(HWND page, MPARAM) { Refresh(page, PageState()); }

constexpr page_kit::PageHandlers kHandlers{page_protocol::kAnnotations, Keep, ShowPage, Apply, OnControl, OnCommand};

} // namespace

pm::DialogTemplate VectorPageTemplate()
{
    return page_kit::TemplateOf<VectorPage>(kRows, annotation_pages::kPageWidth, annotation_pages::kPageHeight);
}

MRESULT VectorPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
