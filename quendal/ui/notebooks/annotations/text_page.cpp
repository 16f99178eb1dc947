// Page "Text n" (dialog 2900): a free text of the plot with its font, size, angle, line spacing,
// colour and box; its Apply places the text with the mouse when it is new or "neu positionieren"
// is ticked.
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
using page_kit::Scale;
namespace texts = annotation_texts;

// Moves one text's values between the model and the dialog through a single static record,
// whichever text page is in front. Showing a page loads the record from the current pair; Apply
// reads the controls back into it and stores it with a placement flag. The tick for placing again
// lives beside the record in the shared state, so each refresh sets it anew. The colour dialog is
// given pointers to the record's colour fields and the id of the Apply command.
constexpr LONG kTextLimit = 499;
constexpr LONG kLargestSize = 24;
constexpr LONG kSteepestAngle = 90;
constexpr LONG kLowestPercent = 10;
constexpr LONG kHighestPercent = 200;

using kit = page_kit::Rows<TextPage>;

// A row that names a TextPage member ties its control to that field. Labels, buttons and the
// placement box name none, so their behaviour is handled by the functions below.
constexpr page_kit::Row<TextPage> kRows[] = {
    kit::GroupBox(texts::kTextGroup, {4, 80, 172, 74}, ids::kStaticLabel),
    kit::Entry<&TextPage::TEXT>(ids::kTextPageText, {10, 127, 160, 12}, Scale::Text, kTextLimit).Group(),
    kit::Label(texts::kFont, {10, 113, 20, 10}, ids::kStaticLabel),
    kit::Fonts<&TextPage::FONT>(ids::kTextPageFont, {30, 112, 64, 13}).Group(),
    kit::Label(texts::kFontSize, {98, 113, 42, 10}, ids::kStaticLabel),
    kit::Spin<&TextPage::FONT_SIZE>(ids::kTextPageSize, {140, 112, 30, 13}, 0, kLargestSize, Scale::Points).Group(),
    kit::Label(texts::kAngle, {10, 98, 28, 10}, ids::kStaticLabel),
    kit::Spin<&TextPage::ANGLE>(ids::kTextPageAngle, {38, 97, 32, 13}, -kSteepestAngle, kSteepestAngle, Scale::Ceiling)
        .Group(),
    kit::Label(texts::kLineSpacing, {80, 98, 56, 10}, ids::kStaticLabel),
    kit::Spin<&TextPage::LINE_SPACING>(ids::kTextPageLineSpacing, {138, 97, 32, 13}, kLowestPercent, kHighestPercent,
                                       Scale::Percent)
        .Group(),
    kit::Button(ids::kCmdTextPageColour, texts::kColour, {10, 82, 40, 14}).Group(),
    kit::Swatch<&TextPage::TEXT_COLOUR>(ids::kTextPageColourSwatch, {54, 84, 24, 10}),

    kit::GroupBox(texts::kBoxGroup, {4, 30, 172, 48}, ids::kStaticLabel),
    kit::CheckBox<&TextPage::BOX>(ids::kTextPageBox, texts::kShowBox, {10, 59, 76, 10}).Group(),
    kit::CheckBox<&TextPage::BOX_FILL>(ids::kTextPageBoxFill, texts::kFillBox, {92, 59, 76, 10}).Group(),
    kit::CheckBox<&TextPage::FRAME_IN_FOREGROUND>(ids::kTextPageFrame, texts::kFrameInForeground, {10, 47, 140, 10})
        .Group(),
    kit::Label(texts::kBoxLength, {10, 34, 36, 10}, ids::kTextPageBoxLengthLabel),
    kit::Spin<&TextPage::BOX_LENGTH>(ids::kTextPageBoxLength, {46, 33, 32, 13}, kLowestPercent, kHighestPercent,
                                     Scale::Percent)
        .Group(),
    kit::Button(ids::kCmdTextPageBoxColour, texts::kColour, {92, 32, 40, 14}).Group(),
    kit::Swatch<&TextPage::BOX_COLOUR>(ids::kTextPageBoxSwatch, {136, 34, 24, 10}),

    // Whether the Apply places the text again: the page's.
    kit::OwnCheckBox(ids::kTextPagePlace, texts::kPlaceAgain, {8, 19, 100, 10}).Group(),
    kit::Apply(ids::kCmdApplyAnnotations, {6, 3, 50, 14}),
    kit::Ok(ids::kCmdOkAnnotations, {60, 3, 44, 14}).Group(),
    kit::Button(ids::kCmdAddAnnotationPair, texts::kAdd, {108, 3, 66, 14}).Group(),
};
// Controls are found by id, so two fields under one id would mix up their values; the repeated
// kStaticLabel has to pass this check.
static_assert(page_kit::IdsAreUnique<TextPage>(kRows));

// The pair is looked up at each reading, so one table serves every text page.
constexpr page_kit::PageTable<TextPage> kTable{
    kRows,
    [](PlotControl& pc, TextPage& v) { pc.TEXTS[annotation_pairs::PairOf(pc)].GetPage(v); },
    // The page's own Apply stores with the placement flag; this serves the kit's reading only.
    [](PlotControl&, const TextPage&) { return 0; },
};

// One instance serves all text pages, so it describes the page last refreshed and must not be
// taken for another pair's values.
struct State {
    page_kit::PageRecord<TextPage> record{kTable};
    StyleRequest colour;
    bool place = false; // the next Apply of the user places the text with the mouse
};

State& PageState()
{
    static State state;
    return state;
}

