// The data page of a graph (dialog 1500): factor and offset of the y, x and error-bar values
// (value = offset + factor × data), the display transform of the y data, the part of complex x
// data, and the range of equidistant x values. A factor written with "°" is a phase angle: the
// complex data are turned by it first. The page keeps the transform and the x type without the
// rotation's 10 and adds it only to what it stores, so that applying again changes nothing.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/data_type.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/ui/notebooks/graphs/graph_page_support.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/graphs/graph_rules.h"
#include "quendal/ui/notebooks/graphs/graph_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace graph_pages;
using namespace page_controls;
using Values = GraphDescriptor;
namespace texts = graph_texts;
namespace conv = page_conversions;

constexpr LONG kNumberText = 20;
constexpr int kRotation = 10; // added to a transform or an x type while a phase rotation applies
// The entries of the x part list.
constexpr USHORT kRealPosition = 0;
constexpr USHORT kImaginaryPosition = 1;

using kit = page_kit::Rows<Values>;

// The factors (a number or a phase angle), the transform, the x part and range and the switches
// that apply to all graphs are the page's.
constexpr page_kit::Row<Values> kRows[] = {
    kit::GroupBox("Daten (Y-Achse)", {2, 118, 180, 52}, ids::kDataYGroup),
    kit::Label("Multiplik.:", {6, 149, 40, 10}),
    kit::OwnEntry(ids::kDataYFactor, {46, 148, 43, 12}),
    kit::Label("Summand:", {93, 149, 36, 10}),
    kit::Entry<&Values::Y_OFFSET>(ids::kDataYOffset, {129, 148, 43, 12}),
    kit::Label("Darstellung:", {6, 135, 44, 10}),
    kit::OwnCombo(ids::kDataTransform, {50, 134, 126, 12}),
    kit::OwnCheckBox(ids::kDataYToAll, "auf alle Graphen anwenden", {6, 121, 170, 10}).Group(),

    kit::GroupBox("Daten (X-Achse)", {2, 40, 180, 76}, ids::kDataXGroup),
    kit::Label("Multiplik.:", {6, 95, 40, 10}),
    kit::OwnEntry(ids::kDataXFactor, {46, 94, 43, 12}),
    kit::Label("Summand:", {93, 95, 36, 10}),
    kit::Entry<&Values::X_OFFSET>(ids::kDataXOffset, {129, 94, 43, 12}),
    kit::Label("Darstellung:", {6, 82, 44, 10}),
    kit::OwnList(ids::kDataXPart, {50, 81, 80, 12}),
    kit::Label("Anfangs-:", {6, 69, 40, 10}),
    kit::OwnEntry(ids::kDataXStart, {46, 68, 43, 12}),
    kit::Label("Endpunkt:", {93, 69, 36, 10}, ids::kDataXEndLabel),
    kit::OwnEntry(ids::kDataXEnd, {129, 68, 47, 12}),
    kit::OwnCheckBox(ids::kDataAutoRange, "Anfangs- und Endpunkt automatisch", {6, 55, 170, 10}).Group(),
    kit::OwnCheckBox(ids::kDataXToAll, "auf alle Graphen anwenden", {6, 43, 170, 10}),

    kit::GroupBox("Daten (Fehlerbalken)", {2, 2, 138, 36}),
    kit::Label("Multiplik.:", {6, 19, 40, 10}),
    kit::Entry<&Values::ERROR_FACTOR>(ids::kDataErrorFactor, {46, 18, 23, 12}),
    kit::Label("Summand:", {73, 19, 36, 10}),
    kit::Entry<&Values::ERROR_OFFSET>(ids::kDataErrorOffset, {109, 18, 23, 12}),
    kit::OwnCheckBox(ids::kDataErrorToAll, "auf alle Graphen anwenden", {6, 6, 130, 10}).Group(),
    kit::Apply(ids::kCmdApplyGraphs, {144, 22, 38, 14}),
    kit::Ok(ids::kCmdOkGraphs, {144, 4, 38, 14}),
};
static_assert(page_kit::IdsAreUnique<Values>(kRows));
static_assert(page_kit::BindsOnly<GraphDataFields, GraphDataShown>(kRows));
static_assert(page_kit::Covers<GraphDataFields,
                               record_fields::Members<&Values::Y_FACTOR, &Values::X_FACTOR, &Values::X_TYPE,
                                                      &Values::TRANSFORM, &Values::X_START, &Values::X_END>>(kRows));

struct DataPageState : GraphPageBase {
    Values v;
    bool polar = false;
    bool automatic_range = false;
};

DataPageState& State()
{
    static DataPageState state;
    return state;
}

bool IsComplexX(int x_type)
{
    const int base = graph_rules::XBaseType(x_type);
    return base == kTypeComplex64 || base == kTypeComplex128;
}

std::int16_t WithRotation(int code, bool rotated)
{
    if (!rotated)
        return static_cast<std::int16_t>(code);
    return static_cast<std::int16_t>(code < 0 ? code - kRotation : code + kRotation);
}

