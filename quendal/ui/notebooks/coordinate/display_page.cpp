// Page "~Darstellung" (dialog 700): aspect ratio, foreground and background colour, grid and zero
// lines; the redraw it asks for depends on what changed.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/notebooks/coordinate/plot_kinds.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/resources/page_templates.h"

namespace {

using namespace coordinate_pages;
using namespace page_controls;
using page_kit::Scale;
namespace texts = coordinate_texts;

// Lets the user edit the look of the coordinate system by way of one static State. Keep attaches
// the plot and must come first, since the other handlers reach the plot through the record.
// ShowPage then loads the plot's values and fills the controls, and Apply reads them back, stores
// them and picks a redraw command. The copy in State::shown is the baseline against which Apply
// detects changed colours and a changed ratio.
constexpr LONG kLowestRatio = 20;
constexpr LONG kHighestRatio = 180;
constexpr std::int16_t kMinorXYGrid = 4;
constexpr std::int16_t kMajorXYGrid = 1;

using R = CoordinateSystemRecord;
using kit = page_kit::Rows<R>;

bool RatioEditable(const PlotControl& pc) { return pc.LAYOUT_MODE != 0 && !IsPolarPlotKind(pc); }
// Declared ahead to break a circle: kRows names it, while its body needs PageState, whose State is
// built on kTable and so on kRows.
bool RatioOffered(HWND, const R&);

constexpr page_kit::Row<R> kRows[] = {
    kit::Label(texts::kAxisRatio, {8, 152, 112, 10}, ids::kStaticLabel),
    // Read only while it is offered: a ratio the page cannot show stays as it is.
    kit::Spin<&R::AXIS_RATIO>(ids::kDisplayAxisRatio, {122, 151, 40, 13}, kLowestRatio, kHighestRatio, Scale::Percent)
        .Group()
        .EnabledWhen(RatioOffered)
        .ReadWhen(RatioOffered),
    kit::Button(ids::kCmdDisplayForeground, texts::kForeground, {8, 128, 84, 14}).Group(),
    kit::Swatch<&R::FOREGROUND_COLOUR>(ids::kDisplayForegroundSwatch, {98, 130, 24, 10}),
    kit::Button(ids::kCmdDisplayBackground, texts::kBackground, {8, 110, 84, 14}).Group(),
    kit::Swatch<&R::BACKGROUND_COLOUR>(ids::kDisplayBackgroundSwatch, {98, 112, 24, 10}),
    kit::GroupBox(texts::kGridGroup, {4, 24, 88, 80}, ids::kStaticLabel),
    kit::Radio<&R::GRID>(ids::kDisplayFirstGrid, 0, texts::kNoGrid, {10, 82, 80, 10}).Group(),
    kit::Radio<&R::GRID>(ids::kDisplayFirstGrid + 1, 1, texts::kMajorXY, {10, 69, 80, 10}),
    kit::Radio<&R::GRID>(ids::kDisplayFirstGrid + 2, 2, texts::kMinorXMajorY, {10, 56, 80, 10}),
    kit::Radio<&R::GRID>(ids::kDisplayFirstGrid + 3, 3, texts::kMinorYMajorX, {10, 43, 80, 10}),
    kit::Radio<&R::GRID>(ids::kDisplayFirstGrid + 4, 4, texts::kMinorXY, {10, 30, 80, 10}),
    kit::GroupBox(texts::kZeroLinesGroup, {96, 24, 80, 80}, ids::kStaticLabel),
    kit::Radio<&R::ZERO_LINES>(ids::kDisplayFirstZeroLines, 0, texts::kNoZeroLines, {102, 82, 72, 10}).Group(),
    kit::Radio<&R::ZERO_LINES>(ids::kDisplayFirstZeroLines + 1, 1, texts::kYZero, {102, 69, 72, 10}),
    kit::Radio<&R::ZERO_LINES>(ids::kDisplayFirstZeroLines + 2, 2, texts::kXZero, {102, 56, 72, 10}),
    kit::Radio<&R::ZERO_LINES>(ids::kDisplayFirstZeroLines + 3, 3, texts::kBothZero, {102, 43, 72, 10}),
    kit::Apply(ids::kCmdApplyCoordinates, {6, 4, 56, 14}),
    kit::Ok(ids::kCmdOkCoordinates, {68, 4, 56, 14}),
};
static_assert(page_kit::IdsAreUnique<R>(kRows));
static_assert(page_kit::BindsOnly<DisplayPageFields>(kRows));
static_assert(page_kit::Covers<DisplayPageFields, record_fields::Members<>>(kRows));

// Load and store for the record. Apply calls the same SetPage itself, because it needs the result
// for NoteChange, so a change to the store function has to be made there too.
constexpr page_kit::PageTable<CoordinateSystemRecord> kTable{
    kRows,
    [](PlotControl& pc, CoordinateSystemRecord& v) { pc.COORDINATE_SYSTEM.GetPage<DisplayPageFields>(v); },
    [](PlotControl& pc, const CoordinateSystemRecord& v) { return pc.COORDINATE_SYSTEM.SetPage<DisplayPageFields>(v); },
};

struct State {
    page_kit::PageRecord<CoordinateSystemRecord> record{kTable};
    CoordinateSystemRecord shown{}; // colours and ratio as last shown
    StyleRequest colour;
};

// Built on first use and kept until the program ends, so what an earlier showing of the page left
// behind is still there when the page is created again; Keep and ShowPage renew it.
State& PageState()
{
    static State state;
    return state;
}

bool RatioOffered(HWND, const R&) { return RatioEditable(PageState().record.Control()); }

void Show(HWND page, State& s)
{
    const PlotControl& pc = s.record.Control();
    CoordinateSystemRecord& v = s.record.values();
    const bool polar = IsPolarPlotKind(pc);
    // Polar plots have neither zero lines nor the finest grid, so the values are corrected before
    // they reach the radios: GRID 4 becomes 1, while 0 to 3 stay. Otherwise a radio that is
    // disabled below would be the checked one. The plot itself changes only at Apply.
    if (polar) {
        v.ZERO_LINES = 0;
        if (v.GRID == kMinorXYGrid)
            v.GRID = kMajorXYGrid;
    }
    const ULONG grid = ids::kDisplayFirstGrid;
    // The grid radios keep their numbers in polar plots and change their texts: GRID 2 reads
    // kRTicks there and kMinorXMajorY elsewhere.
    SetText(page, grid + 1, polar ? texts::kRPhiTicks.c_str() : texts::kMajorXY.c_str());
    SetText(page, grid + 2, polar ? texts::kRTicks.c_str() : texts::kMinorXMajorY.c_str());
    SetText(page, grid + 3, polar ? texts::kPhiTicks.c_str() : texts::kMinorYMajorX.c_str());
    const ULONG zero = ids::kDisplayFirstZeroLines;
    Enable(page, {grid + 4, zero + 1, zero + 2, zero + 3}, !polar);
    s.record.Show(page);
    page_kit::EnableRows<R>(page, kRows, v);
    // From here on, a difference between values and shown means a change made since the page was
    // filled.
    s.shown = v;
}

// The command for what changed: a new background needs a new window, new data a reload.
std::int16_t RedrawCommand(const PlotControl& pc, const CoordinateSystemRecord& v, const CoordinateSystemRecord& shown)
{
    // The tests run from the most to the least far-reaching command, so the background must come
    // first: with new data as well it gives a restart, which a test of DATA_CHANGED placed above
    // would turn into a mere reload.
    if (v.BACKGROUND_COLOUR != shown.BACKGROUND_COLOUR)
        return pc.DATA_CHANGED != 0 ? kCommandRestartInPlace : kCommandNewWindowInPlace;
    if (pc.DATA_CHANGED != 0)
        return kCommandReloadData;
    // A contour plot with an unchanged ratio gets by with its annotations: a new grid alone ends
    // in kCommandRedrawAnnotations, a new ratio in kCommandRedraw. Other kinds of plot take the
    // full redraw either way.
    if (!IsContour(pc) || v.AXIS_RATIO != shown.AXIS_RATIO)
        return kCommandRedraw;
    return kCommandRedrawAnnotations;
}

// The page's colours also colour what is drawn in them: the graphs, or the Z legend.
void PassColours(PlotControl& pc, const CoordinateSystemRecord& v, const CoordinateSystemRecord& shown)
{
    // Passed on only when changed, so that applying a new grid, say, does not overwrite colours
    // given to single graphs. Graphs whose NUMBER lies outside 0 .. MAX_NR_OF_GRAPHS - 1 are
    // passed over.
    if (v.FOREGROUND_COLOUR != shown.FOREGROUND_COLOUR) {
        if (IsContour(pc))
            pc.Z_LEGEND.record.FOREGROUND_COLOUR = v.FOREGROUND_COLOUR;
        else
            for (Graph& graph : pc.GRAPHS)
                if (graph.NUMBER >= 0 && graph.NUMBER < MAX_NR_OF_GRAPHS)
                    graph.FOREGROUND_COLOUR = v.FOREGROUND_COLOUR;
    }
    if (v.BACKGROUND_COLOUR != shown.BACKGROUND_COLOUR && IsContour(pc))
        pc.Z_LEGEND.BACKGROUND_COLOUR = v.BACKGROUND_COLOUR;
}

void Apply(HWND page, MPARAM mp1, MPARAM mp2)
{
    State& s = PageState();
    PlotControl& pc = s.record.Control();
    CoordinateSystemRecord& v = s.record.values();
    // The colour dialog belongs to this page, so it is closed when the page is left, before the
    // values are read and stored.
    if (page_protocol::SourceOf(mp2) == page_protocol::ApplyFrom::PageLeft)
        CloseStyleDialog(s.colour);
    s.record.Read(page);
    // Runs ahead of SetPage: the new ratio is passed separately, while COORDINATE_SYSTEM still
    // holds the values from before this Apply.
    if (KindOf(pc) == kPlotContour)
        pc.Z_LEGEND.FitToAspect(v.AXIS_RATIO, pc.COORDINATE_SYSTEM);
    page_kit::NoteChange(pc, pc.COORDINATE_SYSTEM.SetPage<DisplayPageFields>(v));
    PassColours(pc, v, s.shown);
    const std::int16_t command = RedrawCommand(pc, v, s.shown);
    // Must follow PassColours and RedrawCommand, which both compare with the old copy. Without it
    // a second Apply would find the same colour change again and paint over graph colours set in
    // between.
    s.shown = v;
    page_protocol::FinishApply(page, pc, page_protocol::kCoordinates, mp1, mp2, command);
}

void OpenColourDialog(HWND page, State& s, bool foreground)
{
    CoordinateSystemRecord& v = s.record.values();
    // The dialog gets the address of the colour within the record's values, which stays valid as
    // State is static. The swatch and the Apply command go with it, so a chosen colour takes the
    // same path as the page's other values.
    OpenStyleDialog(StyleDialog::Colour, page, s.colour, foreground ? &v.FOREGROUND_COLOUR : &v.BACKGROUND_COLOUR,
                    foreground ? ids::kDisplayForegroundSwatch : ids::kDisplayBackgroundSwatch,
                    ids::kCmdApplyCoordinates,
                    foreground ? texts::kForegroundTitle.c_str() : texts::kBackgroundTitle.c_str());
}

bool Keep(MPARAM init_parameter)
{
    State& s = PageState();
    s.record.Keep(init_parameter);
    // The request outlives the page window, so an open mark from an earlier page has to be cleared
    // here.
    s.colour.open = 0;
    return s.record.HasControl();
}

void ShowPage(HWND page, MPARAM)
{
    State& s = PageState();
    // Loads afresh at each showing, so the page follows changes made elsewhere in the plot. It has
    // to precede Show, which corrects these values and copies them to shown.
    kTable.load(s.record.Control(), s.record.values());
    Show(page, s);
}

void OnCommand(HWND page, USHORT id)
{
    if (id == ids::kCmdDisplayForeground || id == ids::kCmdDisplayBackground)
        OpenColourDialog(page, PageState(), id == ids::kCmdDisplayForeground);
}

// The null entry is the control handler: clicks on radios and spins need no action of their own,
// because Apply reads their state.
constexpr page_kit::PageHandlers kHandlers{page_protocol::kCoordinates, Keep, ShowPage, Apply, nullptr, OnCommand};

} // namespace

pm::DialogTemplate CoordinateDisplayPageTemplate()
{
    return page_kit::TemplateOf<R>(kRows, resources::kCoordinatePageWidth, resources::kCoordinatePageHeight);
}

MRESULT CoordinateDisplayPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