// The box's own check box is left out of the list, so it can still be ticked while the rest is
// disabled.
void EnableBox(HWND page, bool box)
{
    Enable(page,
           {ids::kTextPageFrame, ids::kTextPageBoxFill, ids::kTextPageBoxSwatch, ids::kCmdTextPageBoxColour,
            ids::kTextPageBoxLength, ids::kTextPageBoxLengthLabel},
           box);
}

// "neu positionieren": a text that was never drawn is always placed.
void ShowPlacement(HWND page, State& s, bool active)
{
    Enable(page, {ids::kTextPagePlace}, active);
    Check(page, ids::kTextPagePlace, s.place);
}

void Refresh(HWND page, State& s)
{
    const PlotControl& pc = s.record.Control();
    s.record.Refresh(page);
    EnableBox(page, s.record.values().BOX != 0);
    const bool active = pc.TEXTS[annotation_pairs::PairOf(pc)].ACTIVE != 0;
    // A text not yet drawn shows the placement box ticked and disabled; one already in the plot
    // shows it free and unticked.
    s.place = !active;
    ShowPlacement(page, s, active);
}

void ClearPlacement(HWND page, State& s)
{
    s.place = false;
    ShowPlacement(page, s, true);
}

void Apply(HWND page, MPARAM mp1, MPARAM mp2)
{
    State& s = PageState();
    PlotControl& pc = s.record.Control();
    TextPage& v = s.record.values();
    const int pair = annotation_pairs::PairOf(pc);
    const page_protocol::ApplyFrom from = page_protocol::SourceOf(mp2);
    // Read comes before the tests below, which look at the text as typed, not as last stored.
    s.record.Read(page);
    if (from == page_protocol::ApplyFrom::PageLeft)
        s.place = false;
    // An emptied text has nothing to place, so a tick left from before is dropped.
    if (v.TEXT[0] == '\0')
        ClearPlacement(page, s);
    // Only the user's Apply starts a placement: a text marked for placement while nothing waits
    // for the mouse would hold up a later drawing. A text that has no place yet (it was never
    // drawn, or was emptied before) is placed whatever the box says, or it would never show.
    const bool unplaced = pc.TEXTS[pair].ACTIVE == 0 && v.TEXT[0] != '\0';
    // Typing "A" into a new pair leads to a placement on the user's Apply with the box in either
    // state; when the page is merely left, the same text is stored with flag 0.
    const bool place = (s.place || unplaced) && from == page_protocol::ApplyFrom::User;
    page_kit::NoteChange(pc, pc.TEXTS[pair].SetPage(place ? 1 : 0, v));
    // The other sources end here with the values stored: no pair is counted and no redraw is asked
    // for.
    if (from != page_protocol::ApplyFrom::User) {
        if (from == page_protocol::ApplyFrom::PageLeft)
            CloseStyleDialog(s.colour);
        if (pc.UI_STATE == kUiPlacingLegend)
            ClearPlacement(page, s);
        return;
    }
    annotation_pairs::CountPair(pc, pair);
    // The local flag already holds the decision, so the box can be reset first. The waiting state
    // must be set before FinishApply asks for the redraw.
    if (place) {
        ClearPlacement(page, s);
        annotation_pairs::ArmPlacement(pc, s.colour, kUiPlacingText);
    }
    page_protocol::FinishApply(page, pc, page_protocol::kAnnotations, mp1, mp2, kCommandRedrawAnnotations);
}

void OpenColourDialog(HWND page, State& s, bool text)
{
    // The dialog gets the address of a field in the static record, which stays valid after this
    // call returns.
    TextPage& v = s.record.values();
    OpenStyleDialog(StyleDialog::Colour, page, s.colour, text ? &v.TEXT_COLOUR : &v.BOX_COLOUR,
                    text ? ids::kTextPageColourSwatch : ids::kTextPageBoxSwatch, ids::kCmdApplyAnnotations,
                    text ? texts::kTextColourTitle.c_str() : texts::kBoxColourTitle.c_str());
}

void OnControl(HWND page, USHORT id, USHORT code)
{
    State& s = PageState();
    if (code != BN_CLICKED)
        return;
    // The placement tick has no field in the record, so it is taken at the click; the box's tick
    // only switches its style controls here and is stored by the Apply.
    if (id == ids::kTextPageBox)
        EnableBox(page, IsChecked(page, id));
    else if (id == ids::kTextPagePlace)
        s.place = IsChecked(page, id);
}

void OnCommand(HWND page, USHORT id)
{
    State& s = PageState();
    switch (id) {
    case ids::kCmdAddAnnotationPair: annotation_pairs::AddAnnotationPair(page, s.record.Control()); return;
    case ids::kCmdTextPageColour: OpenColourDialog(page, s, true); return;
    case ids::kCmdTextPageBoxColour: OpenColourDialog(page, s, false); return;
    default: return;
    }
}

bool Keep(MPARAM init_parameter)
{
    State& s = PageState();
    s.record.Keep(init_parameter);
    // The state outlives the page windows, so an open mark from an earlier dialog is cleared
    // before the page is used.
    s.colour.open = 0;
    return s.record.HasControl();
}

void ShowPage(HWND page, MPARAM) { Refresh(page, PageState()); }

constexpr page_kit::PageHandlers kHandlers{page_protocol::kAnnotations, Keep, ShowPage, Apply, OnControl, OnCommand};

} // namespace

pm::DialogTemplate TextPageTemplate()
{
    return page_kit::TemplateOf<TextPage>(kRows, annotation_pages::kPageWidth, annotation_pages::kPageHeight);
}

MRESULT TextPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