void ShowFactor(HWND page, ULONG id, float factor, bool degrees)
{
    SetText(page, id, (degrees ? conv::DegreeText(factor) : conv::NumberText(factor)).c_str());
}

void ShowTitles(HWND page, const DataPageState& s)
{
    SetText(page, ids::kDataXGroup, s.polar ? texts::kPhiData.c_str() : texts::kXData.c_str());
    SetText(page, ids::kDataYGroup, s.polar ? texts::kRData.c_str() : texts::kYData.c_str());
}

void ShowRange(HWND page, const DataPageState& s)
{
    const bool equidistant = s.v.PLOT_TYPE == 0;
    Check(page, ids::kDataAutoRange, s.automatic_range);
    Enable(page, {ids::kDataXStart, ids::kDataXEnd}, equidistant && !s.automatic_range);
    Enable(page, {ids::kDataAutoRange}, equidistant);
}

void Refresh(HWND page, bool reread)
{
    DataPageState& s = State();
    PlotControl& pc = *s.control;
    s.polar = HasPolarAxes(pc);
    ShowTitles(page, s);
    if (!reread)
        return;
    s.slot = CurrentSlot(pc);
    if (s.slot == kNoSlot)
        return;
    Values& v = s.v;
    pc.GRAPHS[s.slot].GetDataPage(v);
    const bool y_rotation = v.TRANSFORM >= kRotation;
    if (y_rotation)
        v.TRANSFORM = static_cast<std::int16_t>(v.TRANSFORM - kRotation);
    page_kit::ShowTransform(page, ids::kDataTransform, v.TRANSFORM, page_tables::IsComplexType(v.Y_TYPE));
    const bool x_rotation = std::abs(v.X_TYPE) > kRotation;
    if (x_rotation)
        v.X_TYPE = static_cast<std::int16_t>(v.X_TYPE < 0 ? v.X_TYPE + kRotation : v.X_TYPE - kRotation);
    // The loader reads the real part of complex x for a positive type, the imaginary part for a
    // negative one.
    const bool complex_x = IsComplexX(v.X_TYPE);
    const USHORT part = complex_x && v.X_TYPE < 0 ? kImaginaryPosition : kRealPosition;
    WinSendDlgItemMsg(page, ids::kDataXPart, LM_SELECTITEM, MPFROMSHORT(part), TRUE);
    Enable(page, {ids::kDataXPart}, complex_x);
    ShowFactor(page, ids::kDataYFactor, v.Y_FACTOR, y_rotation);
    ShowFactor(page, ids::kDataXFactor, v.X_FACTOR, x_rotation);
    page_kit::ShowRows<Values>(page, kRows, v);
    s.automatic_range = v.X_START == kAutomaticXStart;
    SetText(page, ids::kDataXStart, conv::NumberText(s.automatic_range ? 1.0 : v.X_START).c_str());
    SetText(page, ids::kDataXEnd, conv::NumberText(v.X_END).c_str());
    ShowRange(page, s);
}

void SwitchAutomaticRange(HWND page, DataPageState& s)
{
    if (s.v.PLOT_TYPE == 0) {
        s.automatic_range = !s.automatic_range;
        s.v.X_START = s.automatic_range ? kAutomaticXStart : 1.0F;
    }
    ShowRange(page, s);
}

float EntryNumber(HWND page, ULONG id)
{
    return static_cast<float>(conv::LeadingNumber(TextOf(page, id, kNumberText)));
}

// A factor entry; nothing after the message when it is an angle the data cannot be turned by.
std::optional<conv::Factor> ReadFactor(HWND page, ULONG id, bool complex, const char* refusal)
{
    const conv::Factor factor = conv::FactorOfText(TextOf(page, id, kNumberText));
    if (factor.degrees && !complex) {
        QUENDAL_SHOW_INFO(refusal, 0, page);
        SetText(page, id, "1");
        return std::nullopt;
    }
    return factor;
}

// Each "auf alle Graphen anwenden" box applies one axis to every graph and is switched off again.
// A graph keeps its own data type: the x part goes to complex x data only, and the transform in
// the form for the graph's data.
void ApplyToAllWhenAsked(HWND page, PlotControl& pc, ULONG box, int axis, float factor, float offset, bool degrees,
                         std::int16_t x_type)
{
    if (!IsChecked(page, box))
        return;
    const int scaling = pc.COORDINATE_SYSTEM.record.AXIS_SCALING;
    for (Graph& graph : pc.GRAPHS) {
        if (!InUse(graph))
            continue;
        int code = 0;
        if (axis == 0) {
            const int base = graph_rules::XBaseType(graph.record.X_TYPE);
            code = IsComplexX(graph.record.X_TYPE) ? WithRotation(x_type < 0 ? -base : base, degrees)
                                                   : graph.record.X_TYPE;
        } else if (axis == 1) {
            const bool complex = page_tables::IsComplexType(graph.record.Y_TYPE);
            const std::optional<std::int32_t> chosen = page_kit::ReadTransform(page, ids::kDataTransform, complex);
            const int own = graph.record.TRANSFORM % kRotation;
            code = WithRotation(chosen.value_or(own), complex && degrees);
        }
        if (graph.SetScaling(axis, factor, offset, scaling, code, degrees ? 1 : 0) != 0) {
            pc.PARAMETERS_CHANGED = 1;
            pc.DATA_CHANGED = 1;
        }
    }
    Check(page, box, false);
}

// Reads the page and stores it; false when a factor was refused (nothing of the graph's own values
// is stored then).
bool Store(HWND page, DataPageState& s)
{
    PlotControl& pc = *s.control;
    Values& v = s.v;
    if (v.PLOT_TYPE == 0 && !s.automatic_range) {
        v.X_START = EntryNumber(page, ids::kDataXStart);
        v.X_END = EntryNumber(page, ids::kDataXEnd);
    }
    page_kit::ReadRows<Values>(page, kRows, v);
    const bool complex_x = IsComplexX(v.X_TYPE);
    if (complex_x) {
        const int base = graph_rules::XBaseType(v.X_TYPE);
        const bool real = TextOf(page, ids::kDataXPart, kNumberText) == texts::kRealPart.c_str();
        v.X_TYPE = static_cast<std::int16_t>(real ? base : -base);
    }
    const std::optional<conv::Factor> x_factor =
        ReadFactor(page, ids::kDataXFactor, complex_x, texts::kXDegreesRefused.c_str());
    if (!x_factor)
        return false;
    v.X_FACTOR = static_cast<float>(x_factor->value);
    ApplyToAllWhenAsked(page, pc, ids::kDataXToAll, 0, v.X_FACTOR, v.X_OFFSET, x_factor->degrees, v.X_TYPE);
    const bool complex_y = page_tables::IsComplexType(v.Y_TYPE);
    const std::optional<conv::Factor> y_factor =
        ReadFactor(page, ids::kDataYFactor, complex_y, texts::kYDegreesRefused.c_str());
    if (!y_factor)
        return false;
    v.Y_FACTOR = static_cast<float>(y_factor->value);
    if (const std::optional<std::int32_t> transform = page_kit::ReadTransform(page, ids::kDataTransform, complex_y))
        v.TRANSFORM = static_cast<std::int16_t>(*transform);
    ApplyToAllWhenAsked(page, pc, ids::kDataYToAll, 1, v.Y_FACTOR, v.Y_OFFSET, y_factor->degrees, 0);
    ApplyToAllWhenAsked(page, pc, ids::kDataErrorToAll, 2, v.ERROR_FACTOR, v.ERROR_OFFSET, false, 0);
    Values stored = v;
    stored.X_TYPE = WithRotation(v.X_TYPE, x_factor->degrees);
    stored.TRANSFORM = WithRotation(v.TRANSFORM, y_factor->degrees);
    if (pc.GRAPHS[s.slot].SetDataPage(stored, pc.COORDINATE_SYSTEM.record.AXIS_SCALING) != 0) {
        pc.PARAMETERS_CHANGED = 1;
        pc.DATA_CHANGED = 1;
    }
    return true;
}

void Apply(HWND page, DataPageState& s, MPARAM mp1, MPARAM mp2)
{
    PlotControl& pc = *s.control;
    if (s.slot != kNoSlot) {
        if (!Store(page, s))
            return;
        if (HasPolarAxes(pc) != s.polar)
            WinPostMsg(page, ids::kMsgShowPageAgain, 0, 0);
        if (!page_protocol::StoresOnly(mp2) && pc.GRAPHS[s.slot].NeedsLoading())
            pc.DATA_CHANGED = 1;
    }
    page_protocol::FinishApply(page, pc, page_protocol::kGraphs, mp1, mp2, kCommandReloadData);
}

void FillPartList(HWND page)
{
    FillListOnce(page, ids::kDataXPart, {texts::kRealPart.c_str(), texts::kImaginaryPart.c_str()});
}

void Switch(HWND page, USHORT id, USHORT)
{
    if (id == ids::kDataAutoRange)
        SwitchAutomaticRange(page, State());
}

constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = page_kit::KeepControlBlock<State>,
    .show = page_kit::ShowReread<Refresh>,
    .apply = [](HWND page, MPARAM mp1, MPARAM mp2) { Apply(page, State(), mp1, mp2); },
    .control = WhileShowingGraph<State, Switch>,
    .command = nullptr,
    .start = FillPartList,
    .show_at_start = false,
    .show_again = page_kit::ShowAgain<Refresh>,
    .popup = GraphPopup<State>(),
};

} // namespace

std::span<const page_kit::Row<GraphDescriptor>> GraphDataPageRows() { return kRows; }

pm::DialogTemplate GraphDataPageTemplate() { return page_kit::TemplateOf<Values>(kRows, kPageWidth, kPageHeight); }

MRESULT GraphDataPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}
